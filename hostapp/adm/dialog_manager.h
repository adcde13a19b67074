// The dialog manager: builds dialogs from a plug-in's dialog resources, runs
// their modal loops (which nest), hands the user's actions to the items'
// procedures, paints items through their draw procedures, and keeps the
// objects behind every reference the ADM suites hand out. The suites in
// hostapp/suites/adm_*.cpp are thin wrappers over it. Typical load: a few
// dialogs deep, up to a hundred items each.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostapp/adm/action.h"
#include "hostapp/adm/dialog_user.h"
#include "hostapp/adm/objects.h"
#include "hostapp/suites/adm_dialog.h"

namespace hostapp {
class Host;
}

namespace hostapp::adm {

// Paints of one item that may be in progress at once: a draw proc may update
// its own item (directly, or by showing a page that repaints the dialog), and
// the nested paint runs; one level deeper is refused so that such a draw proc
// ends.
constexpr int kMaxPaintNesting = 3;
// Modal dialogs open at once; beyond it Modal answers -1 (a runaway loop of
// dialogs opening dialogs).
constexpr int kMaxDialogNesting = 32;
// Where dialogs appear: centred on a screen of this many pixels.
constexpr int32_t kScreenWidth = 1280;
constexpr int32_t kScreenHeight = 1024;

// An error (an action on a hidden or disabled item, a dialog with no script
// left, a message box nobody answers, a dialog resource that is missing) is
// recorded with the dialog and item it concerns. From then on every running
// modal loop unwinds: it notifies its dialog's Cancel item and, if that did
// not end the dialog, ends it with the Cancel item's number (2 without one).
class DialogManager : public DialogRunner {
 public:
  // Attaches itself to the host (Host::setDialogManager) until it goes.
  explicit DialogManager(Host& host);
  ~DialogManager() override;
  DialogManager(const DialogManager&) = delete;
  DialogManager& operator=(const DialogManager&) = delete;

  Host& host() { return host_; }
  void setUser(DialogUser* user) { user_ = user; }  // not owned; null for none
  DialogUser* user() const { return user_; }

  // ---- DialogRunner ---------------------------------------------------------
  int32_t modal(PluginRecord& plugin, const char* name, int32_t dialogId, int32_t options,
                ADMDialogInitProc initProc, ADMUserData userData) override;
  void destroy(ADMDialogRef dialog) override;

  // ---- References to objects (null for a null or stale reference) ----------
  Dialog* dialog(ADMDialogRef ref) const;
  Item* item(ADMItemRef ref) const;
  List* list(ADMListRef ref) const;
  Entry* entry(ADMEntryRef ref) const;
  Notifier* notifier(ADMNotifierRef ref) const;
  Drawer* drawer(ADMDrawerRef ref) const;
  Tracker* tracker(ADMTrackerRef ref) const;
  Icon* icon(ADMIconRef ref) const;

  // ---- What the suites do -----------------------------------------------------
  void endModal(Dialog& dialog, int32_t result, bool cancelling);
  // Runs the item's notify proc (or DefaultNotify) with a notifier of `type`.
  void notify(Item& item, const std::string& type);
  // Told of each notification before the item's procedure runs, so that the
  // host program's word on what a button starts comes before its work. The
  // watch may read the dialog; an empty one for none.
  void setNotifyWatch(std::function<void(Item&, const std::string& type)> watch) { notifyWatch_ = std::move(watch); }
  void defaultNotify(Item& item);
  // Paints now (ADM Item Suite's Update, ADM Dialog Suite's Update).
  void paintItem(Item& item);
  void paintDialog(Dialog& dialog);
  void setActiveItem(Dialog& dialog, Item* item);  // null: none
  // Popups and lists.
  void setMenu(List& list, int32_t menuId);
  Entry* insertEntry(List& list, int32_t index);
  void removeEntry(List& list, int32_t index);
  void setActiveEntry(List& list, Entry* entry);  // null: none
  // What a drawer records.
  void record(Drawer& drawer, DrawOp op);
  std::shared_ptr<const Image> picture(const Drawer& drawer, int32_t pictureId) const;
  // Icons a plug-in holds.
  Icon* iconFromResource(PluginRecord& plugin, int32_t iconId);
  void destroyIcon(Icon& icon);
  // The standard file and folder dialogs: the user's answer, cancelled when
  // nobody answers (an error) or the path does not fit 300 bytes (an error).
  FileChoice chooseFile(const FileRequest& request);
  void beep();

