// Asks the person at the terminal: shows a dialog's visible items and reads
// action lines, shows message boxes and file dialogs and reads their answers.
// Prompts go to the stream given (stderr in the command line), so the
// command's own output stays clean. A dialog is tens of visible items; a
// list, up to a few hundred rows.
#include "hostapp/user/terminal.h"

#include <algorithm>

#include "hostapp/ascii_case.h"
#include "hostapp/user/script.h"
#include "platform/sdk/adm_types.h"
#include "platform/sdk/resources.h"

namespace hostapp::user {
namespace {

const char* const kHelp =
    "  click ITEM                 press a button, tick a box, pick a radio button (ITEM: its number or text)\n"
    "  check ITEM on|off          a check box to that state\n"
    "  choose ITEM ENTRY          an entry of a popup, by its number from 0 or its text\n"
    "  type ITEM TEXT             an edit's new text; commit ITEM settles it\n"
    "  commit ITEM                leave the edit: its text is taken\n"
    "  list-click ITEM ROW [shift] [ctrl]\n"
    "                             a row of a list (from 0), or none beside the rows\n"
    "  enter, escape, close       the Enter key, the Escape key, the close box\n"
    "  snapshot FILE.png          a picture of the dialog as it stands\n"
    "  BUTTON                     a button's text alone presses it; y and n press Yes and No\n"
    "  show                       the whole dialog again\n"
    "  help                       this list\n"
    "  Texts with blanks go in double quotes; case does not matter, nor the & of a mnemonic.\n";

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// As the person reads it: without mnemonic marks.
std::string shown(const std::string& text) { return adm::withoutMnemonic(text); }

// The columns the last line of `text` takes on the terminal: its
// characters, not its bytes.
size_t columns(const std::string& text) {
  const size_t lastBreak = text.rfind('\n');
  const size_t lineStart = lastBreak == std::string::npos ? 0 : lastBreak + 1;
  size_t count = 0;
  for (size_t i = lineStart; i < text.size(); ++i) count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return count;
}

// The lines of a text, however each ends (CR LF, LF or CR).
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// Appends `text` to the view's `line` as it stands in the dialog: each line
// of the text after the first on a line of its own, under the text's first
// character.
void append(std::string& line, const std::string& text) {
  const std::string indent(columns(line), ' ');
  const std::vector<std::string> lines = linesOf(text);
  for (size_t i = 0; i < lines.size(); ++i) line += (i == 0 ? "" : "\n" + indent) + lines[i];
}

// A text that is read as lines (a static text, a message): each of its
// lines as the person reads it, the lines after the first on lines of their
// own after `indent`; blank lines at the ends are left out.
std::string asLines(const std::string& text, const std::string& indent) {
  std::string joined;
  for (const std::string& line : linesOf(text)) {
    const std::string words = trimmed(line);
    if (words.empty() && joined.empty()) continue;
    joined += (joined.empty() ? "" : "\n" + indent) + shown(words);
  }
  while (joined.ends_with("\n" + indent)) joined.resize(joined.size() - indent.size() - 1);
  return joined;
}

// The texts a paint wrote, in the order written, after its last clearing;
// the host's own look of an entry shows the entry's text.
std::string drawnText(const adm::Recording& picture, const std::string& ownText) {
  std::vector<std::string> texts;
  for (const adm::DrawOp& op : picture.ops) {
    if (op.kind == adm::DrawOp::Clear) texts.clear();
    if (op.kind == adm::DrawOp::OwnLook && !ownText.empty()) texts.push_back(ownText);
    if ((op.kind == adm::DrawOp::Text || op.kind == adm::DrawOp::CenteredText) && !trimmed(op.text).empty())
      texts.push_back(trimmed(op.text));
  }
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : "  ") + shown(text);
  return joined;
}

// The visible, enabled push button whose text the name gives; null for none.
const adm::Item* buttonNamed(const adm::Dialog& dialog, const std::string& name) {
  for (const auto& item : dialog.items) {
    if (item->kind == kADMPushButton && item->visible && item->enabled && adm::namesText(item->text, name))
      return item.get();
  }
  return nullptr;
}

bool asksYesOrNo(const adm::Dialog& dialog) {
  return buttonNamed(dialog, "Yes") != nullptr && buttonNamed(dialog, "No") != nullptr;
}

adm::Action click(const adm::Item& item) { return adm::Action{adm::Action::Click, adm::ItemName(item.id)}; }

}  // namespace

