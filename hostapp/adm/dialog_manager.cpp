// The dialog manager's life cycle of dialogs: building one from its resource,
// the modal loop, ending and unwinding it, closing it; notifications; the
// handle tables; errors; lists' entries; icons; the standard file dialogs.
// Painting is in painting.cpp, the user's actions in user_actions.cpp.
#include "hostapp/adm/dialog_manager.h"

#include <algorithm>

#include "hostapp/adm/render.h"
#include "hostapp/host.h"
#include "platform/sdk/adm_notifier.h"
#include "platform/sdk/resources.h"
#include "platform/sdk/sp_suites.h"

namespace hostapp::adm {
namespace {

// Looks a reference up by its pointer value, since every reference handed out is a handle number
// from newHandle cast to a pointer. A null reference, or one whose object has been erased from the
// map, gives null rather than an object.
template <class T>
T* findIn(const std::unordered_map<uintptr_t, T*>& map, const void* ref) {
  if (ref == nullptr) return nullptr;
  auto it = map.find(reinterpret_cast<uintptr_t>(ref));
  return it == map.end() ? nullptr : it->second;
}

// Runs `done` when the scope is left, also by an exception from plug-in code.
template <class F>
class Finally {
 public:
  // Holds the cleanup by value. Copying is deleted so that `done` runs exactly once, from the one
  // destructor.
  explicit Finally(F done) : done_(std::move(done)) {}
  // Runs both on a normal return and while an exception from a plug-in's procedure unwinds the
  // stack.
  ~Finally() { done_(); }
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;

