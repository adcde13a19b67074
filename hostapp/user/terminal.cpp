// Asks the person at the terminal: prints a dialog's items with their state
// and reads action lines, prints message boxes and file dialogs and reads
// their answers. Prompts go to the stream given (stderr in the command line),
// so the command's own output stays clean.
#include "hostapp/user/terminal.h"

#include "hostapp/user/script.h"
#include "platform/sdk/adm_types.h"
#include "platform/sdk/resources.h"

namespace hostapp::user {
namespace {

const char* kindWord(int32_t kind) {
  switch (kind) {
    case kADMPushButton: return "button";
    case kADMCheckBox: return "check box";
    case kADMRadioButton: return "radio";
    case kADMPopupList: return "popup";
    case kADMListBox: return "list";
    case kADMTextEdit: return "edit";
    case kADMSpinEdit: return "spin edit";
    case kADMStaticText: return "text";
    case kADMFrame: return "frame";
    case kADMPicture: return "picture";
    case kADMUserItem: return "user item";
  }
  return "item";
}

// Line ends shown as "\r\n" so each item stays on one line.
std::string oneLine(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

void printDialog(const adm::Dialog& dialog, std::ostream& out) {
  out << "dialog \"" << dialog.name << "\" \"" << dialog.title << "\"\n";
  for (const auto& item : dialog.items) {
    out << "  " << item->id << "  " << kindWord(item->kind);
    if (item->list) {
      out << " [";
      for (size_t i = 0; i < item->list->entries.size(); ++i) {
        const adm::Entry& entry = *item->list->entries[i];
        out << (i ? ", " : "") << i << " \"" << oneLine(entry.text) << "\"" << (entry.enabled ? "" : " disabled")
            << (item->list->active == &entry ? " *" : "");
      }
      out << "]";
    } else {
      out << " \"" << oneLine(item->text) << "\"";
    }
    if (item->kind == kADMCheckBox || item->kind == kADMRadioButton) out << (item->checked ? " on" : " off");
    if (item->id == dialog.defaultItemId && item->id != 0) out << " default";
    if (item->id == dialog.cancelItemId && item->id != 0) out << " cancel";
    if (!item->visible) out << " hidden";
    if (!item->enabled) out << " disabled";
    out << '\n';
  }
}

std::optional<adm::Action> askAction(const adm::Dialog& dialog, std::istream& in, std::ostream& out) {
  printDialog(dialog, out);
  for (;;) {
    out << "action (click ITEM, check ITEM on|off, choose, type, commit, list-click, enter, escape, close, "
           "snapshot FILE; ? shows the dialog)> "
        << std::flush;
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    if (line == "?") {
      printDialog(dialog, out);
      continue;
    }
    adm::Action action{adm::Action::Click};
    std::string error;
    if (parseActionLine(line, &action, &error)) {
      action.origin = "terminal";
      return action;
    }
    out << "  " << error << '\n';
  }
}

std::optional<int> askMessage(const std::string& text, const std::string& caption, const std::vector<int>& buttons,
                              std::istream& in, std::ostream& out) {
  out << "message box \"" << caption << "\": " << text << '\n';
  for (;;) {
    out << "answer (";
    for (size_t i = 0; i < buttons.size(); ++i) out << (i ? "|" : "") << buttonName(buttons[i]);
    out << ")> " << std::flush;
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    const int button = buttonOf(line);
    for (int offered : buttons) {
      if (button == offered) return button;
    }
    out << "  not one of the buttons\n";
  }
}

std::optional<adm::FileChoice> askFile(const adm::FileRequest& request, std::istream& in, std::ostream& out) {
  static const char* const kKinds[] = {"file to open", "file to save", "folder"};
  out << kKinds[request.kind] << " \"" << request.title << "\"" << (request.start.empty() ? "" : " from ")
      << request.start << "\npath (empty to cancel)> " << std::flush;
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  if (line.empty()) return adm::FileChoice{false, ""};
  return adm::FileChoice{true, line};
}

}  // namespace hostapp::user
