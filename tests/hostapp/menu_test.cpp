// The menu model through AI Menu Suite as the plug-ins use it: a submenu item in
// "Export Document" opening its own group, a separator and two items of one
// name; the walk over every item; texts in the length-prefixed (5 to 7) and
// Unicode (8) forms, cut without splitting characters.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "hostapp/suites/host_text.h"
#include "platform/sdk/ai_menu.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

// One item's text in both forms, alive for one AddMenuItem call.
struct ItemText {
  // Fills both text forms every time. toPascal writes the length-prefixed bytes, and copyCut
  // copies at most 512 UTF-16 units. data always points at the Pascal text but points at the
  // Unicode text only when unicode is set, so a suite version below 8 gets the Pascal form alone.
  ItemText(const char* group, const std::string& text, bool unicode) {
    toPascal(text, pascal);
    const std::u16string wide = utf8ToUtf16(text);
    copyCut(wide, this->unicode, 512);
    data = MenuItemData{group, pascal, unicode ? this->unicode : nullptr};
  }
  // One length byte followed by up to 255 text bytes.
  uint8_t pascal[256];
  HostUnichar unicode[512];
  MenuItemData data;
};

class Menus : public HostTest {};

// Each row pairs a host with a suite version; version 8 or above switches the items to Unicode
// texts and gives them no name.
TEST_F(Menus, SubmenuSeparatorAndItemsAsTheInstallersAddThem) {
  const struct {
    const char* name;
    HostVersion host;
    int32_t version;
  } rows[] = {
      {"host 8, length-prefixed texts", HostVersion::V8, 5},
      {"host 10", HostVersion::V10, 7},
      {"host CS2, the marks plug-in's version", HostVersion::CS2, 7},
      {"host CS2, Unicode texts", HostVersion::CS2, 8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Host host(row.host);
    std::string error;
    PluginRecord* plugin = host.load(fakePath(), &error);
    ASSERT_NE(plugin, nullptr) << error;
    const bool unicode = row.version >= 8;
    MenuItemHandle submenuItem = nullptr;
    MenuItemHandle output = nullptr;

    // The lambda runs as the plug-in's own code inside a message: m.self is the plug-in's ref, and
    // each suite it acquires is released before it returns.
    insideMessage(host, *plugin, [&](HostMessage& m) {
      const AIMenuSuite* menu = acquire<AIMenuSuite>(m, kAIMenuSuite, row.version);
      auto add = [&](const char* name, const char* group, const char* text, int32_t options, MenuItemHandle* item) {
        ItemText arg(group, text, unicode);
        return menu->AddMenuItem(m.self, name, &arg.data, options, item);
      };
      // The host's own items come first, so every later count and index is taken relative to this
      // number.
      int32_t before = 0;
      EXPECT_EQ(menu->CountMenuItems(&before), kNoErr);

      // In the length-prefixed case the name is a length byte of 8 followed by the eight bytes of
      // "Orvan&ta"; with Unicode texts there is no name, which the hasName check below relies on.
      EXPECT_EQ(add(unicode ? nullptr : "\x08Orvan&ta", kExportDocumentMenuGroup, "Orvan&ta", 0, &submenuItem), kNoErr);
      // After the message the record shows autoUpdate set, with ifObjectIsInArtwork -1 and
      // ifIsTrue 1.
      EXPECT_EQ(menu->UpdateMenuItemAutomatically(submenuItem, 1, -1, 0, 0, 0, 1, 0), kNoErr);
      MenuGroupHandle group = nullptr;
      // The group takes the name "Orvanta", and the next three items go into it by that name.
      EXPECT_EQ(menu->AddMenuGroupAsSubMenu("Orvanta", 0, submenuItem, &group), kNoErr);
      EXPECT_NE(group, nullptr);
      MenuItemHandle separator = nullptr;
      // "seperator" is only the item's name; the flag is what makes it a separator.
      EXPECT_EQ(add("seperator", "Orvanta", "-", kMenuItemIsSeparator, &separator), kNoErr);
      MenuItemHandle settings = nullptr;
      EXPECT_EQ(add("Orvanta", "Orvanta", "&Settings...", 0, &settings), kNoErr);
      EXPECT_EQ(add("Orvanta", "Orvanta", "&Output to Plotter...", 0, &output), kNoErr) << "names may repeat";

      // A group name is taken once; an item opens one group at most; items go
      // only into groups that exist.
      MenuGroupHandle again = group;
      // again is preset to a real group, so the check below proves a failed call writes null.
      EXPECT_EQ(menu->AddMenuGroupAsSubMenu("Orvanta", 0, settings, &again), kBadParameterErr);
      EXPECT_EQ(again, nullptr);
      EXPECT_EQ(menu->AddMenuGroupAsSubMenu("Other", 0, submenuItem, &again), kBadParameterErr);
      MenuItemHandle lost = output;
      // lost is preset to a real item for the same reason.
      EXPECT_EQ(add("x", "Nowhere", "Lost", 0, &lost), kBadParameterErr);
      EXPECT_EQ(lost, nullptr);

      int32_t count = 0;
      EXPECT_EQ(menu->CountMenuItems(&count), kNoErr);
      // Four items were added: the submenu item, the separator and two items. The three refused
      // calls add nothing.
      EXPECT_EQ(count, before + 4);
      MenuItemHandle nth = nullptr;
      // New items are appended after the host's, in the order they were added.
      EXPECT_EQ(menu->GetNthMenuItem(before, &nth), kNoErr);
      EXPECT_EQ(nth, submenuItem);
      EXPECT_EQ(menu->GetNthMenuItem(count - 1, &nth), kNoErr);
      EXPECT_EQ(nth, output);
      // Index count is one past the end; an out-of-range index is refused and nulls the result,
      // and so is -1.
      EXPECT_EQ(menu->GetNthMenuItem(count, &nth), kBadParameterErr);
      EXPECT_EQ(nth, nullptr);
      EXPECT_EQ(menu->GetNthMenuItem(-1, &nth), kBadParameterErr);

      char text[256];
      EXPECT_EQ(menu->GetNthMenuItem(0, &nth), kNoErr);
      EXPECT_EQ(menu->GetItemText(nth, text), kNoErr);
      EXPECT_STREQ(text, "&Open...") << "the host's items come first";
      EXPECT_EQ(menu->GetItemText(submenuItem, text), kNoErr);
      EXPECT_STREQ(text, "Orvan&ta");
      EXPECT_EQ(menu->GetItemText(separator, text), kNoErr);
      EXPECT_STREQ(text, "-");
      // The Unicode read is checked only where the suite version supports Unicode texts.
      if (unicode) {
        HostUnichar wide[64];
        EXPECT_EQ(menu->GetItemTextUnicode(output, wide, 64), kNoErr);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wide)), u"&Output to Plotter...");
      }
      m.basic->ReleaseSuite(kAIMenuSuite, row.version);
      return kNoErr;
    });

    MenuItem* item = host.menus().item(submenuItem);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->hasName, !unicode);
    EXPECT_EQ(item->owner, plugin);
    EXPECT_TRUE(item->autoUpdate.set);
    EXPECT_EQ(item->autoUpdate.ifObjectIsInArtwork, -1);
    EXPECT_EQ(item->autoUpdate.ifIsTrue, 1);
    std::ostringstream tree;
    // The printed tree indents two spaces per level and puts the owner in parentheses. The submenu
    // must sit after the host's three export items and before the next group.
    host.menus().print(tree);
    EXPECT_NE(tree.str().find("Export Document\n"
                              "  &Export...  (host)\n"
                              "  Save for &Office...  (host)\n"
                              "  Save for &Web...  (host)\n"
                              "  Orvan&ta  (fake_plugin)\n"
                              "    Orvanta\n"
                              "      -  (fake_plugin)\n"
                              "      &Settings...  (fake_plugin)\n"
                              "      &Output to Plotter...  (fake_plugin)\n"
                              "Print Document\n"),
              std::string::npos)
        << tree.str();
  }
}

