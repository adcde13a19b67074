// The user: binds each dialog that opens to the next script block of its
// name, plays its actions, answers boxes and file dialogs from the queues,
// falls back to the terminal when one is attached, and checks at every
// dialog's close that its block was played to the end.
#include "hostapp/user/user.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostapp/user/terminal.h"
#include "platform/win/machine.h"
#include "platform/win/winstub.h"

namespace hostapp::user {
namespace {

// The low four bits of a MessageBox type pick its button set, so icon bits are masked off:
// MB_YESNO | MB_ICONQUESTION gives {IDYES, IDNO}. Any set not listed here is offered as OK alone.
std::vector<int> buttonsOf(unsigned type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    default: return {IDOK};
  }
}

}  // namespace

// ---- Plans ----------------------------------------------------------------------

User::Plan& User::Plan::add(adm::Action action) {
  // Every builder below ends here. script_ points into a Block of blocks_, a deque, so it stays
  // valid when later expect calls push more blocks, and a Plan can still be extended after them.
  script_->actions.push_back(std::move(action));
  return *this;
}

User::Plan& User::Plan::click(adm::ItemName item) {
  adm::Action action{adm::Action::Click};
  action.item = std::move(item);
  return add(std::move(action));
}

User::Plan& User::Plan::check(adm::ItemName item, bool on) {
  adm::Action action{adm::Action::Check};
  action.item = std::move(item);
  action.on = on;
  return add(std::move(action));
}

User::Plan& User::Plan::choose(adm::ItemName item, int32_t index) {
  adm::Action action{adm::Action::Choose};
  action.item = std::move(item);
  action.index = index;
  return add(std::move(action));
}

// byText makes the action pick the popup entry by its text rather than by index, so index is left
// at its default.
User::Plan& User::Plan::chooseText(adm::ItemName item, std::string text) {
  adm::Action action{adm::Action::Choose};
  action.item = std::move(item);
  action.byText = true;
  action.text = std::move(text);
  return add(std::move(action));
}

User::Plan& User::Plan::type(adm::ItemName item, std::string text) {
  adm::Action action{adm::Action::Type};
  action.item = std::move(item);
  action.text = std::move(text);
  return add(std::move(action));
}

User::Plan& User::Plan::commit(adm::ItemName item) {
  adm::Action action{adm::Action::Commit};
  action.item = std::move(item);
  return add(std::move(action));
}

User::Plan& User::Plan::listClick(adm::ItemName item, int32_t index, int32_t modifiers) {
  adm::Action action{adm::Action::ListClick};
  action.item = std::move(item);
  action.index = index;
  action.modifiers = modifiers;
  return add(std::move(action));
}

User::Plan& User::Plan::enter() { return add(adm::Action{adm::Action::Enter}); }
User::Plan& User::Plan::escape() { return add(adm::Action{adm::Action::Escape}); }
User::Plan& User::Plan::close() { return add(adm::Action{adm::Action::Close}); }

User::Plan& User::Plan::snapshot(std::string pngPath) {
  adm::Action action{adm::Action::Snapshot};
  action.text = std::move(pngPath);
  return add(std::move(action));
}

// A Call action names no item; it carries test code to run between two actions.
User::Plan& User::Plan::call(std::function<void(adm::Dialog&)> code) {
  adm::Action action{adm::Action::Call};
  action.call = std::move(code);
  return add(std::move(action));
}

// ---- The user ---------------------------------------------------------------------

User::User(adm::DialogManager& dialogs) : dialogs_(dialogs) {
  // Registers as both the dialog manager's user and the winstub desktop; the destructor undoes
  // both in reverse order.
  dialogs_.setUser(this);
  winstub::setDesktop(this);
}

User::~User() {
  winstub::setDesktop(nullptr);
  // The manager's user is reset only while it is still this one, so another user registered since
  // is left in place.
  if (dialogs_.user() == this) dialogs_.setUser(nullptr);
}

void User::add(Script script) {
  // New blocks start unbound at their first action and go after existing ones, so dialogOpened
  // matches blocks of earlier scripts first.
  for (DialogScript& dialog : script.dialogs) blocks_.push_back({std::move(dialog), 0, false});
  for (MessageAnswer& answer : script.messages) messages_.push_back(std::move(answer));
  for (FileAnswer& answer : script.files) files_.push_back(std::move(answer));
}

