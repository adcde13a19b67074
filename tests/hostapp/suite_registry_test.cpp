// The suites each host version serves: the union of what its two plug-ins ask
// for, nothing else; placeholders until implemented; per-version members
// (null where a version lacks a function).
#include <gtest/gtest.h>

#include "hostapp/suites/suite_registry.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/ai_menu.h"
#include "platform/sdk/ai_user.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

// Each row builds a fresh registry for one host version, installs the suites and asks find for an
// exact name and version. Only nullness is checked, so a row with served false passes whether the
// version is absent, the name is unknown, or the spelling differs only in case, as in the
// lower-case menu row.
TEST(SuiteRegistry, ServesTheVersionsItsHostsPluginsAskFor) {
  const struct {
    const char* name;
    HostVersion host;
    const char* suite;
    int32_t version;
    // Whether find must answer a non-null table for this host, name and version.
    bool served;
  } rows[] = {
      {"CS2 serves the cutting plug-in's menu 8", HostVersion::CS2, "AI Menu Suite", 8, true},
      {"CS2 serves the marks plug-in's menu 7 too", HostVersion::CS2, "AI Menu Suite", 7, true},
      {"CS2 has no menu 6", HostVersion::CS2, "AI Menu Suite", 6, false},
      {"10 has no menu 8", HostVersion::V10, "AI Menu Suite", 8, false},
      {"8 serves menu 5", HostVersion::V8, "AI Menu Suite", 5, true},
      {"CS2 serves layer 11 and 9", HostVersion::CS2, "AI Layer Suite", 9, true},
      {"... but not 10's other versions", HostVersion::CS2, "AI Layer Suite", 7, false},
      {"art style is missing on 8", HostVersion::V8, "AI Art Style Suite", 2, false},
      {"art style 2 on 9", HostVersion::V9, "AI Art Style Suite", 2, true},
      {"text path, cutting only, on 8", HostVersion::V8, "AI Text Path Suite", 4, true},
      {"no text path on CS2", HostVersion::CS2, "AI Text Path Suite", 4, false},
      {"no text run on CS2", HostVersion::CS2, "AI Text Run Suite", 7, false},
      {"text run 6 on 9", HostVersion::V9, "AI Text Run Suite", 6, true},
      {"unicode strings only on CS2", HostVersion::V10, "AI Unicode String Suite", 5, false},
      {"file path on CS2 for the cutting plug-in", HostVersion::CS2, "AI File Path Suite", 1, true},
      {"listed but never acquired on CS2", HostVersion::CS2, "ATE ArrayBool Suite", 1, true},
      {"... and absent before CS2", HostVersion::V10, "ATE ArrayBool Suite", 1, false},
      {"ADM dialog 5 on CS2", HostVersion::CS2, "ADM Dialog Suite", 5, true},
      {"ADM dialog 3 is not on CS2", HostVersion::CS2, "ADM Dialog Suite", 3, false},
      {"unknown name", HostVersion::CS2, "AI Nonsense Suite", 1, false},
      {"names compare with case", HostVersion::CS2, "ai menu suite", 8, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new registry per row keeps one row's installs and host version out of the next row's
    // lookups.
    SuiteRegistry registry(row.host);
    installSuites(registry);
    // A placeholder table counts as served just like an implemented one, which is why the
    // ArrayBool row expects true on HostVersion::CS2 even though nothing implements it.
    EXPECT_EQ(registry.find(row.suite, row.version) != nullptr, row.served);
  }
}

// Covers three rules: before installSuites a served suite is a placeholder, provide refuses
// versions the host never serves, and installed suites differ per version.
TEST(SuiteRegistry, PlaceholdersUntilImplementedAndPerVersionMembers) {
  SuiteRegistry registry(HostVersion::CS2);
  // No installSuites has run yet, so a served suite such as art 12 is still a placeholder.
  EXPECT_TRUE(registry.isPlaceholder("AI Art Suite", 12));
  // provide answers false for a version outside the host's served set, and the find below confirms
  // that nothing was added.
  EXPECT_FALSE(registry.provide("AI Menu Suite", 6, placeholderSuite())) << "CS2 never had menu 6";
  EXPECT_EQ(registry.find("AI Menu Suite", 6), nullptr);

  installSuites(registry);
  // After installSuites, every served version of each implemented name must have stopped being a
  // placeholder.
  for (const char* implemented : {"SP Blocks Suite", "SP Access Suite", "SP Plug-ins Suite", "AI Notifier Suite",
                                  "ADM Basic Suite", "AI Art Suite", "AI Layer Suite", "AI Text Frame Suite"}) {
    SCOPED_TRACE(implemented);
    // Stays false if the host serves no version of this name at all, which fails the name below.
    bool any = false;
    for (const SuiteKey& key : registry.served()) {
      if (key.name != implemented) continue;
      any = true;
      EXPECT_FALSE(registry.isPlaceholder(key.name, key.version)) << key.version;
    }
    EXPECT_TRUE(any);
  }
  // A placeholder is a table of null functions: acquiring works, calling must not.
  auto placeholder = static_cast<void (*const*)()>(registry.find("AI Undo Suite", 4));
  ASSERT_NE(placeholder, nullptr);
  for (int i = 0; i < kPlaceholderEntries; ++i) EXPECT_EQ(placeholder[i], nullptr);

  // Menu 7 and menu 8 are both served on HostVersion::CS2, as the first test shows, so these
  // pointers are non-null before they are dereferenced below.
  auto menu7 = static_cast<const AIMenuSuite*>(registry.find(kAIMenuSuite, 7));
  auto menu8 = static_cast<const AIMenuSuite*>(registry.find(kAIMenuSuite, 8));
  EXPECT_NE(menu7->GetItemText, nullptr);
  EXPECT_EQ(menu7->GetItemTextUnicode, nullptr);
  EXPECT_NE(menu8->GetItemTextUnicode, nullptr);
  // Distinct AddMenuItem pointers show that each version gets its own implementation instead of a
  // shared one.
  EXPECT_NE(menu7->AddMenuItem, menu8->AddMenuItem) << "8 reads Unicode texts, 7 length-prefixed ones";

  // The user suite splits the other way round: version 6 on this host has only the Unicode
  // conversion, and version 4 on V8 has only the string one.
  auto user6 = static_cast<const AIUserSuite*>(registry.find(kAIUserSuite, 6));
  EXPECT_EQ(user6->IntegerToString, nullptr);
  EXPECT_NE(user6->IntegerToUnicode, nullptr);
  // A second registry is needed because each registry serves one host version's set.
  SuiteRegistry old(HostVersion::V8);
  installSuites(old);
  auto user4 = static_cast<const AIUserSuite*>(old.find(kAIUserSuite, 4));
  EXPECT_NE(user4->IntegerToString, nullptr);
  EXPECT_EQ(user4->IntegerToUnicode, nullptr);
}

}  // namespace
}  // namespace hostapp::test
