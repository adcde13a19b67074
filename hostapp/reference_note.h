// Why the registration-mark plug-in refused the selection as its reference
// rectangle: its one message ("The reference rectangle has not been
// selected.") also stands for a rounded or rotated rectangle, or for two
// selected paths. The command line adds the cause, read from the document as
// the plug-in checks it: exactly one selected path of four anchor points whose
// neighbours share a horizontal or a vertical coordinate.
#pragma once

#include <string>

#include "hostapp/document/model.h"

namespace hostapp {

// What is wrong with the selection as a reference ("\"frame\" has 8 anchor
// points, ..."); "" when it qualifies. selectGiven: --select was used.
std::string referenceProblem(const doc::Document& document, bool selectGiven);

}  // namespace hostapp
