// The orvanta command line, run in-process: mistakes and --help, the
// one-line failure when a deliverable is missing, and `menus` on a host's two
// deliverables (fakes installed under the real names).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "hostapp/cli.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

// Runs runCommandLine in-process with captured output and error streams. Fake deliverables are
// installed under the temp directory with the file names a host version expects. One table-driven
// test checks exit status and text for help, version and mistakes. The other runs menus on a
// host-10 pair and compares the printed menu tree exactly.
class CommandLine : public HostTest {};

// A command-line mistake is one line with a pointer to --help, never the
// whole usage; --help shows the usage and the exit statuses.
TEST_F(CommandLine, UsageAndExitStatus) {
  installFake("plugins", "TarvixILCS2.aip");  // the marks plug-in is missing
  const std::string plugins = tempDir() + "/plugins";
  // Each row gives the arguments, the expected status and a text each stream must hold. In the
  // last two rows only the Tarvix CS2 file exists: CS2 reports the missing Lumarq file, and
  // --host=8 switches to host 8's names.
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* out;  // text the output must hold
    const char* err;  // text the error output must hold
  } rows[] = {
      {"help", {"--help"}, 0, "  menus [DOC.svg]\n", ""},
      {"help shows the exit statuses", {"menus", "-h"}, 0, "exit status:\n  0  done", ""},
      {"help names the files and the environment", {"--help"}, 0, "  ORVANTA_HOME        the machine's folder", ""},
      {"version", {"plot", "--version"}, 0, "orvanta 1.", ""},
      {"no command", {}, 2, "", "orvanta: no command given; see orvanta --help\n"},
      {"unknown command", {"frobnicate"}, 2, "", "orvanta: unknown command frobnicate; see orvanta --help\n"},
      {"unknown option", {"--bogus", "menus"}, 2, "", "orvanta: unknown option --bogus; see orvanta --help\n"},
      {"a flag with a value", {"--yes=1", "menus"}, 2, "", "orvanta: --yes takes no value; see orvanta --help\n"},
      {"option without its value", {"menus", "--host"}, 2, "", "orvanta: --host needs a value; see orvanta --help\n"},
      {"unknown host version", {"--host", "11", "menus"}, 2, "",
       "orvanta: unknown host version 11; see orvanta --help\n"},
      {"extra argument", {"menus", "a.svg", "extra"}, 2, "",
       "orvanta: menus takes 0 to 1 argument(s); see orvanta --help\n"},
      {"missing argument", {"plot"}, 2, "", "orvanta: plot takes 1 argument(s); see orvanta --help\n"},
      {"--select without a document", {"--select", "a", "queues"}, 2, "",
       "orvanta: --select needs a document; see orvanta --help\n"},
      {"marks without --out", {"marks", "a.svg"}, 2, "", "orvanta: marks needs --out FILE.svg; see orvanta --help\n"},
      {"missing deliverable", {"--plugins", plugins, "menus"}, 1, "",
       "LumarqILCS2.aip: not found in "},
      {"the other host's names", {"--host=8", "--plugins", plugins, "menus"}, 1, "",
       "TarvixIL8.aip: not found in "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommandLine(row.args, out, err), row.status);
    // An empty expected text is found at position 0, so rows with "" check nothing on that stream.
    EXPECT_NE(out.str().find(row.out), std::string::npos) << out.str();
    const std::string text = err.str();
    // Usage errors (status 2) must match exactly. Other statuses only need to contain the text,
    // since the not-found message goes on with the temp directory path.
    if (row.status == 2) {
      EXPECT_EQ(text, row.err);
    } else {
      EXPECT_NE(text.find(row.err), std::string::npos) << text;
    }
    // Every failure is exactly one line on the error stream and nothing on standard output.
    if (row.status != 0) {
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one line: " << text;
      EXPECT_TRUE(out.str().empty());
    }
  }
}

// With both host-10 deliverables present, menus starts them and prints each group with its items.
// Host items come first, then each plug-in's "<name> Command" under Export Document, Tarvix before
// Lumarq.
TEST_F(CommandLine, MenusStartsBothPluginsAndPrintsTheTree) {
  installFake("plugins", "TarvixIL10.aip");
  installFake("plugins", "LumarqIL10.aip");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(runCommandLine({"--host", "10", "--plugins", tempDir() + "/plugins", "menus"}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(),
            "Open Document\n"
            "  &Open...  (host)\n"
            "  P&lace...  (host)\n"
            "Save Document\n"
            "  &Save  (host)\n"
            "  Save &As...  (host)\n"
            "Export Document\n"
            "  &Export...  (host)\n"
            "  Save for &Office...  (host)\n"
            "  Save for &Web...  (host)\n"
            "  TarvixIL10 Command  (TarvixIL10)\n"
            "  LumarqIL10 Command  (LumarqIL10)\n"
            "Print Document\n"
            "  Document Set&up...  (host)\n"
            "  &Print...  (host)\n");
  EXPECT_EQ(err.str(), "");
  // Host::active() is null afterwards, so the host the command built no longer exists once it
  // returns.
  EXPECT_EQ(Host::active(), nullptr) << "the command's host is gone";
}

}  // namespace
}  // namespace hostapp::test
