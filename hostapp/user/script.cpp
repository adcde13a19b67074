// The script parser: one statement per line, words separated by blanks,
// "double-quoted" words with \" \\ \n \r \t escapes, '#' comments. Every
// error names the source and line, and what the line should have held.
#include "hostapp/user/script.h"

#include <charconv>
#include <optional>

#include "hostapp/ascii_case.h"
#include "platform/sdk/adm_types.h"
#include "platform/win/machine.h"
#include "platform/win/winstub.h"

namespace hostapp::user {
namespace {

// The quoted flag matters beyond parsing: a quoted word is never read as a number, a verb, or a
// keyword such as none or cancel, so "3" names an item by its text and "cancel" is a path.
struct Word {
  std::string text;
  bool quoted = false;
};

// Splits a line into words; false with *error on an unterminated quote or an
// unknown escape.
bool splitWords(std::string_view line, std::vector<Word>* words, std::string* error) {
  // Blanks are space, tab and CR, so lines from CRLF text split the same way. '#' starts a comment
  // only where a word would begin; in `click a#b` it stays inside the word "a#b".
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    Word word;
    if (c == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A closing quote ends the word at once; in `"a"b` the b that follows becomes a separate
        // unquoted word.
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          word.text += d;
          continue;
        }
        // A backslash as the last character leaves closed false, so the line is reported as
        // unterminated rather than as an unknown escape.
        if (i >= line.size()) break;
        switch (const char e = line[i++]) {
          case '"':
          case '\\': word.text += e; break;
          case 'n': word.text += '\n'; break;
          case 'r': word.text += '\r'; break;
          case 't': word.text += '\t'; break;
          default: *error = std::string("unknown escape \\") + e; return false;
        }
      }
      if (!closed) {
        *error = "a quoted word has no closing quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.text += line[i++];
    }
    // An empty quoted word "" is kept as a word with empty text.
    words->push_back(std::move(word));
  }
  return true;
}

