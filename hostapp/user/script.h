// The user's script: the actions to take in each dialog, by the dialog's ADM
// name, and the answers for message boxes and for file and folder dialogs, as
// parsed from the line-based script file of `orvanta --script FILE` (grammar
// in SCRIPT.md). Scripts are small: tens of lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostapp/adm/action.h"

namespace hostapp::user {

// The actions for one opening of the dialog named `name`.
struct DialogScript {
  std::string name;                  // ADM name, e.g. "MIROLANT ZRV318 IDD_PLOT_REALLY"
  std::vector<adm::Action> actions;  // in order
  std::string origin;                // "FILE:LINE" of its `dialog` line
};

struct MessageAnswer {
  int button;             // IDOK, IDCANCEL, IDYES or IDNO
  std::string fragment;   // the box's text must hold it; "" takes any box
  std::string origin;
};

struct FileAnswer {
  bool folder;            // for a folder dialog; else for an open- or save-file dialog
  bool cancel;            // the user cancels
  std::string path;       // as written: a Windows or Linux path, full or relative (see fullWindowsPath)
  std::string origin;
};

struct Script {
  std::vector<DialogScript> dialogs;
  std::vector<MessageAnswer> messages;  // consumed in order by the boxes as they come
  std::vector<FileAnswer> files;        // consumed in order by the file and folder dialogs
};

// Parses a whole script; false with *error = "SOURCE:LINE: what is wrong" at
// the first bad line (nothing of the script is kept then).
bool parseScript(std::string_view text, const std::string& source, Script* script, std::string* error);
// One action line as the terminal reads it ("click 1"); false with *error.
bool parseActionLine(std::string_view line, adm::Action* action, std::string* error);
// "ok", "yes", "no", "cancel" (in any case) to IDOK, IDYES, IDNO, IDCANCEL; 0 for other words.
int buttonOf(std::string_view word);
const char* buttonName(int button);  // "yes" for IDYES; "?" for others

// The folder in which a file or folder dialog takes an answer that does not
// name its own ("a.kxw", "saved\a.kxw", "../a.kxw"): the current folder of
// the shell that runs the program, as a person at a terminal expects, by its
// Windows name ("Z:\home\me").
std::string answerFolder();
// An answer as the dialog hands it to the plug-in: a full Windows path, as a
// real file dialog always gives. A Linux path ("/home/me/a.kxw") becomes its
// Windows name, a path from a drive's root stays as written, and any other
// is taken in answerFolder().
std::string fullWindowsPath(const std::string& answer);

}  // namespace hostapp::user
