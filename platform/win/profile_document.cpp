// Parsing, lookup and editing of a private-profile file's lines. A line is a
// section header ("[name]", blanks trimmed), a key ("key=value"), or anything
// else (blank, "; comment", text without '='), which is kept and never read.
// New lines end in "\r\n" as Windows programs expect; existing lines keep the
// ending they had.
#include "platform/win/profile_document.h"

namespace winstub::profile {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool isBlankLine(const Line& line) { return trimmed(line.text).empty(); }

// Sets kind, nameAt, nameLength and valueAt from the text alone, so it must run again whenever
// text changes. Offsets are into the untrimmed text. Example: "  [ Net ] x" trims to "[ Net ] x",
// where close is 6; the inner " Net " trims to "Net", which sits at offset 4 of the whole line.
void classify(Line& line) {
  line.kind = Kind::Other;
  std::string_view whole(line.text);
  auto setName = [&](std::string_view name, Kind kind) {
    line.kind = kind;
    // The subtraction works because every name view comes from trimmed() and so points into whole.
    line.nameAt = static_cast<size_t>(name.data() - whole.data());
    line.nameLength = name.size();
  };
  std::string_view text = trimmed(whole);
  // A ';' starts a comment only as the first non-blank character. "a=1 ;x" is a key whose value
  // includes ";x".
  if (text.empty() || text[0] == ';') return;
  // A line starting with '[' is always a header, even if it holds '=' or lacks ']'. Without ']'
  // the name runs to the end of the trimmed line.
  if (text[0] == '[') {
    size_t close = text.find(']');
    setName(trimmed(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)),
            Kind::Section);
    return;
  }
  // The '=' is searched for in the untrimmed text so that valueAt is an offset into it. The first
  // '=' splits the line, so "a=b=c" has key "a" and value "b=c".
  size_t equals = whole.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view key = trimmed(whole.substr(0, equals));
  // A line such as "=x" has no key, so it stays Other and is never indexed or found.
  if (key.empty()) return;
  setName(key, Kind::Key);
  line.valueAt = equals + 1;
}

// Builds lines for edits; the ending stays at the default CrLf.
Line makeLine(std::string text) {
  Line line;
  line.text = std::move(text);
  classify(line);
  return line;
}

void indexKeys(Section& section) {
  section.keys.clear();
  for (size_t i = 1; i < section.lines.size(); ++i)
    if (section.lines[i].kind == Kind::Key) section.keys.emplace(section.lines[i].name(), i);
}

bool isFirstOfItsName(const Section& section, size_t line) {
  // True when the line is a key and the index points at it, that is, when it is not a later
  // duplicate. The lookup cannot miss, because indexKeys entered every key name.
  return section.lines[line].kind == Kind::Key && section.keys.find(section.lines[line].name())->second == line;
}

}  // namespace

Document Document::parse(std::string_view content) {
  Document document;
  // The mark is recognised only at the very start. It goes to prefix_ and text() writes it back
  // first.
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    document.prefix_ = kByteOrderMark;
    content.remove_prefix(kByteOrderMark.size());
  }
  while (!content.empty()) {
    Line line;
    // The content is split on '\n' only; "\r\n" is recognised by the '\r' left at the end of the
    // line. A last piece with no '\n' keeps any '\r' in its text, so text() gives it back
    // unchanged.
    size_t newline = content.find('\n');
    if (newline == std::string_view::npos) {
      line.text = content;
      line.ending = Ending::None;
      content = {};
    } else {
      line.text = content.substr(0, newline);
      line.ending = Ending::Lf;
      content.remove_prefix(newline + 1);
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.ending = Ending::CrLf;
      }
    }
    classify(line);
    // A header opens its section before it is pushed, so it lands as lines[0]. Lines above the
    // first header go to preamble_.
    if (line.kind == Kind::Section) document.sections_.emplace_back();
    (document.sections_.empty() ? document.preamble_ : document.sections_.back().lines).push_back(std::move(line));
  }
  for (Section& section : document.sections_) indexKeys(section);
  document.indexSections();
  return document;
}

std::string Document::text() const {
  size_t size = prefix_.size();
  auto measure = [&](const std::vector<Line>& lines) {
    // Two bytes per line cover the longest ending, so the appends below never outgrow the reserved
    // size.
    for (const Line& line : lines) size += line.text.size() + 2;
  };
  measure(preamble_);
  for (const Section& section : sections_) measure(section.lines);
  std::string text;
  text.reserve(size);
  text += prefix_;
  auto append = [&](const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      text += line.text;
      if (line.ending == Ending::CrLf) text += '\r';
      if (line.ending != Ending::None) text += '\n';
    }
  };
  append(preamble_);
  for (const Section& section : sections_) append(section.lines);
  return text;
}