std::optional<int32_t> integerOf(const Word& word) {
  if (word.quoted || word.text.empty()) return std::nullopt;
  int32_t value = 0;
  const char* end = word.text.data() + word.text.size();
  // from_chars accepts a leading minus but no plus or blanks, and reports a value outside int32 as
  // an error. So "-3" gives -3, while "12x", "+5" and "99999999999" give no number.
  const auto [stop, error] = std::from_chars(word.text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A number names an item by its number; any other word (or a quoted number)
// by its text.
adm::ItemName itemOf(const Word& word) {
  if (std::optional<int32_t> id = integerOf(word)) return adm::ItemName(*id);
  return adm::ItemName(word.text);
}

// least and most bound the count of words after the verb. The usage text only feeds error
// messages.
struct Verb {
  const char* name;
  adm::Action::Kind kind;
  const char* usage;  // the words after the verb
  size_t least;       // words after the verb, at least
  size_t most;        //   and at most
};

const Verb kActionVerbs[] = {
    {"click", adm::Action::Click, "ITEM", 1, 1},
    {"check", adm::Action::Check, "ITEM on|off", 2, 2},
    {"choose", adm::Action::Choose, "ITEM ENTRY", 2, 2},
    {"type", adm::Action::Type, "ITEM TEXT", 2, 2},
    {"commit", adm::Action::Commit, "ITEM", 1, 1},
    {"list-click", adm::Action::ListClick, "ITEM INDEX|none [shift] [ctrl]", 2, 4},
    {"enter", adm::Action::Enter, "", 0, 0},
    {"escape", adm::Action::Escape, "", 0, 0},
    {"close", adm::Action::Close, "", 0, 0},
    {"snapshot", adm::Action::Snapshot, "FILE.png", 1, 1},
};

const Verb* actionVerb(const std::string& word) {
  for (const Verb& verb : kActionVerbs) {
    if (word == verb.name) return &verb;
  }
  return nullptr;
}

// Builds the action from a line whose first word is an action verb.
bool actionOf(const Verb& verb, const std::vector<Word>& words, adm::Action* action, std::string* error) {
  // Both callers pass a non-empty word list, so this cannot wrap. Example: `check Bold on` has
  // count 2.
  const size_t count = words.size() - 1;
  if (count < verb.least || count > verb.most) {
    *error = std::string(verb.name) + (verb.usage[0] ? " takes " : " takes nothing more") + verb.usage;
    return false;
  }
  adm::Action made{verb.kind};
  // Snapshot's first word is a file name, not an item. Verbs with no words leave the item as made.
  if (count >= 1 && verb.kind != adm::Action::Snapshot) made.item = itemOf(words[1]);
  switch (verb.kind) {
    case adm::Action::Check:
      // words[2] exists here, because check, choose, type and list-click all need at least two
      // words.
      if (words[2].text != "on" && words[2].text != "off") {
        *error = "check takes on or off after the item, not \"" + words[2].text + "\"";
        return false;
      }
      made.on = words[2].text == "on";
      break;
    case adm::Action::Choose:
      // An unquoted integer chooses by index; any other word, a quoted number included, chooses by
      // entry text.
      if (std::optional<int32_t> index = integerOf(words[2])) {
        made.index = *index;
      } else {
        made.byText = true;
        made.text = words[2].text;
      }
      break;
    case adm::Action::Type: made.text = words[2].text; break;
    case adm::Action::ListClick: {
      std::optional<int32_t> index = integerOf(words[2]);
      // Example: `list-click Fonts 2 shift ctrl` gives index 2 with both modifiers set. `none`
      // gives -1, while -1 typed as a number is refused. Repeating a modifier ORs the same bit
      // again.
      if (!words[2].quoted && words[2].text == "none") {
        made.index = -1;
      } else if (index && *index >= 0) {
        made.index = *index;
      } else {
        *error = "list-click takes an entry index from 0, or none, not \"" + words[2].text + "\"";
        return false;
      }
      for (size_t i = 3; i < words.size(); ++i) {
        if (words[i].text == "shift") {
          made.modifiers |= kADMShiftKeyModifier;
        } else if (words[i].text == "ctrl") {
          made.modifiers |= kADMControlKeyModifier;
        } else {
          *error = "list-click takes shift or ctrl after the index, not \"" + words[i].text + "\"";
          return false;
        }
      }
      break;
    }
    case adm::Action::Snapshot: made.text = words[1].text; break;
    default: break;
  }
  *action = std::move(made);
  return true;
}

}  // namespace

int buttonOf(std::string_view word) {
  // The match ignores ASCII case, so OK and Ok both give IDOK. 0 answers any other word, and
  // parseScript treats 0 as an error.
  const std::string lower = asciiLowered(word);
  if (lower == "ok") return IDOK;
  if (lower == "cancel") return IDCANCEL;
  if (lower == "yes") return IDYES;
  if (lower == "no") return IDNO;
  return 0;
}

// This is the inverse of buttonOf, always in lower case; "?" is returned for any other value.
const char* buttonName(int button) {
  switch (button) {
    case IDOK: return "ok";
    case IDCANCEL: return "cancel";
    case IDYES: return "yes";
    case IDNO: return "no";
  }
  return "?";
}

// This reads one line outside a script, so its errors carry no source or line prefix. It allows an
// action without a dialog block.
bool parseActionLine(std::string_view line, adm::Action* action, std::string* error) {
  std::vector<Word> words;
  if (!splitWords(line, &words, error)) return false;
  if (words.empty()) {
    *error = "the line holds no action";
    return false;
  }
  const Verb* verb = actionVerb(words[0].text);
  if (verb == nullptr || words[0].quoted) {
    *error = "unknown action \"" + words[0].text + "\"";
    return false;
  }
  return actionOf(*verb, words, action, error);
}

bool parseScript(std::string_view text, const std::string& source, Script* script, std::string* error) {
  // The script is built locally and moved out only at the end, so on failure *script is left as it
  // was.
  Script parsed;
  bool inDialog = false;
  int number = 0;
  size_t start = 0;
  // Using <= parses text after the last newline. Text ending in '\n' yields one more, empty line,
  // which is skipped. Empty text gives an empty script.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Lines count from 1, blank and comment lines included, so "demo.txt:4" points at the fourth
    // physical line.
    const std::string origin = source + ":" + std::to_string(number);
    auto failLine = [&](const std::string& what) {
      *error = origin + ": " + what;
      return false;
    };

    std::vector<Word> words;
    std::string what;
    if (!splitWords(line, &words, &what)) return failLine(what);
    if (words.empty()) continue;
    const std::string& verb = words[0].text;
    if (words[0].quoted) return failLine("a line starts with a statement word, not a quoted text");
    // A dialog line inside an open block starts a new block without error. Actions go to the
    // newest block, and the text may end with a block still open.
    if (verb == "dialog") {
      if (words.size() != 2) return failLine("dialog takes one name (quote a name with blanks)");
      parsed.dialogs.push_back({words[1].text, {}, origin});
      inDialog = true;
    } else if (verb == "end") {
      if (words.size() != 1) return failLine("end takes nothing more");
      if (!inDialog) return failLine("end without a dialog");
      inDialog = false;
    } else if (verb == "message") {
      if (words.size() < 2 || words.size() > 3) return failLine("message takes ok|yes|no|cancel [TEXT]");
      const int button = buttonOf(words[1].text);
      if (button == 0) return failLine("message takes ok, yes, no or cancel, not \"" + words[1].text + "\"");
      parsed.messages.push_back({button, words.size() == 3 ? words[2].text : "", origin});
    } else if (verb == "file" || verb == "folder") {
      if (words.size() != 2) return failLine(verb + " takes a path or cancel");
      // Only an unquoted cancel cancels; a quoted "cancel" is a path of that name.
      const bool cancel = !words[1].quoted && words[1].text == "cancel";
      if (!cancel && words[1].text.empty()) return failLine(verb + " takes a path or cancel, not an empty path");
      parsed.files.push_back({verb == "folder", cancel, cancel ? "" : words[1].text, origin});
    } else if (const Verb* action = actionVerb(verb)) {
      // Requiring an open block keeps dialogs.back() valid below.
      if (!inDialog) return failLine(verb + " outside a dialog: start the block with dialog NAME");
      // Click is there only to give the action a kind; actionOf replaces it whole on success.
      adm::Action made{adm::Action::Click};
      if (!actionOf(*action, words, &made, &what)) return failLine(what);
      made.origin = origin;
      parsed.dialogs.back().actions.push_back(std::move(made));
    } else {
      return failLine("unknown statement \"" + verb + "\"");
    }
  }
  *script = std::move(parsed);
  return true;
}

