// The registry file: one "[path]" line per key ("[]" for HKEY_CURRENT_USER
// itself), then one line per value: `"name"=` or `@=` for the default value,
// then `dword:0000002a` for a 4-byte REG_DWORD, `sz:"text"` for a REG_SZ ending
// in its only NUL, and `hex(type):01,02` for anything else. Names and texts
// escape '\', '"' and control bytes as \\, \" and \xHH. A last line without
// its line end is ignored: it may have been cut. Do not change: stored in files.
#include "platform/win/registry_store.h"

#include <cstdio>

#include "platform/win/internal.h"

namespace winstub::registry {
namespace {

// Applied to each name in splitPath; a longer name makes the whole path invalid.
constexpr size_t kMaxKeyName = 255;  // bytes, as the system allows
// text() writes this first, and parse skips it as a ';' line.
constexpr char kHeading[] = "; HKEY_CURRENT_USER of the stand-in machine, rewritten whole on every change\n";

// Bytes below 0x20 and DEL. They are escaped in quoted text and refused in key names.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// Example: a"b becomes "a\"b", and a tab becomes \x09. The five-byte buffer holds the
// four-character escape and its NUL.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (isControl(c)) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Returns -1 for anything that is not a hex digit, and every caller treats that as a parse
// failure.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = internal::foldCase(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Reads a quoted text at the start of line and moves past it.
std::optional<std::string> unquote(std::string_view& line) {
  if (line.empty() || line[0] != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      line.remove_prefix(i + 1);
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end, like text with no closing quote, makes the whole text
    // unreadable.
    if (++i == line.size()) return std::nullopt;
    if (line[i] == 'x') {
      int high = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
      int low = i + 2 < line.size() ? hexDigit(line[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += line[i];
    }
  }
  return std::nullopt;
}

std::string valueText(const Value& value) {
  const std::string& bytes = value.bytes;
  if (value.type == REG_DWORD && bytes.size() == 4) {
    DWORD number = 0;
    // The bytes are little-endian: 2a 00 00 00 give 0x2a, written as "dword:0000002a".
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(bytes[i]);
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", number);
    return text;
  }
  // Text form is used only when the one NUL is the last byte. "ab\0c\0", or bytes with no NUL,
  // fall back to hex so that no byte is lost.
  if (value.type == REG_SZ && !bytes.empty() && bytes.find('\0') == bytes.size() - 1)
    return "sz:" + quoted(std::string_view(bytes).substr(0, bytes.size() - 1));
  std::string out = "hex(" + std::to_string(value.type) + "):";
  for (size_t i = 0; i < bytes.size(); ++i) {
    char pair[4];
    // Two digits per byte with commas between them. Empty bytes give "hex(n):" with nothing after
    // it.
    std::snprintf(pair, sizeof pair, i ? ",%02x" : "%02x", static_cast<unsigned char>(bytes[i]));
    out += pair;
  }
  return out;
}

std::optional<Value> parseValue(std::string_view line) {
  Value value;
  // "@" and a quoted empty name both give the empty name, which is the default value.
  if (!line.empty() && line[0] == '@') {
    line.remove_prefix(1);
  } else if (auto name = unquote(line)) {
    value.name = std::move(*name);
  } else {
    return std::nullopt;
  }
  if (line.empty() || line[0] != '=') return std::nullopt;
  line.remove_prefix(1);
  // Exactly eight digits must follow the prefix (14 characters in all), so the number fits a
  // DWORD. It is stored as four little-endian bytes, matching valueText.
  if (line.substr(0, 6) == "dword:" && line.size() == 14) {
    DWORD number = 0;
    for (char c : line.substr(6)) {
      int digit = hexDigit(c);
      if (digit < 0) return std::nullopt;
      number = number << 4 | static_cast<DWORD>(digit);
    }
    value.type = REG_DWORD;
    for (int i = 0; i < 4; ++i) value.bytes += static_cast<char>(number >> (8 * i) & 0xFF);
    return value;
  }
  if (line.substr(0, 3) == "sz:") {
    line.remove_prefix(3);
    auto text = unquote(line);
    // Nothing may follow the closing quote. An escaped NUL is refused because the stored form
    // holds exactly one NUL, which is added back below.
    if (!text || !line.empty() || text->find('\0') != std::string::npos) return std::nullopt;
    value.type = REG_SZ;
    value.bytes = std::move(*text) + '\0';
    return value;
  }
  if (line.substr(0, 4) != "hex(") return std::nullopt;
  size_t close = line.find("):");
  // close == 4 means the type is empty, as in "hex():".
  if (close == std::string_view::npos || close == 4) return std::nullopt;
  uint64_t type = 0;
  for (char c : line.substr(4, close - 4)) {
    if (c < '0' || c > '9') return std::nullopt;
    type = type * 10 + static_cast<unsigned>(c - '0');
    // The check runs after each digit, so the 64-bit total never overflows before it is refused.
    if (type > UINT32_MAX) return std::nullopt;
  }
  value.type = static_cast<DWORD>(type);
  std::string_view pairs = line.substr(close + 2);
  // Bytes come in steps of three characters, "hh,". The third character must be a comma, and a
  // comma as the last character is refused: "01,02" gives two bytes, "01," and "0" fail, and ""
  // gives none.
  for (size_t i = 0; i < pairs.size(); i += 3) {
    int high = hexDigit(pairs[i]);
    int low = i + 1 < pairs.size() ? hexDigit(pairs[i + 1]) : -1;
    if (high < 0 || low < 0 || (i + 2 < pairs.size() && pairs[i + 2] != ',') || i + 2 == pairs.size() - 1)
      return std::nullopt;
    value.bytes += static_cast<char>(high * 16 + low);
  }
  return value;
}

}  // namespace

std::optional<std::vector<std::string>> splitPath(std::string_view path) {
  std::vector<std::string> names;
  // One trailing backslash is dropped, so "a\b\" gives a and b. An empty path gives the root. A
  // leading or doubled backslash leaves an empty name, and the path fails.
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  if (path.empty()) return names;
  size_t start = 0;
  while (true) {
    size_t end = path.find('\\', start);
    std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (name.empty() || name.size() > kMaxKeyName) return std::nullopt;
    for (char c : name)
      if (isControl(c)) return std::nullopt;
    names.emplace_back(name);
    if (end == std::string_view::npos) return names;
    start = end + 1;
  }
}

std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = internal::foldCase(c);
  return out;
}

// The root key "" always exists, and create needs it as the parent of a first-level key.
Store::Store() { keys_.emplace("", Key{}); }

Store Store::parse(std::string_view text) {
  Store store;
  Key* current = nullptr;  // null after a heading that cannot be read: its values are skipped
  // Only lines that end in '\n' are read; an unterminated last piece stays in text and is dropped.
  for (size_t newline; (newline = text.find('\n')) != std::string_view::npos;) {
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      current = nullptr;
      // A header not ending in ']', or with a path splitPath refuses, leaves current null, so the
      // values under it are skipped.
      if (line.back() != ']') continue;
      auto names = splitPath(line.substr(1, line.size() - 2));
      if (!names) continue;
      // create also makes any missing parents, so "[a\b]" alone yields a and a\b. "[]" gives the
      // root.
      current = store.find(store.create("", *names, nullptr));
      continue;
    }
    // Values before any header are skipped. A repeated name replaces the earlier value.
    auto value = current ? parseValue(line) : std::nullopt;
    if (value) setValue(*current, value->name, value->type, std::move(value->bytes));
  }
  return store;
}

std::string Store::text() const {
  std::string out = kHeading;
  for (const auto& [path, key] : keys_) {
    // Each key gets a blank line and its header in its stored spelling. Values follow in their
    // stored order, so parse rebuilds the same order.
    out += "\n[" + key.path + "]\n";
    for (const Value& value : key.values)
      out += (value.name.empty() ? std::string("@") : quoted(value.name)) + "=" + valueText(value) + "\n";
  }
  return out;
}

Key* Store::find(std::string_view foldedPath) {
  // The path must already be folded; the lookup is exact on the folded form.
  auto found = keys_.find(std::string(foldedPath));
  return found == keys_.end() ? nullptr : &found->second;
}

std::string Store::create(const std::string& foldedParent, const std::vector<std::string>& names,
                          std::vector<std::string>* made) {
  // Returns the folded path of the last name. foldedParent must already be a key, because keys_.at
  // looks up each parent. A new key's spelling is its parent's stored spelling plus the name as
  // given; existing keys keep their own spelling.
  std::string path = foldedParent;
  for (const std::string& name : names) {
    std::string parentPath = path;
    path += (path.empty() ? "" : "\\") + folded(name);
    if (keys_.count(path)) continue;
    const std::string& parentSpelling = keys_.at(parentPath).path;
    keys_.emplace(path, Key{parentSpelling + (parentSpelling.empty() ? "" : "\\") + name, {}});
    // Paths are recorded folded, parents first, so erasing them in reverse removes children before
    // their parents.
    if (made) made->push_back(path);
  }
  return path;
}

const Value* findValue(const Key& key, std::string_view name) {
  // A linear scan that returns the first value whose name matches without regard to case.
  for (const Value& value : key.values)
    if (internal::equalNoCase(value.name, name)) return &value;
  return nullptr;
}

// Returns a copy of the replaced value, or nullopt when the value was appended. restoreValue takes
// this result to undo the change.
std::optional<Value> setValue(Key& key, std::string_view name, DWORD type, std::string bytes) {
  for (Value& value : key.values) {
    if (!internal::equalNoCase(value.name, name)) continue;
    Value previous = value;
    value.type = type;
    value.bytes = std::move(bytes);
    return previous;
  }
  key.values.push_back(Value{std::string(name), type, std::move(bytes)});
  return std::nullopt;
}

void restoreValue(Key& key, std::string_view name, std::optional<Value> previous) {
  for (auto value = key.values.begin(); value != key.values.end(); ++value) {
    if (!internal::equalNoCase(value->name, name)) continue;
    // nullopt means the value was new, so it is erased. Otherwise the old type and bytes come
    // back, and the name keeps its spelling.
    if (previous)
      *value = std::move(*previous);
    else
      key.values.erase(value);
    return;
  }
}

}  // namespace winstub::registry
