// The loader: every way a deliverable can be unusable gives a named error and
// leaves no record behind; a short resources record is read only as far as
// its size; the plug-in folder rule.
#include <gtest/gtest.h>

#include <fstream>

#include "hostapp/loader/plugin_folder.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

class Loader : public HostTest {};

// Each row is one way a deliverable can be unusable; the test checks that load returns null,
// checks the error text and checks that the host keeps no plug-in record afterwards. junk.aip is
// plain text, so its error carries the system loader's own wording after "cannot load: " and that
// row compares only the start.
TEST_F(Loader, NamesWhatADeliverableLacks) {
  std::ofstream(tempDir() + "/junk.aip") << "not a library";
  const struct {
    const char* name;
    std::string path;
    std::string error;  // whole error, or its start when it ends in "..."
  } rows[] = {
      {"missing file", tempDir() + "/nothing.aip", "nothing.aip: not found in " + tempDir()},
      {"not a library", tempDir() + "/junk.aip", "junk.aip: cannot load: ..."},
      {"no resources export", fakePath("fake_no_resources"), "fake_no_resources.aip: no export OrvantaPluginResources"},
      {"wrong kind", fakePath("fake_bad_kind"), "fake_bad_kind.aip: kind \"SPEX\", the host loads \"SPEA\""},
      {"wrong interface version", fakePath("fake_bad_version"),
       "fake_bad_version.aip: interface version 3, the host loads 2"},
      {"no entry export", fakePath("fake_no_entry"), "fake_no_entry.aip: no export PluginMain"},
  };
  // A fresh Host for every row, so a record left behind by one failing row cannot hide in a later
  // row's check.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Host host(HostVersion::CS2);
    std::string error;
    EXPECT_EQ(host.load(row.path, &error), nullptr);
    // The three dots are stripped before comparing: "junk.aip: cannot load: ..." becomes the
    // prefix "junk.aip: cannot load: ".
    if (row.error.ends_with("...")) {
      EXPECT_TRUE(error.starts_with(row.error.substr(0, row.error.size() - 3))) << error;
    } else {
      EXPECT_EQ(error, row.error);
    }
    EXPECT_TRUE(host.plugins().empty());
  }
}

// TarvixIL8.aip is the build without PluginMain and LumarqIL8.aip is the default fake. The error
// names only the Tarvix file, and no record is kept for either file afterwards.
TEST_F(Loader, LoadDeliverablesNamesTheFileThatFailed) {
  installFake("plugins", "TarvixIL8.aip", "fake_no_entry");
  installFake("plugins", "LumarqIL8.aip");
  Host host(HostVersion::V8);
  std::string error;
  EXPECT_FALSE(host.loadDeliverables(tempDir() + "/plugins", {PluginKind::Cutting, PluginKind::Marks}, &error));
  EXPECT_EQ(error, "TarvixIL8.aip: no export PluginMain");
  EXPECT_TRUE(host.plugins().empty()) << "loading stops at the first failure";
}

// The files carry the IL8 suffix, but a V9 host looks for IL9 names. The first kind asked for,
// Cutting, is reported missing under its IL9 name.
TEST_F(Loader, LooksOnlyForItsOwnHostVersionsFiles) {
  installFake("plugins", "TarvixIL8.aip");
  installFake("plugins", "LumarqIL8.aip");
  Host host(HostVersion::V9);
  std::string error;
  EXPECT_FALSE(host.loadDeliverables(tempDir() + "/plugins", {PluginKind::Cutting, PluginKind::Marks}, &error));
  EXPECT_EQ(error, "TarvixIL9.aip: not found in " + tempDir() + "/plugins");
}

// The record's name is the file name without ".aip". Its string table is read at load time,
// fromRef maps the record's ref back to the same record, and no message results are stored yet. A
// second load of the same path is refused and leaves one record.
TEST_F(Loader, KeepsNameAndResourcesAndRefusesASecondLoad) {
  Host host(HostVersion::CS2);
  std::string error;
  PluginRecord* plugin = host.load(fakePath(), &error);
  ASSERT_NE(plugin, nullptr) << error;
  EXPECT_EQ(plugin->name, "fake_plugin");
  EXPECT_EQ(plugin->resources.strings.at(kFakeCommandText), "Fake Command");
  EXPECT_EQ(plugin->resources.stringLists.at(kFakeList), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(host.fromRef(plugin->ref()), plugin);
  EXPECT_TRUE(plugin->results.empty()) << "loading sends no message";

  EXPECT_EQ(host.load(fakePath(), &error), nullptr);
  EXPECT_EQ(error, "fake_plugin.aip: already loaded");
  EXPECT_EQ(host.plugins().size(), 1u);
}

// A plug-in whose resources record stops before the string fields still loads and starts up, with
// empty string and list maps.
TEST_F(Loader, ReadsAShortResourcesRecordOnlyAsFarAsItsSize) {
  Host host(HostVersion::CS2);
  std::string error;
  PluginRecord* plugin = host.load(fakePath("fake_short_record"), &error);
  ASSERT_NE(plugin, nullptr) << error;
  // The record's string fields lie past its size: an older plug-in without them.
  EXPECT_TRUE(plugin->resources.strings.empty());
  EXPECT_TRUE(plugin->resources.stringLists.empty());
  EXPECT_EQ(host.startup(*plugin), kNoErr);
}

// Precedence is the flag, then the environment variable, then "/../plugins" appended to the
// executable's folder without normalising ("/usr/bin/orvanta" gives "/usr/bin/../plugins"). An
// empty variable counts as unset, the same as nullptr.
TEST(PluginFolder, FlagThenEnvironmentThenBesideTheProgram) {
  const struct {
    const char* name;
    std::string flag;
    const char* env;
    std::string executable;
    std::string folder;
  } rows[] = {
      {"flag wins", "/opt/p", "/env/p", "/usr/bin/orvanta", "/opt/p"},
      {"environment next", "", "/env/p", "/usr/bin/orvanta", "/env/p"},
      {"empty environment is unset", "", "", "/usr/bin/orvanta", "/usr/bin/../plugins"},
      {"beside the program", "", nullptr, "/build/bin/orvanta", "/build/bin/../plugins"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(resolvePluginFolder(row.flag, row.env, row.executable), row.folder);
  }
}

}  // namespace
}  // namespace hostapp::test