  // ---- The user's side ------------------------------------------------------
  // Carries out one action in `dialog` as the user would; an action the user
  // cannot do changes nothing and records an error, or with `mistake` is
  // told there instead ("click \"Okay\": the dialog has no item ...").
  void perform(Dialog& dialog, const Action& action, std::string* mistake = nullptr);
  // The open dialogs, outermost first.
  const std::vector<Dialog*>& openDialogs() const { return stack_; }
  // The procedure running now, for messages: 'dialog "X", item 1137 "Yes"',
  // or the top dialog, or "" outside every dialog.
  std::string context() const;
  // The same for the user's action under way: the innermost procedure that
  // is not a paint (a button's notification that redraws the preview, not
  // the preview's draw proc).
  std::string actionContext() const;
  // What a list entry shows as its draw proc paints it: its last paint while
  // in view, else a paint made aside for reading (the entry keeps its picture).
  Recording entryLook(Item& item, Entry& entry);
  // What the entry's draw proc paints now, made aside for reading whether or
  // not its list is in view (the entry keeps its picture). Empty without one.
  Recording paintAside(Item& item, Entry& entry);
  // Writes a PNG picture of the dialog as it stands; false with *error.
  bool snapshot(const Dialog& dialog, const std::string& path, std::string* error) const;

  // ---- Errors ---------------------------------------------------------------
  void fail(const std::string& message);
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  void clearErrors() { errors_.clear(); }
  // Also told of every error as it happens (stderr in the command line).
  void setErrorSink(std::function<void(const std::string&)> sink) { errorSink_ = std::move(sink); }

  // Resources of the plug-in, copied at first use; null with *error.
  std::shared_ptr<const ResourceSet> resources(PluginRecord& plugin, std::string* error);

 private:
  uintptr_t newHandle() { return nextHandle_ += 0x10; }
  std::unique_ptr<Dialog> build(PluginRecord& plugin, std::shared_ptr<const ResourceSet> resources,
                                const DialogSpec& spec, const char* name, int32_t options, ADMUserData userData);
  void runLoop(Dialog& dialog);
  void unwind(Dialog& dialog);
  void close(Dialog& dialog);
  void repaintInvalid(Dialog& dialog);
  void paintEntries(Item& item);
  void runDrawProc(Item& item, Entry* entry, const ADMRect& bounds, Recording* recording);
  Entry* addEntry(List& list, int32_t index, std::string text);
  void forgetEntry(Entry& entry);
  Item* defaultItem(Dialog& dialog) const;
  Item* cancelItem(Dialog& dialog) const;
  HostBool trackEntry(Item& item, Entry& entry, int32_t modifiers);
  // The user's actions (user_actions.cpp).
  Item* findItem(Dialog& dialog, const Action& action);
  bool usable(Dialog& dialog, const Item& item, const Action& action);
  void clickItem(Item& item);
  void turnRadioOn(Item& item);
  void chooseEntry(Dialog& dialog, Item& item, const Action& action);
  void clickList(Dialog& dialog, Item& item, const Action& action);
  void pressKey(Dialog& dialog, const Action& action);
  // The user leaves an edit: a numeric one is settled against its format and
  // bounds, then its procedure is told.
  void commitTyping(Item& edit);
  // The edit typed into is left for `next` (null: for a key): it is settled
  // first, as a real edit is when it loses the focus. False when that ended
  // the dialog or failed, so the action that follows is not done.
  bool leaveTypedEdit(Dialog& dialog, const Item* next);
  std::string actionError(const Action& action, const std::string& what) const;
  void cannot(Dialog& dialog, const std::string& what);  // the action in progress cannot be done

  Host& host_;
  DialogUser* user_ = nullptr;
  uintptr_t nextHandle_ = 0x10000;
  std::vector<Dialog*> stack_;  // open dialogs, owned by their modal calls
  std::vector<Item*> running_;  // items whose procedures are running, innermost last
  std::string* mistake_ = nullptr;  // where the action in progress tells what it cannot do; null: an error
  std::unordered_map<uintptr_t, Dialog*> dialogs_;
  std::unordered_map<uintptr_t, Item*> items_;
  std::unordered_map<uintptr_t, List*> lists_;
  std::unordered_map<uintptr_t, Entry*> entries_;
  std::unordered_map<uintptr_t, Notifier*> notifiers_;
  std::unordered_map<uintptr_t, Drawer*> drawers_;
  std::unordered_map<uintptr_t, Tracker*> trackers_;
  std::unordered_map<uintptr_t, std::unique_ptr<Icon>> icons_;
  std::map<const PluginRecord*, std::shared_ptr<const ResourceSet>> resources_;
  std::vector<std::string> errors_;
  std::function<void(const std::string&)> errorSink_;
  std::function<void(Item&, const std::string&)> notifyWatch_;
};

}  // namespace hostapp::adm