bool User::loadScript(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  // Opening a folder can succeed as a stream, so it is tested on its own; otherwise errno tells
  // why the open failed.
  if (!file || std::filesystem::is_directory(path)) {
    *error = path + ": cannot be read: " + (file ? "it is a folder" : std::strerror(errno));
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  Script script;
  // The parser is given the file name alone, so errors read "a.txt:3: ...". On a parse failure add
  // is never reached, and nothing of the file is queued.
  if (!parseScript(text.str(), std::filesystem::path(path).filename().string(), &script, error)) return false;
  add(std::move(script));
  return true;
}

User::Plan& User::expect(const std::string& dialogName) {
  // Origin "test" marks the block in messages. expect("X") twice makes two blocks named X; the
  // first opening of X binds the first, the second opening the second.
  blocks_.push_back({{dialogName, {}, "test"}, 0, false});
  plans_.push_back(Plan(&blocks_.back().script));
  return plans_.back();
}

void User::answerMessage(int button, std::string fragment) {
  messages_.push_back({button, std::move(fragment), "test"});
}

// File and folder answers share one queue in call order; the folder flag is checked only when
// chooseFile takes the answer.
void User::answerFile(std::string path) { files_.push_back({false, false, std::move(path), "test"}); }
void User::cancelFile() { files_.push_back({false, true, "", "test"}); }
void User::answerFolder(std::string path) { files_.push_back({true, false, std::move(path), "test"}); }
void User::cancelFolder() { files_.push_back({true, true, "", "test"}); }

void User::useTerminal(std::istream& in, std::ostream& out) {
  terminal_ = std::make_unique<Terminal>(dialogs_, in, out);
}

// Only blocks never bound are reported here; a bound block with unplayed actions fails at its
// dialog's close instead. Queued answers are removed when used, so all that remain were never
// asked for.
std::vector<std::string> User::leftovers() const {
  std::vector<std::string> lines;
  for (const Block& block : blocks_) {
    if (!block.bound) {
      lines.push_back("dialog \"" + block.script.name + "\" (" + block.script.origin + ") never opened");
    }
  }
  for (const MessageAnswer& answer : messages_) {
    lines.push_back(std::string("message ") + buttonName(answer.button) + " (" + answer.origin +
                    ") answered no message box");
  }
  for (const FileAnswer& answer : files_) {
    lines.push_back(std::string(answer.folder ? "folder" : "file") + " " + (answer.cancel ? "cancel" : answer.path) +
                    " (" + answer.origin + ") answered no dialog");
  }
  return lines;
}

// ---- Dialogs ------------------------------------------------------------------------

void User::dialogOpened(adm::Dialog& dialog) {
  log_.push_back("open dialog \"" + dialog.name + "\"");
  // Takes the first unbound block of that name in queue order, so repeated openings of one dialog
  // consume its blocks one after another.
  Block* found = nullptr;
  for (Block& block : blocks_) {
    if (!block.bound && block.script.name == dialog.name) {
      found = &block;
      break;
    }
  }
  if (found != nullptr) found->bound = true;
  // A null block is stored for an unscripted dialog, so nextAction still finds the handle and
  // falls through to the standing answer and the terminal.
  open_[dialog.handle] = found;
}

void User::dialogClosed(adm::Dialog& dialog) {
  log_.push_back("close dialog \"" + dialog.name + "\" -> " + std::to_string(dialog.result));
  auto it = open_.find(dialog.handle);
  if (it == open_.end()) return;
  const Block* block = it->second;
  open_.erase(it);
  // Actions left after an error are the error's consequence, not news.
  if (block == nullptr || block->next >= block->script.actions.size() || dialogs_.failed()) return;
  // With 5 actions and next at 3, left is 2 and the first unplayed is actions[3].
  const size_t left = block->script.actions.size() - block->next;
  const adm::Action& first = block->script.actions[block->next];
  dialogs_.fail(dialog.describe() + ": closed with " + std::to_string(left) + " action" + (left == 1 ? "" : "s") +
                " of its script unplayed, the first " + first.describe() +
                (first.origin.empty() ? "" : " (" + first.origin + ")"));
}

// The watch sees each dialog first; then the order is the block's next action, the standing
// answer, the terminal, and last a failure reason in *why.
std::optional<adm::Action> User::nextAction(adm::Dialog& dialog, std::string* why) {
  if (dialogWatch_) dialogWatch_(dialog);
  auto it = open_.find(dialog.handle);
  Block* block = it == open_.end() ? nullptr : it->second;
  if (block != nullptr && block->next < block->script.actions.size()) {
    // next advances as the action is handed out, so an action that then fails is not played again.
    const adm::Action& action = block->script.actions[block->next++];
    log_.push_back(action.describe());
    return action;
  }
  if (standingDialog_) {
    if (std::optional<adm::Action> action = standingDialog_(dialog)) {
      log_.push_back(action->describe());
      return action;
    }
  }
  if (terminal_) {
    std::optional<adm::Action> action = terminal_->askAction(dialog);
    if (action) {
      log_.push_back(action->describe());
      return action;
    }
    *why = "the terminal closed";
    return std::nullopt;
  }
  *why = block != nullptr ? "no script left (its script from " + block->script.origin + " has run out)"
                          : unanswered_.value_or("no script for this dialog");
  return std::nullopt;
}

bool User::forgive(adm::Dialog&, const adm::Action& action, const std::string& mistake) {
  // Only actions typed at the terminal are forgiven; scripted and test actions return false and
  // stay errors.
  if (!terminal_ || action.origin != "terminal") return false;
  log_.push_back("mistake: " + mistake);
  terminal_->tell(mistake);
  return true;
}

std::optional<adm::FileChoice> User::chooseFile(const adm::FileRequest& request, std::string* why) {
  static const char* const kKinds[] = {"open-file", "save-file", "folder"};
  const bool folder = request.kind == adm::FileRequest::Folder;
  std::optional<adm::FileChoice> choice;
  if (!files_.empty()) {
    // The front answer is removed even when it is for the other kind of dialog, and the dialog
    // then fails.
    const FileAnswer answer = files_.front();
    files_.pop_front();
    if (answer.folder != folder) {
      *why = std::string("the next answer (") + answer.origin + ") is for a " + (answer.folder ? "folder" : "file") +
             " dialog";
      return std::nullopt;
    }
    // A relative answer is made full now, against the current folder at the time the dialog is
    // shown, not when the script was loaded.
    choice = adm::FileChoice{!answer.cancel, answer.cancel ? "" : fullWindowsPath(answer.path)};
  } else if (terminal_) {
    choice = terminal_->askFile(request);
    // A cancel keeps its empty path; only a chosen path is made full.
    if (choice && choice->chosen) choice->path = fullWindowsPath(choice->path);
  }
  if (!choice) {
    *why = "nobody answers";
    return std::nullopt;
  }
  log_.push_back(std::string(kKinds[request.kind]) + " dialog \"" + request.title + "\" -> " +
                 (choice->chosen ? choice->path : "cancel"));
  return choice;
}

// ---- The desktop ----------------------------------------------------------------------

int User::messageBox(HWND, const std::string& text, const std::string& caption, unsigned type) {
  const std::vector<int> buttons = buttonsOf(type);
  std::string where = dialogs_.context();
  // Every box is recorded, with the action under way, before any answer is sought, so boxes()
  // lists even those that fail.
  boxes_.push_back({text, type, dialogs_.actionContext()});
  where = (where.empty() ? "" : where + ": ") + "message box \"" + text + "\"";
  auto offered = [&](int button) {
    for (int b : buttons) {
      if (b == button) return true;
    }
    return false;
  };
  int answer = 0;
  if (!messages_.empty()) {
    const MessageAnswer queued = messages_.front();
    messages_.pop_front();
    // A queued answer whose fragment is not in the text, or whose button the box lacks, is still
    // consumed; the box fails and answers 0.
    if (!queued.fragment.empty() && text.find(queued.fragment) == std::string::npos) {
      dialogs_.fail(where + ": the answer " + buttonName(queued.button) + " (" + queued.origin +
                    ") is for a box that says \"" + queued.fragment + "\"");
    } else if (!offered(queued.button)) {
      dialogs_.fail(where + ": the answer " + buttonName(queued.button) + " (" + queued.origin +
                    ") is not one of its buttons");
    } else {
      answer = queued.button;
    }
  } else if (standingBox_ && standingBox_(text, type) != 0) {
    answer = standingBox_(text, type);
  } else if (terminal_) {
    answer = terminal_->askMessage(text, caption, buttons).value_or(0);
    if (answer == 0) dialogs_.fail(where + ": the terminal closed");
  } else if (!dialogs_.failed()) {
    // After an error the dialogs are unwinding: a box shown on the way out is
    // a consequence, not news, and answers 0 as a failed box does. A script
    // that plays dialogs is told the line it lacks.
    std::string why = unanswered_.value_or("nobody answers");
    // A non-empty blocks_ means a script or test plays dialogs, so the message names the lines to
    // add: MB_YESNO gives "add message yes or message no".
    if (!blocks_.empty()) {
      std::string lines;
      for (int b : buttons) lines += std::string(lines.empty() ? "" : " or ") + "message " + buttonName(b);
      why = "the script has no answer left for it (add " + lines + ")";
    }
    dialogs_.fail(where + ": " + why);
  }
  // An answer of 0, from a failure or an unanswered box after another error, is logged as "none".
  log_.push_back("message box \"" + caption + "\" \"" + text + "\" -> " + (answer ? buttonName(answer) : "none"));
  return answer;
}

void User::focusChanged(HWND window) { log_.push_back("focus " + winstub::windowDescription(window)); }

intptr_t User::shellOpen(const std::string& verb, const std::string& file) {
  intptr_t answer = 0;
  if (shellAnswer_) {
    answer = *shellAnswer_;
  } else {
    std::error_code ignored;
    const std::string unixPath = winstub::toUnixPath(file);
    // With no fixed answer, a path that has no Unix form or does not exist gives 2, and an
    // existing one gives 42, above the 32 that ShellExecute treats as success.
    answer = !unixPath.empty() && std::filesystem::exists(unixPath, ignored) ? 42 : 2;
  }
  log_.push_back("shell " + verb + " " + file + " -> " + std::to_string(answer));
  return answer;
}

}  // namespace hostapp::user
