// The `orvanta` command line: global options, then one command with its
// arguments. Commands are rows of one table, so new ones are added there.
// Exit status: 0 done, 1 the job failed (one line on stderr says why), 2 the
// command line was wrong (usage on stderr).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hostapp {

// args: the words after the program name.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace hostapp
