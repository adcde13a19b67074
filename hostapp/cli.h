// The `orvanta` command line: global options, then one command with its
// arguments. Commands are rows of one table, so new ones are added there.
// The exit status is one of exit_status.h; a command-line mistake is one
// line on stderr with a pointer to --help.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hostapp {

// args: the words after the program name.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

class Host;
// Shuts the plug-ins of `host` down, which makes them write their settings
// files, and closes them; answers whether a settings file could not be saved
// or a plug-in's shut-down failed (its settings may then be unsaved), each
// said in one line on `err`.
bool shutDownPlugins(Host& host, std::ostream& err);

}  // namespace hostapp
