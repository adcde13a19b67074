// What ADM Basic Suite's alerts leave behind: every beep and error alert a
// plug-in raised, with the plug-in that was being called, for tests to read
// and for the command line to print.
#pragma once

#include <string>

namespace hostapp {

struct Alert {
  enum Kind { Beep, Error, Message } kind;  // Message: a note, not a failure
  std::string text;    // the alert's text; empty for a beep
  std::string plugin;  // the plug-in being called when it came; "" for none
};

}  // namespace hostapp