void Document::indexSections() {
  sectionIndex_.clear();
  // emplace keeps the first section of each name, which is the one find, value and keyNames use.
  for (size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(sections_[i].lines[0].name(), i);
}

const Section* Document::find(std::string_view section) const {
  auto found = sectionIndex_.find(section);
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

Section* Document::find(std::string_view section) {
  return const_cast<Section*>(static_cast<const Document*>(this)->find(section));
}

Line* Document::lastLine() {
  // A section always holds its header, so back() exists. The result is null only for an empty
  // document.
  if (!sections_.empty()) return &sections_.back().lines.back();
  return preamble_.empty() ? nullptr : &preamble_.back();
}

std::optional<std::string_view> Document::value(std::string_view section, std::string_view key) const {
  const Section* holder = find(section);
  if (!holder) return std::nullopt;
  auto found = holder->keys.find(key);
  if (found == holder->keys.end()) return std::nullopt;
  const Line& line = holder->lines[found->second];
  // Example: " key = 'a b' " yields a b. A lone quote character is kept, because removal needs two
  // characters.
  std::string_view value = trimmed(std::string_view(line.text).substr(line.valueAt));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

std::string Document::sectionNames() const {
  std::string names;
  for (size_t i = 0; i < sections_.size(); ++i) {
    std::string_view name = sections_[i].lines[0].name();
    // Only the section the index points at is listed, so "[A]" followed by "[a]" gives one name,
    // spelled as the first.
    if (sectionIndex_.find(name)->second == i) (names += name) += '\0';
  }
  return names;
}

std::string Document::keyNames(std::string_view section) const {
  std::string names;
  if (const Section* holder = find(section))
    for (size_t i = 1; i < holder->lines.size(); ++i)
      if (isFirstOfItsName(*holder, i)) (names += holder->lines[i].name()) += '\0';
  return names;
}

bool Document::holds(std::string_view section, std::string_view key, std::string_view value) const {
  const Section* holder = find(section);
  auto found = holder ? holder->keys.find(key) : FoldedIndex::const_iterator();
  if (!holder || found == holder->keys.end()) return false;
  std::string_view text = holder->lines[found->second].text;
  // The comparison is byte for byte, including the key's case and any blanks. "Key=1" does not
  // hold ("key", "1"), so setValue would rewrite that line.
  return text.size() == key.size() + 1 + value.size() && text.starts_with(key) && text[key.size()] == '=' &&
         text.ends_with(value);
}

bool Document::setValue(std::string_view section, std::string_view key, std::string_view value,
                        std::string* appended) {
  std::string ignored;
  std::string& tail = appended ? *appended : ignored;
  tail.clear();
  std::string text;
  ((text += key) += '=') += value;
  // A line that had no ending gets one before anything follows it: at the end
  // of the text that is an append too.
  auto endLine = [&](Line& line, bool atEnd) {
    if (line.ending != Ending::None) return;
    line.ending = Ending::CrLf;
    if (atEnd) tail += "\r\n";
  };
  if (Section* holder = find(section)) {
    auto existing = holder->keys.find(key);
    if (existing != holder->keys.end()) {
      Line& line = holder->lines[existing->second];
      // The first line of the key is rewritten in place and keeps its ending; later duplicates
      // stay as they are.
      if (line.text == text) return false;
      line.text = std::move(text);
      classify(line);
      tail.clear();
      return true;
    }
    // After the section's last line of content, before the blank lines that
    // set it apart from the next one; only blank lines move, so no key does.
    auto& lines = holder->lines;
    // Example: lines "[s]", "a=1", "", "" give at 2, so the new key goes between "a=1" and the
    // blanks.
    size_t at = lines.size();
    while (at > 1 && isBlankLine(lines[at - 1])) --at;
    // The new bytes are a pure append only when nothing follows the insert point: this is the last
    // section and it has no trailing blanks.
    bool atEnd = holder == &sections_.back() && at == lines.size();
    // lines[at - 1] exists because at stops at 1, the header at worst.
    endLine(lines[at - 1], atEnd);
    if (atEnd) (tail += text) += "\r\n";
    else tail.clear();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), makeLine(std::move(text)));
    holder->keys.emplace(key, at);
    return true;
  }
  // A new section goes at the end, after one blank line unless the last line is already blank.
  // Example: "[a]\r\nx=1" with no final ending plus b/y=2 appends "\r\n" to end x=1, "\r\n" for
  // the blank line, then "[b]\r\ny=2\r\n".
  if (Line* last = lastLine()) {
    endLine(*last, true);
    if (!isBlankLine(*last)) {
      (sections_.empty() ? preamble_ : sections_.back().lines).push_back(makeLine(""));
      tail += "\r\n";
    }
  }
  std::string header;
  ((header += '[') += section) += ']';
  ((tail += header) += "\r\n") += text;
  tail += "\r\n";
  Section& added = sections_.emplace_back();
  added.lines.push_back(makeLine(std::move(header)));
  added.lines.push_back(makeLine(std::move(text)));
  indexKeys(added);
  // find missed this name, and appending leaves the positions of the other sections as they were,
  // so one emplace stands in for a full indexSections.
  sectionIndex_.emplace(added.lines[0].name(), sections_.size() - 1);
  return true;
}

bool Document::deleteKey(std::string_view section, std::string_view key) {
  Section* holder = find(section);
  if (!holder || !holder->keys.count(key)) return false;
  // Every copy in the section goes, or the next one would take its place.
  std::erase_if(holder->lines, [&](const Line& line) {
    return line.kind == Kind::Key && internal::equalNoCase(line.name(), key);
  });
  // Erasing shifts line positions, so the section's key index is rebuilt.
  indexKeys(*holder);
  return true;
}

bool Document::deleteSection(std::string_view section) {
  if (!find(section)) return false;
  // Every copy of the section goes, or the next one would take its place.
  std::erase_if(sections_, [&](const Section& each) { return internal::equalNoCase(each.lines[0].name(), section); });
  // Positions of later sections shift, so the whole section index is rebuilt.
  indexSections();
  return true;
}

}  // namespace winstub::profile