std::map<size_t, std::string> Terminal::view(adm::Dialog& dialog) {
  std::map<size_t, std::string> lines;
  for (size_t order = 0; order < dialog.items.size(); ++order) {
    adm::Item& item = *dialog.items[order];
    if (!item.visible) continue;
    const std::string number = "  " + std::to_string(item.id) + "  ";
    std::string line = number;
    switch (item.kind) {
      case kADMPushButton:
        line += "[";
        append(line, shown(item.text) + "]" + (item.id == dialog.defaultItemId ? " (Enter)" : ""));
        break;
      case kADMCheckBox:
        line += item.checked ? "[x] " : "[ ] ";
        append(line, shown(item.text));
        break;
      case kADMRadioButton:
        line += item.checked ? "(*) " : "( ) ";
        append(line, shown(item.text));
        break;
      case kADMTextEdit:
      case kADMSpinEdit:
        line += "edit \"";
        append(line, shown(item.text) + "\"");
        break;
      case kADMPopupList: {
        const adm::List& list = *item.list;
        line += "popup: ";
        append(line, list.active != nullptr ? shown(list.active->text) : "(none)");
        line += "  [";
        for (size_t i = 0; i < list.entries.size(); ++i) {
          const adm::Entry& entry = *list.entries[i];
          line += i ? " | " : "";
          append(line, shown(entry.text) + (entry.enabled ? "" : " (disabled)"));
        }
        line += "]";
        break;
      }
      case kADMListBox: {
        line += "list:";
        adm::List& list = *item.list;
        // A draw proc may remove entries: go by handle and look each up again.
        std::vector<uintptr_t> handles;
        for (const auto& entry : list.entries) handles.push_back(entry->handle);
        for (size_t i = 0; i < handles.size(); ++i) {
          adm::Entry* entry = dialogs_.entry(adm::refOf<ADMEntryRef>(handles[i]));
          if (entry == nullptr) continue;
          std::string text = list.drawProc != nullptr ? drawnText(dialogs_.entryLook(item, *entry), entry->text)
                                                      : shown(entry->text);
          if ((entry = dialogs_.entry(adm::refOf<ADMEntryRef>(handles[i]))) == nullptr) continue;
          line += std::string("\n      ") + (list.active == entry ? "* " : "  ") + std::to_string(list.indexOf(entry)) +
                  "  ";
          append(line, text + (entry->enabled ? "" : "  (disabled)"));
        }
        break;
      }
      case kADMStaticText:
      case kADMFrame:
        line = "        " + asLines(item.text, "        ");
        if (trimmed(line).empty()) continue;
        break;
      default: {  // pictures and user items: what their draw procs wrote, if anything
        const std::string text = item.drawProc != nullptr ? drawnText(item.picture, "") : "";
        line += "picture";
        if (!text.empty()) {
          line += ": ";
          append(line, text);
        }
        break;
      }
    }
    if (!item.enabled) line += "  (disabled)";
    lines[order] = line;
  }
  return lines;
}

void Terminal::show(adm::Dialog& dialog, bool whole) {
  std::map<size_t, std::string> now = view(dialog);
  if (whole) {
    out_ << "dialog \"" << dialog.name << "\": " << trimmed(dialog.title) << '\n';
    for (const auto& [order, line] : now) out_ << line << '\n';
  } else {
    for (const auto& [order, line] : now) {
      auto before = shown_.find(order);
      if (before == shown_.end() || before->second != line) out_ << line << '\n';
    }
  }
  shownDialog_ = dialog.handle;
  shown_ = std::move(now);
}

std::optional<adm::Action> Terminal::understand(adm::Dialog& dialog, const std::string& line,
                                                std::string* error) const {
  const std::string word = asciiLowered(line);
  if (asksYesOrNo(dialog) && (word == "y" || word == "n"))
    return click(*buttonNamed(dialog, word == "y" ? "Yes" : "No"));
  // The verb in any case; the rest as typed.
  std::string words = line;
  const size_t verbEnd = std::min(words.find_first_of(" \t"), words.size());
  for (size_t i = 0; i < verbEnd; ++i) words[i] = asciiLower(words[i]);
  adm::Action action{adm::Action::Click};
  if (parseActionLine(words, &action, error)) {
    action.origin = "terminal";
    return action;
  }
  std::string name = line;
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  if (const adm::Item* button = buttonNamed(dialog, name)) return click(*button);
  return std::nullopt;
}

std::optional<adm::Action> Terminal::askAction(adm::Dialog& dialog) {
  const bool whole = shownDialog_ != dialog.handle;
  show(dialog, whole);
  if (whole) out_ << "  (an action or a button's text; help lists the actions)\n";
  for (;;) {
    out_ << (asksYesOrNo(dialog) ? "y/n> " : "action> ") << std::flush;
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    line = trimmed(line);
    const std::string word = asciiLowered(line);
    if (line.empty()) continue;
    if (word == "help" || word == "?") {
      out_ << kHelp;
      continue;
    }
    if (word == "show") {
      show(dialog, true);
      continue;
    }
    std::string error;
    if (std::optional<adm::Action> action = understand(dialog, line, &error)) {
      action->origin = "terminal";
      return action;
    }
    out_ << "  " << error << " (help lists the actions)\n";
  }
}

void Terminal::tell(const std::string& mistake) { out_ << "  " << mistake << "; nothing was done\n"; }

std::optional<int> Terminal::askMessage(const std::string& text, const std::string& caption,
                                        const std::vector<int>& buttons) {
  out_ << "message box \"" << caption << "\": " << asLines(text, "  ") << '\n';
  const bool yesNo = std::find(buttons.begin(), buttons.end(), IDYES) != buttons.end();
  for (;;) {
    for (size_t i = 0; i < buttons.size(); ++i) out_ << (i ? "/" : "") << buttonName(buttons[i]);
    out_ << "> " << std::flush;
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    std::string word = asciiLowered(trimmed(line));
    if (yesNo && (word == "y" || word == "n")) word = word == "y" ? "yes" : "no";
    const int button = buttonOf(word);
    for (int offered : buttons) {
      if (button == offered) return button;
    }
    out_ << "  not one of the buttons\n";
  }
}

std::optional<adm::FileChoice> Terminal::askFile(const adm::FileRequest& request) {
  static const char* const kKinds[] = {"file to open", "file to save", "folder"};
  out_ << kKinds[request.kind] << " \"" << request.title << "\"" << (request.start.empty() ? "" : " from ")
       << request.start << "\n  a name alone or a relative path is taken in the current folder, " << answerFolder()
       << "\npath (empty to cancel)> " << std::flush;
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  if (line.empty()) return adm::FileChoice{false, ""};
  return adm::FileChoice{true, line};
}

}  // namespace hostapp::user
