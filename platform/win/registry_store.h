// The keys and values of HKEY_CURRENT_USER and the text of the file that keeps
// them. Keys are found without regard to case and keep the spelling they were
// made with; values keep their type and bytes exactly. The plug-ins keep a
// handful of keys with a few values each, so the whole tree is one ordered map
// and the file is rewritten whole on every change.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/winstub.h"

namespace winstub::registry {

struct Value {
  std::string name;   // first spelling; "" is the key's default value
  DWORD type;         // REG_* as given, any number
  std::string bytes;  // exactly as given, a REG_SZ's NUL included
};

struct Key {
  std::string path;           // first spelling, "A\B\C"; "" is HKEY_CURRENT_USER
  std::vector<Value> values;  // in the order first set
};

// A key path split into its names; nullopt when a name is empty, longer than
// 255 bytes or holds a control character. One trailing backslash is allowed.
std::optional<std::vector<std::string>> splitPath(std::string_view path);

// A path or name folded for lookup.
std::string folded(std::string_view text);

class Store {
 public:
  Store();  // HKEY_CURRENT_USER alone

  // Unreadable lines are skipped; a key's missing parents are made.
  static Store parse(std::string_view text);
  std::string text() const;

  Key* find(std::string_view foldedPath);
  // Makes the missing keys of names below the key at foldedParent (which must
  // exist). Answers the last key's folded path and the folded paths made, in order.
  std::string create(const std::string& foldedParent, const std::vector<std::string>& names,
                     std::vector<std::string>* made);
  void erase(const std::string& foldedPath) { keys_.erase(foldedPath); }

 private:
  std::map<std::string, Key> keys_;  // by folded path; parents sort before children
};

const Value* findValue(const Key& key, std::string_view name);
// Answers the value replaced, nullopt when it is new.
std::optional<Value> setValue(Key& key, std::string_view name, DWORD type, std::string bytes);
// Puts back what setValue replaced.
void restoreValue(Key& key, std::string_view name, std::optional<Value> previous);

}  // namespace winstub::registry
