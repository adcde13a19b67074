// The script: every statement parsed, grammar errors naming the line, a script
// file played through the user, and `orvanta --script`: a script that does not
// parse and one whose parts go unused make the command fail.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hostapp/cli.h"
#include "hostapp/user/script.h"
#include "tests/hostapp_adm/adm_fixture.h"

namespace hostapp::test {
namespace {

TEST(Script, ParsesEveryStatement) {
  // One line for each statement form. It mixes quoted and bare item names, escapes inside quotes
  // and comments after a statement. Top-level message, file and folder answers sit between the two
  // dialog blocks.
  const char* text =
      "# a comment line\n"
      "dialog \"MIROLANT ZRV318 IDD_ORVANTA\"\n"
      "  click 1137\n"
      "  click \"2\"              # the item whose text is 2\n"
      "  click &Update\n"
      "  check 1140 on\n"
      "  check Box off\n"
      "  choose 20 2\n"
      "  choose \"&Rotate\" \"90\"\n"
      "  type 31 \"12.5\"\n"
      "  type 30 \"say \\\"hi\\\"\\r\\nbye\"\n"
      "  commit 31\n"
      "  list-click 21 3 ctrl shift\n"
      "  list-click 21 none\n"
      "  enter\n"
      "  escape\n"
      "  close\n"
      "  snapshot \"/tmp/a b.png\"\n"
      "end\n"
      "message yes \"Output page\"\n"
      "message ok\n"
      "file /home/me/a.kxw\n"
      "file cancel\n"
      "folder \"C:\\\\Work\"\n"
      "folder cancel\n"
      "dialog Orvanta\n"
      "  click OK\n";
  user::Script script;
  std::string error;
  // The file name given here is used in every origin and error message.
  ASSERT_TRUE(user::parseScript(text, "s.txt", &script, &error)) << error;
  ASSERT_EQ(script.dialogs.size(), 2u);
  EXPECT_EQ(script.dialogs[0].name, "MIROLANT ZRV318 IDD_ORVANTA");
  EXPECT_EQ(script.dialogs[0].origin, "s.txt:2");
  std::vector<std::string> actions;
  // describe writes an action back as text: bare names come back quoted, escapes decoded,
  // modifiers as shift then ctrl whatever their input order.
  for (const adm::Action& action : script.dialogs[0].actions) actions.push_back(action.describe());
  EXPECT_EQ(actions, (std::vector<std::string>{
                         "click 1137", "click \"2\"", "click \"&Update\"", "check 1140 on", "check \"Box\" off",
                         "choose 20 2", "choose \"&Rotate\" \"90\"", "type 31 \"12.5\"",
                         "type 30 \"say \"hi\"\r\nbye\"", "commit 31", "list-click 21 3 shift ctrl",
                         "list-click 21 none", "enter", "escape", "close", "snapshot \"/tmp/a b.png\""}));
  EXPECT_EQ(script.dialogs[0].actions[0].origin, "s.txt:3");
  // Action 6 is `choose "&Rotate" "90"`, which names its item by text; action 5, `choose 20 2`,
  // names it by id.
  EXPECT_TRUE(script.dialogs[0].actions[6].byText);
  EXPECT_FALSE(script.dialogs[0].actions[5].byText);
  // The second `dialog` line starts a new block after the answers, with its own single click.
  ASSERT_EQ(script.dialogs[1].actions.size(), 1u);
  EXPECT_EQ(script.dialogs[1].name, "Orvanta");

  // `message ok` has no fragment; the other keeps its quoted text.
  ASSERT_EQ(script.messages.size(), 2u);
  EXPECT_EQ(script.messages[0].button, IDYES);
  EXPECT_EQ(script.messages[0].fragment, "Output page");
  EXPECT_EQ(script.messages[1].button, IDOK);
  // Files and folders go into one list in script order. The folder's doubled backslash in the
  // script becomes one.
  ASSERT_EQ(script.files.size(), 4u);
  EXPECT_EQ(script.files[0].path, "/home/me/a.kxw");
  EXPECT_TRUE(script.files[1].cancel);
  EXPECT_TRUE(script.files[2].folder);
  EXPECT_EQ(script.files[2].path, "C:\\Work");
  EXPECT_TRUE(script.files[3].folder && script.files[3].cancel);
}

TEST(Script, GrammarErrorsNameTheLine) {
  const struct {
    const char* text;
    const char* error;
  } rows[] = {
      {"dialog X\nclik 1\n", "s.txt:2: unknown statement \"clik\""},
      {"click 1\n", "s.txt:1: click outside a dialog: start the block with dialog NAME"},
      {"dialog X\nend\nclick 1\n", "s.txt:3: click outside a dialog"},
      {"dialog X\ncheck 1 maybe\n", "s.txt:2: check takes on or off after the item, not \"maybe\""},
      {"dialog X\nclick\n", "s.txt:2: click takes ITEM"},
      {"dialog X\nenter now\n", "s.txt:2: enter takes nothing more"},
      {"dialog X\nlist-click 2 -1\n", "s.txt:2: list-click takes an entry index from 0, or none, not \"-1\""},
      {"dialog X\nlist-click 2 1 alt\n", "s.txt:2: list-click takes shift or ctrl after the index, not \"alt\""},
      {"dialog X\ntype 1 \"open\n", "s.txt:2: a quoted word has no closing quote"},
      {"dialog X\ntype 1 \"a\\q\"\n", "s.txt:2: unknown escape \\q"},
      {"message perhaps\n", "s.txt:1: message takes ok, yes, no or cancel, not \"perhaps\""},
      {"file\n", "s.txt:1: file takes a path or cancel"},
      {"folder \"\"\n", "s.txt:1: folder takes a path or cancel, not an empty path"},
      {"dialog\n", "s.txt:1: dialog takes one name"},
      {"\n\nend\n", "s.txt:3: end without a dialog"},
      {"\"click\" 1\n", "s.txt:1: a line starts with a statement word, not a quoted text"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    user::Script script;
    std::string error;
    EXPECT_FALSE(user::parseScript(row.text, "s.txt", &script, &error));
    // rfind with position 0 tests for a prefix, so a row may give only the start of its message.
    EXPECT_EQ(error.rfind(row.error, 0), 0u) << error;
  }
  // parseActionLine reads one action line alone, without dialog blocks or answers.
  adm::Action action{adm::Action::Click};
  std::string error;
  EXPECT_FALSE(user::parseActionLine("message yes", &action, &error)) << "the terminal reads actions only";
  EXPECT_EQ(error, "unknown action \"message\"");
  EXPECT_TRUE(user::parseActionLine("list-click 21 0 ctrl", &action, &error));
  // Only ctrl was given, so the modifiers hold the control flag alone.
  EXPECT_EQ(action.modifiers, kADMControlKeyModifier);
}

class ScriptFile : public AdmTest {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // path is returned.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = tempDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(ScriptFile, AScriptFilePlaysItsDialogsAndAnswers) {
  const std::string script = write("play.txt",
                                   "dialog \"TEST KINDS\"\n"
                                   "  check Box on\n"
                                   "  type 30 \"xyz\"\n"
                                   "  click \"Apply\"\n"
                                   "  click OK\n"
                                   "message no \"Sure\"\n");
  std::string error;
  // The script is loaded into the user before the dialog opens and replaces any expect calls.
  ASSERT_TRUE(user_->loadScript(script, &error)) << error;
  std::vector<std::string> seen;
  gHooks.init = [](ADMDialogRef dialog) {
    notifyOn(dialog, {kApplyItem});
    return kNoErr;
  };
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef) {
    ADMDialogRef dialog = gS.item->GetDialog(item);
    seen.push_back(itemText(itemOf(dialog, kTextEditItem)));
    // The script's `message no "Sure"` answers this box, so 7 (IDNO) is recorded.
    seen.push_back(std::to_string(MessageBoxA(gS.dialog->GetWindowRef(dialog), "Sure?", "Orvanta", MB_YESNO)));
    seen.push_back(gS.item->GetBooleanValue(itemOf(dialog, kBoxItem)) ? "ticked" : "clear");
  };
  // Apply's notify does not end the dialog, so the script's `click OK` ends it with 1.
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  expectErrors({});
  EXPECT_EQ(seen, (std::vector<std::string>{"xyz", "7", "ticked"}));
  // Every dialog block and answer in the script was used.
  EXPECT_TRUE(user_->leftovers().empty());
  EXPECT_FALSE(user_->loadScript(tempDir() + "/missing.txt", &error));
  EXPECT_NE(error.find("missing.txt: cannot be read: No such file or directory"), std::string::npos) << error;
  // A folder path also fails, with its own reason.
  EXPECT_FALSE(user_->loadScript(tempDir(), &error));
  EXPECT_NE(error.find(": cannot be read: it is a folder"), std::string::npos) << error;
}

TEST_F(ScriptFile, OrvantaFailsOnABadScriptAndWarnsOfUnusedParts) {
  // Two copies of the same fake plug-in, under different names, in the plugins folder.
  installFake("plugins", "TarvixILCS2.aip", "adm_fake");
  installFake("plugins", "LumarqILCS2.aip", "adm_fake");
  const std::string plugins = tempDir() + "/plugins";
  const struct {
    const char* name;
    const char* script;
    int status;
    std::vector<std::string> errors;  // the error output's lines, each in full or by its start
  } rows[] = {
      {"a script that does not parse", "dialog X\n  press 1\n", 2,
       {"orvanta: bad.txt:2: unknown statement \"press\""}},
      // Warnings: what the command did stands.
      {"parts nobody used", "dialog \"MIROLANT ZRV318 IDD_ORVANTA\"\n  click 1\nmessage yes\n", 0,
       {"orvanta: warning: script: dialog \"MIROLANT ZRV318 IDD_ORVANTA\" (bad.txt:1) never opened",
        "orvanta: warning: script: message yes (bad.txt:3) answered no message box"}},
      {"an empty script is fine", "# nothing to do\n", 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row rewrites the same bad.txt, so every error line names that file.
    const std::string script = write("bad.txt", row.script);
    std::ostringstream out;
    std::ostringstream err;
    // The fixture's dialog manager and user stand aside: the command makes its own.
    user_.reset();
    dialogs_.reset();
    host_.reset();
    // 2 for a script that does not parse; 0 when only warnings are printed.
    EXPECT_EQ(runCommandLine({"--plugins", plugins, "--script", script, "menus"}, out, err), row.status);
    std::vector<std::string> lines;
    std::istringstream text(err.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Compared line by line with EXPECT_EQ, so any extra or missing line on the error output fails
    // the row.
    EXPECT_EQ(lines, row.errors);
  }
}

}  // namespace
}  // namespace hostapp::test