std::string answerFolder() { return winstub::toWindowsPath("."); }

std::string fullWindowsPath(const std::string& answer) {
  // The cases are tried in order. Empty gives the current folder. "/x" is a machine path. "C:" and
  // "C:\x" pass through unchanged. "C:x" becomes "C:\x". "\x" takes the current folder's first two
  // characters as its drive. Anything else is relative, with backslashes turned to slashes, e.g.
  // "sub\a.kxw" becomes "sub/a.kxw".
  if (answer.empty()) return answerFolder();
  if (answer[0] == '/') return winstub::toWindowsPath(answer);
  const char letter = asciiLower(answer[0]);
  // The size check guards answer[1], and the letter is lowered first, so "c:" and "C:" both count
  // as drives.
  const bool drive = answer.size() >= 2 && answer[1] == ':' && letter >= 'a' && letter <= 'z';
  if (drive && (answer.size() == 2 || answer[2] == '\\' || answer[2] == '/')) return answer;
  // "C:a.kxw": the machine keeps no current folder per drive; the drive's root.
  if (drive) return answer.substr(0, 2) + "\\" + answer.substr(2);
  // "\a.kxw": the root of the current folder's drive.
  if (answer[0] == '\\') return answerFolder().substr(0, 2) + answer;
  std::string relative = answer;
  for (char& c : relative) c = c == '\\' ? '/' : c;
  return winstub::toWindowsPath(relative);
}

}  // namespace hostapp::user
