// The command line with a document: `orvanta menus DOC.svg` opens it in the
// host before the plug-ins start, `--select ID,...` selects art by SVG id,
// and a file that cannot be read or an id no art has ends the job with one
// line naming the problem.
#include <dlfcn.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include "hostapp/cli.h"
#include "tests/hostapp_suites/suite_test_support.h"

namespace hostapp::test {
namespace {

class CommandLineDocument : public HostTest {
 protected:
  std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = tempDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
};

const char* const kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape'"
    " width='200pt' height='100pt' viewBox='0 0 200 100'>\n"
    "  <g inkscape:groupmode='layer' inkscape:label='Cut'>\n"
    "    <rect id='a' x='0' y='0' width='10' height='10'/>\n"
    "    <rect id='b' x='20' y='0' width='10' height='10'/>\n"
    "    <circle id='c' cx='50' cy='50' r='5'/>\n"
    "  </g>\n"
    "</svg>\n";

// What the cutting fake saw of the document when the host told it that the
// application had started.
struct Probe {
  FakeDefaultProc fallback = nullptr;
  int notified = 0;
  std::vector<std::string> selected;  // ids of the selected paths
  std::string firstLayer;
};

HostErr probeEntry(void* context, const char* caller, const char* selector, void* raw) {
  auto* probe = static_cast<Probe*>(context);
  auto* message = static_cast<HostMessage*>(raw);
  if (std::strcmp(caller, kCallerNotifier) == 0) {
    ++probe->notified;
    const void* suite = nullptr;
    if (message->basic->AcquireSuite(kAIMatchingArtSuite, 5, &suite) == kNoErr) {
      AIArtHandle arts[8];
      int32_t count = 0;
      static_cast<const AIMatchingArtSuite*>(suite)->GetSelectedArt(kAIPathArt, arts, 8, &count);
      const doc::Document* document = Host::active()->document();
      for (int32_t i = 0; i < std::min(count, 8); ++i) {
        probe->selected.push_back(reinterpret_cast<const doc::Art*>(arts[i])->id);  // handles are addresses
      }
      if (document != nullptr && !document->layers.empty()) probe->firstLayer = document->layers.front().title;
      message->basic->ReleaseSuite(kAIMatchingArtSuite, 5);
    }
  }
  return probe->fallback(caller, selector, raw);
}

TEST_F(CommandLineDocument, MenusOpensTheDocumentWithTheSelectionBeforeThePlugInsStart) {
  const std::string cut = installFake("plugins", "TarvixILCS2.aip");
  installFake("plugins", "LumarqILCS2.aip");
  const std::string svg = writeFile("art.svg", kSvg);

  // The host opens the same file, so this handle reaches the plug-in it runs.
  char real[PATH_MAX];
  ASSERT_NE(realpath(cut.c_str(), real), nullptr);
  void* library = dlopen(real, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto setHandler = reinterpret_cast<FakeSetHandlerProc>(dlsym(library, kFakeSetHandlerSymbol));
  Probe probe;
  probe.fallback = reinterpret_cast<FakeDefaultProc>(dlsym(library, kFakeDefaultSymbol));
  ASSERT_TRUE(setHandler && probe.fallback);
  setHandler(probeEntry, &probe);

  std::ostringstream out;
  std::ostringstream err;
  const int status = runCommandLine({"--plugins", tempDir() + "/plugins", "--select", "c,a", "menus", svg}, out, err);
  setHandler(nullptr, nullptr);
  dlclose(library);

  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("TarvixILCS2 Command"), std::string::npos) << out.str();
  EXPECT_EQ(probe.notified, 1);
  EXPECT_EQ(probe.selected, (std::vector<std::string>{"a", "c"})) << "in document order, only those";
  EXPECT_EQ(probe.firstLayer, "Cut");
}

TEST_F(CommandLineDocument, UnreadableFilesAndUnknownIdsEndTheJobWithOneLine) {
  const std::string svg = writeFile("art.svg", kSvg);
  const std::string broken = writeFile("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect");
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err;  // text the one line must hold
  } rows[] = {
      {"a file that is not there", {"menus", tempDir() + "/missing.svg"}, 1, "missing.svg"},
      {"a file that is not SVG", {"menus", broken}, 1, "broken.svg"},
      {"ids no art has", {"--select", "a,zz,b,yy", "menus", svg}, 1, "no art has the id(s) zz, yy"},
      {"a selection without a document", {"--select", "a", "menus"}, 2, "--select needs a document"},
      {"two documents", {"menus", svg, svg}, 2, "menus takes 0 to 1 argument(s)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommandLine(row.args, out, err), row.status);
    const std::string text = err.str();
    EXPECT_NE(text.find(row.err), std::string::npos) << text;
    if (row.status == 1) {
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one line: " << text;
    }
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace hostapp::test
