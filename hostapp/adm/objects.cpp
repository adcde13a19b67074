// The small behaviour of the dialog manager's objects: where a list's entries
// sit and how it scrolls to keep one in view, how items and dialogs name
// themselves in messages, and texts without their mnemonic marks.
#include "hostapp/adm/objects.h"

#include <algorithm>

#include "hostapp/ascii_case.h"
#include "platform/sdk/resources.h"

namespace hostapp::adm {
namespace {

constexpr int32_t kListBorder = 2;  // pixels of a list box's sunken frame

}  // namespace

int32_t List::indexOf(const Entry* entry) const {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].get() == entry) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t List::rowsShown() const {
  if (item == nullptr || item->kind != kADMListBox) return 0;
  return std::max(0, (item->height() - 2 * kListBorder) / entryHeight);
}

ADMRect List::entryBounds(const Entry& entry) const {
  const int32_t index = indexOf(&entry);
  const int32_t row = index - firstShown;
  if (index < 0 || row < 0 || row >= rowsShown()) return {0, 0, 0, 0};
  const int32_t top = kListBorder + row * entryHeight;
  return {kListBorder, top, item->width() - kListBorder, top + entryHeight};
}

void List::scrollTo(int32_t index) {
  const int32_t rows = std::max(1, rowsShown());
  if (index >= 0 && index < firstShown) firstShown = index;
  if (index >= firstShown + rows) firstShown = index - rows + 1;
  const int32_t lastStart = std::max(0, static_cast<int32_t>(entries.size()) - rows);
  firstShown = std::clamp(firstShown, 0, lastStart);
}

bool Item::readOnly() const { return (flags & kItemReadOnly) != 0; }

std::string Item::describe() const {
  std::string text = "item " + std::to_string(id);
  if (!this->text.empty()) text += " \"" + this->text + "\"";
  return text;
}

Item* Dialog::itemById(int32_t id) const {
  for (const auto& item : items) {
    if (item->id == id) return item.get();
  }
  return nullptr;
}

std::string Dialog::describe() const { return "dialog \"" + name + "\""; }

std::string withoutMnemonic(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // '&' marks the next character, which stays ("&&" leaves one '&').
    if (text[i] == '&') {
      if (i + 1 < text.size()) plain += text[++i];
      continue;
    }
    plain += text[i];
  }
  return plain;
}

bool namesText(const std::string& text, const std::string& name) {
  if (text == name) return true;
  const std::string a = withoutMnemonic(text), b = withoutMnemonic(name);
  return sameIgnoringCase(a, b);
}

}  // namespace hostapp::adm