 private:
  F done_;
};

}  // namespace

// The host reaches this manager through setDialogManager until the destructor below detaches it.
DialogManager::DialogManager(Host& host) : host_(host) { host_.setDialogManager(this); }

DialogManager::~DialogManager() {
  // Detaches only if the host still points here, so a manager that has since replaced this one
  // stays attached.
  if (host_.dialogManager() == this) host_.setDialogManager(nullptr);
}

// ---- References -----------------------------------------------------------------

Dialog* DialogManager::dialog(ADMDialogRef ref) const { return findIn(dialogs_, ref); }
Item* DialogManager::item(ADMItemRef ref) const { return findIn(items_, ref); }
List* DialogManager::list(ADMListRef ref) const { return findIn(lists_, ref); }
Entry* DialogManager::entry(ADMEntryRef ref) const { return findIn(entries_, ref); }
Notifier* DialogManager::notifier(ADMNotifierRef ref) const { return findIn(notifiers_, ref); }
Drawer* DialogManager::drawer(ADMDrawerRef ref) const { return findIn(drawers_, ref); }
Tracker* DialogManager::tracker(ADMTrackerRef ref) const { return findIn(trackers_, ref); }

// Icons are owned by icons_ through unique_ptr, so findIn, which expects raw pointers, cannot be
// used here. Key 0 is never handed out because handles start above 0x10000, and a null reference
// returns null anyway.
Icon* DialogManager::icon(ADMIconRef ref) const {
  auto it = icons_.find(reinterpret_cast<uintptr_t>(ref));
  return ref == nullptr || it == icons_.end() ? nullptr : it->second.get();
}

// ---- Resources ------------------------------------------------------------------

std::shared_ptr<const ResourceSet> DialogManager::resources(PluginRecord& plugin, std::string* error) {
  // The cache is keyed by the plug-in record's address. Only successful copies are stored, so
  // after a failure the next call tries again.
  auto cached = resources_.find(&plugin);
  if (cached != resources_.end()) return cached->second;
  if (!plugin.loaded()) {
    *error = "the plug-in is not loaded";
    return nullptr;
  }
  // If the library lacks the symbol, proc is null and the call ends with "no resources".
  auto proc = reinterpret_cast<PluginResourcesProc>(plugin.library->symbol(kPluginResourcesSymbol));
  const PluginResources* table = proc ? proc() : nullptr;
  if (table == nullptr) {
    *error = "no resources";
    return nullptr;
  }
  // copyResources may fail and fill *error; only a non-null set is cached.
  std::shared_ptr<const ResourceSet> set = copyResources(*table, error);
  if (set) resources_[&plugin] = set;
  return set;
}

// ---- Building and closing --------------------------------------------------------

std::unique_ptr<Dialog> DialogManager::build(PluginRecord& plugin, std::shared_ptr<const ResourceSet> resources,
                                             const DialogSpec& spec, const char* name, int32_t options,
                                             ADMUserData userData) {
  auto dialog = std::make_unique<Dialog>();
  dialog->handle = newHandle();
  dialog->plugin = &plugin;
  dialog->resources = std::move(resources);
  dialog->name = name;
  dialog->title = spec.title;
  dialog->resourceId = spec.id;
  dialog->options = options;
  dialog->width = spec.width;
  dialog->height = spec.height;
  // Centres the dialog on the fixed screen. For example, a width of 400 gives left (1280 - 400) /
  // 2 = 440 and a screen rectangle from 440 to 840. A dialog wider than the screen gets a negative
  // left.
  const int32_t left = (kScreenWidth - spec.width) / 2;
  const int32_t top = (kScreenHeight - spec.height) / 2;
  dialog->screen = {left, top, left + spec.width, top + spec.height};
  dialog->userData = userData;
  // build runs before modal pushes the dialog, so the outermost dialog has depth 1.
  dialog->depth = static_cast<int>(stack_.size()) + 1;
  // The window's parent is the top open dialog's window, or none for the first dialog.
  dialog->window = winstub::createWindow(stack_.empty() ? nullptr : stack_.back()->window, dialog->name);
  dialogs_[dialog->handle] = dialog.get();

  for (const ItemSpec& itemSpec : spec.items) {
    auto item = std::make_unique<Item>();
    item->handle = newHandle();
    item->dialog = dialog.get();
    item->id = itemSpec.id;
    item->kind = itemSpec.kind;
    // The item's position in resource order, counted from 0.
    item->order = static_cast<int32_t>(dialog->items.size());
    item->bounds = itemSpec.bounds;
    item->text = itemSpec.text;
    item->flags = itemSpec.flags;
    item->style = itemSpec.style;
    item->pictureId = itemSpec.pictureId;
    item->visible = (itemSpec.flags & kItemHidden) == 0;
    item->enabled = (itemSpec.flags & kItemDisabled) == 0;
    item->checked = (itemSpec.flags & kItemChecked) != 0;
    item->numeric = itemSpec.kind == kADMSpinEdit;
    // The settled text starts as the resource text, so commitEdit restores it when the typed text
    // does not parse.
    item->settledText = item->text;
    item->window = winstub::createWindow(dialog->window, dialog->name + " item " + std::to_string(itemSpec.id));
    items_[item->handle] = item.get();
    // Only popups and list boxes get a List, with its own handle in lists_.
    if (itemSpec.kind == kADMPopupList || itemSpec.kind == kADMListBox) {
      item->list = std::make_unique<List>();
      item->list->handle = newHandle();
      item->list->item = item.get();
      lists_[item->list->handle] = item->list.get();
    }
    dialog->items.push_back(std::move(item));
    // The item has already been moved into the dialog, so it is reached through back(). Its list
    // is filled with the menu resource's entries.
    if (itemSpec.menuId != 0 && dialog->items.back()->list) setMenu(*dialog->items.back()->list, itemSpec.menuId);
  }

  // There is no break, so the last item flagged default wins. With flagged items 3 and 5, the
  // default is 5.
  for (const auto& item : dialog->items) {
    if (item->flags & kItemDefault) dialog->defaultItemId = item->id;
  }
  // Without a flagged item, the OK item becomes the default only if it is a push button.
  if (dialog->defaultItemId == 0) {
    const Item* ok = dialog->itemById(kADMOKItemID);
    if (ok != nullptr && ok->kind == kADMPushButton) dialog->defaultItemId = kADMOKItemID;
  }
  // If the Cancel number is not a push button, the first push button reading "Cancel" without its
  // marks (for example "&Cancel") is used. With neither, cancelItemId stays 0.
  const Item* cancel = dialog->itemById(kADMCancelItemID);
  if (cancel != nullptr && cancel->kind == kADMPushButton) {
    dialog->cancelItemId = kADMCancelItemID;
  } else {
    for (const auto& item : dialog->items) {
      if (item->kind == kADMPushButton && withoutMnemonic(item->text) == "Cancel") {
        dialog->cancelItemId = item->id;
        break;
      }
    }
  }
  // The caller owns the dialog. Its items, lists and handle stay registered in the maps, so the
  // caller must erase them before the dialog is freed.
  return dialog;
}

// Runs the dialog's destroy proc first, then each item's destroy proc in order. Nothing is
// unregistered here; modal's cleanup does that afterwards.
void DialogManager::close(Dialog& dialog) {
  // The procs may still use the dialog and its items; only then do they go.
  if (ADMDialogDestroyProc proc = dialog.destroyProc) proc(dialog.ref());
  for (const auto& item : dialog.items) {
    if (ADMItemDestroyProc proc = item->destroyProc) proc(item->ref());
  }
}

// Removes only the reference. The entry object itself stays owned by its list.
void DialogManager::forgetEntry(Entry& entry) { entries_.erase(entry.handle); }

int32_t DialogManager::modal(PluginRecord& plugin, const char* name, int32_t dialogId, int32_t options,
                             ADMDialogInitProc initProc, ADMUserData userData) {
  const std::string described = std::string("dialog \"") + name + "\"";
  // With 32 dialogs open, the 33rd is refused, an error is recorded, and modal returns -1.
  if (stack_.size() >= static_cast<size_t>(kMaxDialogNesting)) {
    fail(described + ": more than " + std::to_string(kMaxDialogNesting) + " dialogs open at once");
    return -1;
  }
  std::string error;
  std::shared_ptr<const ResourceSet> set = resources(plugin, &error);
  if (!set) {
    fail(described + ": " + plugin.name + "'s dialog resources: " + error);
    return -1;
  }
  auto spec = set->dialogs.find(dialogId);
  if (spec == set->dialogs.end()) {
    fail(described + ": " + plugin.name + " has no dialog resource " + std::to_string(dialogId));
    return -1;
  }

  std::unique_ptr<Dialog> owned = build(plugin, set, spec->second, name, options, userData);
  Dialog& dialog = *owned;
  // The dialog is pushed after build, so its depth was computed from the stack without it.
  stack_.push_back(&dialog);
  // Whatever happens inside the plug-in's procedures, the dialog's references
  // go stale and its windows go when Modal returns.
  Finally forget([&] {
    // `forget` is declared after `owned`, so it runs first, while the dialog and its items still
    // exist to be read. Item windows go before the dialog's window.
    for (const auto& item : dialog.items) {
      if (item->list) {
        for (const auto& entry : item->list->entries) forgetEntry(*entry);
        lists_.erase(item->list->handle);
      }
      items_.erase(item->handle);
      winstub::destroyWindow(item->window);
    }
    dialogs_.erase(dialog.handle);
    winstub::destroyWindow(dialog.window);
    stack_.pop_back();
  });

  if (user_ != nullptr) user_->dialogOpened(dialog);
  // An init proc that fails, or that already ended the dialog, skips painting and the loop. Any
  // result other than kNoErr makes modal return -1.
  const HostErr initResult = initProc ? initProc(dialog.ref()) : kNoErr;
  if (initResult == kNoErr && !dialog.ended) {
    paintDialog(dialog);
    runLoop(dialog);
  }
  // Destroy procs run in every case, including after a failed init proc.
  close(dialog);
  if (user_ != nullptr) user_->dialogClosed(dialog);
  return initResult == kNoErr ? dialog.result : -1;
}

void DialogManager::runLoop(Dialog& dialog) {
  while (!dialog.ended) {
    // Any recorded error counts, including one raised in a nested dialog or left over from before.
    // So once an error exists, every enclosing loop unwinds in turn.
    if (failed()) {
      unwind(dialog);
      break;
    }
    std::string why;
    std::optional<Action> action;
    if (user_ != nullptr) {
      action = user_->nextAction(dialog, &why);
    } else {
      why = "nobody plays the user";
    }
    // The error is recorded, and the next turn sees failed() and unwinds, so the loop still ends.
    if (!action) {
      fail(dialog.describe() + ": " + (why.empty() ? "no script left" : why));
      continue;
    }
    std::string mistake;
    // Because `mistake` is passed, perform reports an impossible action here instead of recording
    // an error itself.
    perform(dialog, *action, &mistake);
    // Nothing changed: the user who can try again is told so; else it is an error.
    if (!mistake.empty() && (user_ == nullptr || !user_->forgive(dialog, *action, mistake)))
      fail(dialog.describe() + ": " + mistake);
    // Only items marked invalid are repainted, and nothing is repainted once the dialog has ended.
    if (!dialog.ended) repaintInvalid(dialog);
  }
}

// The `unwound` flag makes Cancel's notification run only once per dialog. If the notification
// already ended the dialog (default notify on a Cancel push button does), endModal is not called
// again. Otherwise the dialog ends with Cancel's number, or kADMCancelItemID when there is no
// Cancel item.
void DialogManager::unwind(Dialog& dialog) {
  Item* cancel = cancelItem(dialog);
  if (!dialog.unwound) {
    dialog.unwound = true;
    if (cancel != nullptr) notify(*cancel, kADMUserChangedNotifier);
  }
  if (!dialog.ended) endModal(dialog, cancel != nullptr ? cancel->id : kADMCancelItemID, true);
}

void DialogManager::destroy(ADMDialogRef ref) {
  // Every live dialog is a running modal one: it ends when its procedure returns.
  Dialog* d = dialog(ref);
  if (d != nullptr && !d->ended) endModal(*d, -1, true);
}

// Only sets fields: the loop sees `ended` at the top of its next turn, and closing happens in
// modal. A second call overwrites the result.
void DialogManager::endModal(Dialog& dialog, int32_t result, bool cancelling) {
  dialog.ended = true;
  dialog.result = result;
  dialog.cancelling = cancelling;
}

// Item number 0 means none.
Item* DialogManager::defaultItem(Dialog& dialog) const {
  return dialog.defaultItemId != 0 ? dialog.itemById(dialog.defaultItemId) : nullptr;
}

Item* DialogManager::cancelItem(Dialog& dialog) const {
  return dialog.cancelItemId != 0 ? dialog.itemById(dialog.cancelItemId) : nullptr;
}

// ---- Notifications ------------------------------------------------------------------

void DialogManager::notify(Item& item, const std::string& type) {
  // The watch runs before the procedure, so the host can describe what a button starts before the
  // button's work begins.
  if (notifyWatch_) notifyWatch_(item, type);
  // The notifier lives on this frame, so its reference is valid only while the procedure runs. The
  // Finally erases it and pops running_ even if the procedure throws.
  Notifier notifier;
  notifier.handle = newHandle();
  notifier.type = type;
  notifier.item = &item;
  notifiers_[notifier.handle] = &notifier;
  // running_ is what context() and actionContext() read.
  running_.push_back(&item);
  Finally done([&] {
    notifiers_.erase(notifier.handle);
    running_.pop_back();
  });
  if (ADMItemNotifyProc proc = item.notifyProc) {
    proc(item.ref(), refOf<ADMNotifierRef>(notifier.handle));
  } else {
    defaultNotify(item);
  }
}

// Only an OK or Cancel push button ends the dialog, with its own number as the result. Cancel ends
// it as cancelling; every other item does nothing.
void DialogManager::defaultNotify(Item& item) {
  if (item.kind == kADMPushButton && (item.id == kADMOKItemID || item.id == kADMCancelItemID)) {
    endModal(*item.dialog, item.id, item.id == kADMCancelItemID);
  }
}

void DialogManager::setActiveItem(Dialog& dialog, Item* item) { dialog.activeItem = item; }

// ---- Lists ----------------------------------------------------------------------------

Entry* DialogManager::addEntry(List& list, int32_t index, std::string text) {
  // The entry is registered in entries_ before insertion. A negative or too-large index appends:
  // with 3 entries, both -1 and 7 insert at position 3, while 1 inserts before the old second
  // entry.
  auto entry = std::make_unique<Entry>();
  entry->handle = newHandle();
  entry->list = &list;
  entry->text = std::move(text);
  entries_[entry->handle] = entry.get();
  Entry* added = entry.get();
  const auto count = static_cast<int32_t>(list.entries.size());
  const int32_t at = index < 0 || index > count ? count : index;
  list.entries.insert(list.entries.begin() + at, std::move(entry));
  // Marks the list's item invalid so the loop repaints it.
  list.item->invalid = true;
  return added;
}

// The new entry has empty text; the caller sets it afterwards.
Entry* DialogManager::insertEntry(List& list, int32_t index) { return addEntry(list, index, ""); }

void DialogManager::removeEntry(List& list, int32_t index) {
  // An index out of range is ignored, with no error recorded.
  if (index < 0 || index >= static_cast<int32_t>(list.entries.size())) return;
  Entry& entry = *list.entries[static_cast<size_t>(index)];
  if (list.active == &entry) list.active = nullptr;
  // The reference is removed before erase frees the entry. The active entry was cleared above so
  // it cannot point to the freed entry.
  forgetEntry(entry);
  list.entries.erase(list.entries.begin() + index);
  list.scrollToActive();
  list.item->invalid = true;
}

// Old entries, the active entry and the scroll position are cleared even when the new menu is
// missing. Menu number 0, or an unknown one, leaves the list empty.
void DialogManager::setMenu(List& list, int32_t menuId) {
  for (const auto& entry : list.entries) forgetEntry(*entry);
  list.entries.clear();
  list.active = nullptr;
  list.firstShown = 0;
  list.menuId = menuId;
  list.item->invalid = true;
  const auto& menus = list.item->dialog->resources->menus;
  auto menu = menus.find(menuId);
  if (menuId == 0 || menu == menus.end()) return;
  // Entries are appended in the menu resource's order.
  for (const std::string& text : menu->second) addEntry(list, -1, text);
}

// Scrolls the new active entry into view; null clears the selection.
void DialogManager::setActiveEntry(List& list, Entry* entry) {
  list.active = entry;
  list.scrollToActive();
  list.item->invalid = true;
}

// ---- Icons ------------------------------------------------------------------------------

Icon* DialogManager::iconFromResource(PluginRecord& plugin, int32_t iconId) {
  // A resource error is dropped and gives null. Each call makes a new Icon sharing the image,
  // owned by icons_ until destroyIcon.
  std::string error;
  std::shared_ptr<const ResourceSet> set = resources(plugin, &error);
  if (!set) return nullptr;
  auto found = set->icons.find(iconId);
  if (found == set->icons.end()) return nullptr;
  auto icon = std::make_unique<Icon>();
  icon->handle = newHandle();
  icon->image = found->second;
  Icon* made = icon.get();
  icons_[icon->handle] = std::move(icon);
  return made;
}

// Frees the icon; afterwards icon() returns null for its reference.
void DialogManager::destroyIcon(Icon& icon) { icons_.erase(icon.handle); }

// ---- Standard dialogs and sounds --------------------------------------------------------

FileChoice DialogManager::chooseFile(const FileRequest& request) {
  // Indexed by request.kind, whose enumerators Open, Save and Folder are listed in this same
  // order.
  static const char* const kKinds[] = {"open-file", "save-file", "folder"};
  std::string where = context();
  where = (where.empty() ? "" : where + ": ") + kKinds[request.kind] + " dialog \"" + request.title + "\"";
  std::string why;
  std::optional<FileChoice> choice;
  if (user_ != nullptr) choice = user_->chooseFile(request, &why);
  // Returning {} means `chosen` is false, which reads as a cancelled dialog.
  if (!choice) {
    // After an error the dialogs are unwinding: a further unanswered dialog is
    // a consequence, not news.
    if (!failed()) fail(where + ": " + (why.empty() ? "nobody answers" : why));
    return {};
  }
  // The path must leave room for a terminating null in PlatformFileSpec::path. A path exactly one
  // byte shorter than the array is accepted; one of the array's full size is refused.
  if (choice->chosen && choice->path.size() >= sizeof(PlatformFileSpec::path)) {
    fail(where + ": the path " + choice->path + " is longer than " +
         std::to_string(sizeof(PlatformFileSpec::path) - 1) + " bytes");
    return {};
  }
  return *choice;
}

void DialogManager::beep() { host_.alert(Alert::Beep, ""); }

// ---- Errors -------------------------------------------------------------------------------

std::string DialogManager::context() const {
  // Names the innermost item whose procedure runs, else the top dialog, else gives "".
  if (!running_.empty()) return running_.back()->dialog->describe() + ", " + running_.back()->describe();
  if (!stack_.empty()) return stack_.back()->describe();
  return "";
}

// Walks from the innermost running item outward, skipping items that have a live drawer (their
// draw proc is painting). For example, with running_ as [button, preview] and a drawer on preview,
// the button is named. If every running item is painting, context() is used.
std::string DialogManager::actionContext() const {
  for (auto it = running_.rbegin(); it != running_.rend(); ++it) {
    const bool painting = std::any_of(drawers_.begin(), drawers_.end(),
                                      [&](const auto& drawer) { return drawer.second->item == *it; });
    if (!painting) return (*it)->dialog->describe() + ", " + (*it)->describe();
  }
  return context();
}

// Every recorded error makes failed() true until clearErrors, which sends every running modal loop
// into unwinding.
void DialogManager::fail(const std::string& message) {
  errors_.push_back(message);
  if (errorSink_) errorSink_(message);
}

bool DialogManager::snapshot(const Dialog& dialog, const std::string& path, std::string* error) const {
  return renderDialog(dialog, path, error);
}

}  // namespace hostapp::adm