TEST_F(Menus, TextsAreCutWithoutSplittingACharacter) {
  Host host(HostVersion::CS2);
  std::string error;
  PluginRecord* plugin = host.load(fakePath(), &error);
  ASSERT_NE(plugin, nullptr) << error;
  // 300 two-byte characters come to 600 UTF-8 bytes, more than GetItemText's 256-byte buffer
  // holds.
  std::string longText;
  for (int i = 0; i < 300; ++i) longText += "\xC3\xA9";  // 300 two-byte characters
  const std::string face = "a\xF0\x9F\x98\x80" "b";       // a, a character of two UTF-16 units, b

  insideMessage(host, *plugin, [&](HostMessage& m) {
    const AIMenuSuite* menu = acquire<AIMenuSuite>(m, kAIMenuSuite, 8);
    MenuItemHandle longItem = nullptr;
    MenuItemHandle faceItem = nullptr;
    std::u16string wide = utf8ToUtf16(longText);
    // Unicode text only: no Pascal text and no name.
    MenuItemData data{kExportDocumentMenuGroup, nullptr, reinterpret_cast<const HostUnichar*>(wide.c_str())};
    EXPECT_EQ(menu->AddMenuItem(m.self, nullptr, &data, 0, &longItem), kNoErr);
    wide = utf8ToUtf16(face);
    data.unicodeText = reinterpret_cast<const HostUnichar*>(wide.c_str());
    EXPECT_EQ(menu->AddMenuItem(m.self, nullptr, &data, 0, &faceItem), kNoErr);

    // Eight spare bytes filled with 'x' reveal any write past the 256 bytes.
    char text[256 + 8];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(menu->GetItemText(longItem, text), kNoErr);
    // 254 bytes hold 127 whole characters, and the NUL goes at index 254, so index 255 keeps its
    // 'x'.
    EXPECT_EQ(std::string(text), longText.substr(0, 254)) << "255 bytes would split the 128th character";
    EXPECT_EQ(text[255], 'x') << "nothing written past 256 bytes";

    // The capacity counts UTF-16 units, NUL included. With capacity 3, "a" takes one unit and the
    // NUL another; the one unit left is half of the surrogate pair, so the result is "a".
    const struct {
      const char* name;
      int32_t capacity;
      std::u16string expected;
    } rows[] = {
        {"room for the NUL only", 1, u""},
        {"one unit", 2, u"a"},
        {"half a pair does not fit", 3, u"a"},
        {"the pair fits", 4, u"a\U0001F600"},
        {"all", 5, u"a\U0001F600b"},
        {"more than enough", 40, u"a\U0001F600b"},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      HostUnichar out[64];
      // 0x7777 marks every unit the call must leave alone.
      std::fill(std::begin(out), std::end(out), HostUnichar{0x7777});
      EXPECT_EQ(menu->GetItemTextUnicode(faceItem, out, row.capacity), kNoErr);
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(out)), row.expected);
      EXPECT_EQ(out[row.capacity], 0x7777) << "nothing written past the capacity";
    }
    HostUnichar out[4];
    // A capacity of 0 leaves no room even for the NUL, so the call is refused.
    EXPECT_EQ(menu->GetItemTextUnicode(faceItem, out, 0), kBadParameterErr);
    m.basic->ReleaseSuite(kAIMenuSuite, 8);
    return kNoErr;
  });
}

