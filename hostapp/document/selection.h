// Selecting art and finding it by its SVG id, for the command line's --select
// and for tests. Selecting a group or compound path selects everything in it,
// as the host does when the user clicks a group as a whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostapp/document/model.h"

namespace doc {

// Sets the selected flag of art and of everything inside it.
void setSelected(Art& art, bool selected);
void clearSelection(Document& d);
// Replaces the selection by the art with these ids (and their contents).
// Answers the ids that no art has, in the order given; the rest are selected.
std::vector<std::string> selectById(Document& d, const std::vector<std::string>& ids);

// The first art with this id in host order (layers top to bottom, each layer
// bottom-most art first, depth first), or nullptr.
Art* findById(Document& d, std::string_view id);
const Art* findById(const Document& d, std::string_view id);

}  // namespace doc
