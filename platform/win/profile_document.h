// The text of a private-profile file as lines, indexed by section and key
// without regard to case, and the edits a write makes to it. Every byte of the
// file is kept, so an edit changes exactly the lines it concerns. Files hold up
// to a few thousand lines and take thousands of one-key writes, so lookups are
// hashed and the index is updated by each edit rather than rebuilt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win/internal.h"

namespace winstub::profile {

// Lookups take a string_view of any case; the stored key keeps its first spelling.
struct FoldedHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const {
    size_t hash = 14695981039346656037ULL;  // FNV-1a
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(internal::foldCase(c))) * 1099511628211ULL;
    return hash;
  }
};

struct FoldedEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return internal::equalNoCase(a, b); }
};

using FoldedIndex = std::unordered_map<std::string, size_t, FoldedHash, FoldedEqual>;

enum class Kind : unsigned char { Other, Section, Key };  // Other: blank, comment or unknown
enum class Ending : unsigned char { None, Lf, CrLf };     // None only on a last line

struct Line {
  std::string text;  // without its line ending
  Ending ending = Ending::CrLf;
  Kind kind = Kind::Other;
  size_t nameAt = 0;      // section or key name: offset in text
  size_t nameLength = 0;  //   and length, blanks trimmed
  size_t valueAt = 0;     // Key: offset in text just after the '='

  std::string_view name() const { return std::string_view(text).substr(nameAt, nameLength); }
};

// A section's header and every line up to the next header. Keeping sections
// apart means an edit renumbers the lines of one section only.
struct Section {
  std::vector<Line> lines;  // lines[0] is "[name]"
  FoldedIndex keys;         // key -> index in lines of its first line
};

class Document {
 public:
  static Document parse(std::string_view content);

  std::string text() const;

  // The first section of that name and its first such key; trimmed, one pair
  // of enclosing quotes removed.
  std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
  // Names, each followed by a NUL: the sections (duplicates once), or the keys
  // of the first section of that name.
  std::string sectionNames() const;
  std::string keyNames(std::string_view section) const;

  // Whether setValue with these would leave the text as it is.
  bool holds(std::string_view section, std::string_view key, std::string_view value) const;

  // Each answers whether the text changed. When appended is given, setValue
  // puts there the bytes it added at the end of the text when that is all it
  // did, and empties it otherwise (a line replaced or inserted before others).
  bool setValue(std::string_view section, std::string_view key, std::string_view value,
                std::string* appended = nullptr);
  bool deleteKey(std::string_view section, std::string_view key);
  bool deleteSection(std::string_view section);

 private:
  Section* find(std::string_view section);
  const Section* find(std::string_view section) const;
  Line* lastLine();
  void indexSections();

  std::string prefix_;              // a byte-order mark the file began with, kept on write
  std::vector<Line> preamble_;      // lines above the first section, never read
  std::vector<Section> sections_;   // in file order, duplicates included
  FoldedIndex sectionIndex_;        // name -> first section of that name
};

}  // namespace winstub::profile