TEST_F(Menus, RejectsItemsItCannotAdd) {
  Host host(HostVersion::CS2);
  std::string error;
  PluginRecord* plugin = host.load(fakePath(), &error);
  ASSERT_NE(plugin, nullptr) << error;
  insideMessage(host, *plugin, [&](HostMessage& m) {
    const AIMenuSuite* menu7 = acquire<AIMenuSuite>(m, kAIMenuSuite, 7);
    const AIMenuSuite* menu8 = acquire<AIMenuSuite>(m, kAIMenuSuite, 8);
    const uint8_t pascal[] = {2, 'o', 'k'};
    const HostUnichar wide[] = {'o', 'k', 0};
    const MenuItemData good7{kExportDocumentMenuGroup, pascal, nullptr};
    const MenuItemData good8{kExportDocumentMenuGroup, nullptr, wide};
    // Both texts are present, so only the missing group can cause the refusal.
    const MenuItemData noGroup{nullptr, pascal, wide};
    const MenuItemData noText{kExportDocumentMenuGroup, nullptr, nullptr};
    const struct {
      const char* name;
      const AIMenuSuite* suite;
      PluginRef self;
      const MenuItemData* data;
      int32_t options;
      HostErr expected;
    } rows[] = {
        {"length-prefixed text to version 7", menu7, m.self, &good7, 0, kNoErr},
        {"Unicode text to version 8", menu8, m.self, &good8, 0, kNoErr},
        {"no Unicode text for version 8", menu8, m.self, &good7, 0, kBadParameterErr},
        {"no text at all", menu7, m.self, &noText, 0, kBadParameterErr},
        {"a separator needs no text", menu7, m.self, &noText, kMenuItemIsSeparator, kNoErr},
        {"no group", menu7, m.self, &noGroup, 0, kBadParameterErr},
        {"no data", menu7, m.self, nullptr, 0, kBadParameterErr},
        {"not a plug-in of this host", menu7, reinterpret_cast<PluginRef>(&m), &good7, 0, kBadParameterErr},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      // On success the item count grows by exactly one and the handle is set; on failure neither
      // happens.
      const size_t before = host.menus().items().size();
      MenuItemHandle item = nullptr;
      EXPECT_EQ(row.suite->AddMenuItem(row.self, "n", row.data, row.options, &item), row.expected);
      EXPECT_EQ(host.menus().items().size(), before + (row.expected == kNoErr ? 1 : 0));
      EXPECT_EQ(item != nullptr, row.expected == kNoErr);
    }
    // Each version acquired is released separately.
    m.basic->ReleaseSuite(kAIMenuSuite, 7);
    m.basic->ReleaseSuite(kAIMenuSuite, 8);
    return kNoErr;
  });
}

}  // namespace
}  // namespace hostapp::test
