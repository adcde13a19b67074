// The Media Type List dialog. Rows carry no text: the draw procedure paints
// each condition's values in columns as wide as the headings above them.
// The library's answers are turned into messages over this dialog's window;
// only a name that is taken lets the user try again, so no answer of the
// library can make a loop that the user cannot leave. Libraries of a few
// hundred conditions at most; every change is one file.
#include "ui/media_list_dialog.h"

#include <cstdio>
#include <memory>
#include <new>

#include "core/media_list.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/win/winstub.h"
#include "resources/media_dialogs_ids.h"
#include "resources/string_ids.h"
#include "ui/media_settings_dialog.h"

namespace {

constexpr int32_t kTextCapacity = 256;
// Each heading's bounds are read into columnRects at the same index, so this order is the order in
// which ListEntryDrawProc paints a row's cells: name, condition number, speed, force, quality,
// line type, pitch.
constexpr int32_t kDialogShift = 25;  // pixels the add-mode list stands right of and below its opener

const int32_t kHeadings[7] = {kIdcListNameHeader,    kIdcListCondNoHeader,   kIdcListSpeedHeader,
                              kIdcListForceHeader,   kIdcListQualityHeader,  kIdcListLineTypeHeader,
                              kIdcListPitchHeader};

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return sADMDialog->GetItem(dialog, id); }
ADMDialogRef dialogOf(ADMItemRef item) { return sADMItem->GetDialog(item); }
MediaListDialogData* dataOf(ADMDialogRef dialog) {
  return static_cast<MediaListDialogData*>(sADMDialog->GetUserData(dialog));
}
ADMListRef rowsOf(ADMDialogRef dialog) { return sADMItem->GetList(itemOf(dialog, kIdcMediaListBox)); }

// The index of the list's active entry, or -1 when no entry is active.
int32_t activeRow(ADMDialogRef dialog) {
  ADMEntryRef entry = sADMList->GetActiveEntry(rowsOf(dialog));
  return entry != nullptr ? sADMEntry->GetIndex(entry) : -1;
}

// The active row when it shows a condition; -1 (after a beep) otherwise.
int32_t activeEntryOrBeep(ADMDialogRef dialog) {
  const int32_t row = activeRow(dialog);
  // The count is that of the library, not of the list box, so in assign mode the last row is never
  // accepted here. Manage mode, the only mode with these buttons, has no extra row.
  if (row < 0 || row >= dataOf(dialog)->shownList->getCount()) {
    sADMBasic->Beep();
    return -1;
  }
  return row;
}

// Makes row `index` the selection, row 0 when there is no such row.
void selectRow(ADMDialogRef dialog, int32_t index) {
  ADMListRef rows = rowsOf(dialog);
  const int32_t count = sADMList->NumberOfEntries(rows);
  // An out-of-range index falls back to row 0. selectedIndex is updated even when the list is
  // empty, so a later MediaListNotify has a row to restore. For example, deleting the only
  // condition passes -1, which becomes 0, and nothing is selected.
  if (index < 0 || index >= count) index = 0;
  dataOf(dialog)->selectedIndex = index;
  if (count == 0) return;
  ADMEntryRef entry = sADMList->IndexEntry(rows, index);
  sADMEntry->Select(entry, true);
  sADMEntry->Activate(entry, true);
}

// Rows are rebuilt from the library after each change. The selection is set before the redraw so
// the highlighted row is painted once.
void refillAndSelect(ADMDialogRef dialog, int32_t index) {
  fillMediaList(dialog);
  selectRow(dialog, index);
  redrawDialogItem(dialog, kIdcMediaListBox);
}

void message(ADMDialogRef dialog, int32_t textId) { dialogMessage(dialog, textId); }

// The message for a library's refusal; answers whether the user may try
// another name (the name was taken).
bool reportRefusal(ADMDialogRef dialog, int32_t result) {
  switch (result) {
    case MEDIALIST_ERROR_NAME_EXISTS:
      message(dialog, kStrMediaNameExists);
      return true;
    case MEDIALIST_ERROR_WRITE:
      message(dialog, kStrMediaWriteFailed);
      return false;
    case MEDIALIST_ERROR_NO_FOLDER:
    case MEDIALIST_ERROR_NOT_CONDITION_FILE:
      // The condition's file is gone or no longer a condition: another name
      // would not help.
      message(dialog, kStrCorruptMediaFolder);
      return false;
    default:
      message(dialog, kStrInternalError);
      return false;
  }
}

// Edits `condition` in the media settings dialog and adds it at `index`
// until the library takes it; answers the library's last result, or -1
// when the user cancelled.
int32_t editAndAdd(ADMDialogRef dialog, int32_t mode, MediaCondition* condition, int32_t index) {
  // The loop repeats only while reportRefusal says the name was taken. Cancelling the media
  // settings dialog, a successful add or any other refusal leaves it, so the user can always get
  // out.
  MediaList* list = dataOf(dialog)->shownList;
  for (;;) {
    if (runMediaSettingsDialog(mode, condition) != kIdcMediaOk) return -1;
    const int32_t result = list->add(index, condition);
    if (result == MEDIALIST_DONE) return result;
    if (!reportRefusal(dialog, result)) return result;
  }
}

void drawCell(ADMDrawerRef drawer, const ADMRect& rect, const char* text) {
  sADMDrawer->DrawTextInRect(drawer, text, &rect);
}

// Mode add: the active condition joins the target under its name, over a
// condition of that name when the user agrees, or under a new name.
// Answers the entry's index in the target, or -1 when the dialog stays open.
int32_t addToTarget(ADMDialogRef dialog) {
  // Before each attempt isNameFree decides between adding under the name and asking about
  // overwriting. A "No" lets the user rename the copy, and a new name that is still taken loops
  // back to the same question.
  MediaListDialogData* data = dataOf(dialog);
  const int32_t row = activeEntryOrBeep(dialog);
  if (row < 0 || data->targetList == nullptr) return -1;
  MediaList* target = data->targetList;
  MediaCondition copy;
  copyMediaCondition(&copy, data->shownList->entry(row));
  for (;;) {
    if (target->isNameFree(copy.name)) {
      const int32_t result = target->add(target->getCount(), &copy);
      // The add went to the end of the library, so its index is the new count less one.
      if (result == MEDIALIST_DONE) return target->getCount() - 1;
      // Only a taken name continues the loop, and the next pass asks about overwriting.
      if (!reportRefusal(dialog, result)) return -1;
      continue;
    }
    const int answer = showMessageBox(sADMDialog->GetWindowRef(dialog), kStrOverwriteMedia, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDYES) {
      // The file that holds the name, however its case is written.
      const int32_t index = target->findFile(copy.name);
      if (index < 0) {
        // A file of that name that is not one of the library's conditions
        // is left alone.
        message(dialog, kStrMediaNameExists);
        return -1;
      }
      const int32_t result = target->modify(index, &copy);
      if (result == MEDIALIST_DONE) return index;
      reportRefusal(dialog, result);
      return -1;
    }
    // Cancel, or any answer other than Yes or No, keeps the list dialog open without a change.
    if (answer != IDNO) return -1;
    if (runMediaSettingsDialog(kMediaModeAdd, &copy) != kIdcMediaOk) return -1;
    if (!target->isNameFree(copy.name)) {
      message(dialog, kStrMediaNameExists);
      continue;
    }
  }
}

}  // namespace

int32_t runMediaListDialog(MediaListDialogData* data) {
  // Nothing opens without the suites, the globals or a library to show; -1 then stands for "could
  // not open".
  if (sADMDialog == nullptr || gGlobals == nullptr || data == nullptr || data->shownList == nullptr) return -1;
  return sADMDialog->Modal(gGlobals->pluginRef, kAdmMediaList, kDlgMediaList, kADMModalDialogStyle,
                           MediaListDialogInit, data);
}

HostErr MediaListDialogInit(ADMDialogRef dialog) {
  MediaListDialogData* data = dataOf(dialog);
  // The draw procedure and every button read this record, so a dialog without one is refused
  // before any procedure is attached.
  if (data == nullptr || data->shownList == nullptr) return kBadParameterErr;
  const struct {
    int32_t id;
    ADMItemNotifyProc proc;
  } procs[] = {
      {kIdcListClose, MediaListCloseButtonUp},   {kIdcListCancel, MediaListCancelButtonUp},
      {kIdcListCreate, CreateMediaButtonUp},     {kIdcListCopy, CopyMediaButtonUp},
      {kIdcListModify, ModifyMediaButtonUp},     {kIdcListDelete, DeleteMediaButtonUp},
      {kIdcListLoad, AddFromDefaultFolderButtonUp}, {kIdcListDummy, MediaListDummyButtonUp},
      {kIdcMediaListBox, MediaListNotify},
  };
  for (const auto& row : procs) sADMItem->SetNotifyProc(itemOf(dialog, row.id), row.proc);
  sADMList->SetEntryDrawProc(rowsOf(dialog), ListEntryDrawProc);
  // The headings' bounds are captured once, at opening. A row's cells take their widths from them
  // and not from the row.
  for (int c = 0; c < 7; ++c) {
    ADMRect r;
    sADMItem->GetBoundsRect(itemOf(dialog, kHeadings[c]), &r);
    data->columnRects[c] = {static_cast<int16_t>(r.top), static_cast<int16_t>(r.left),
                            static_cast<int16_t>(r.bottom), static_cast<int16_t>(r.right)};
  }

  char text[kTextCapacity];
  const int32_t managing[] = {kIdcListCreate, kIdcListCopy, kIdcListModify, kIdcListDelete, kIdcListLoad};
  // Only manage mode keeps the create, copy, modify, delete and load buttons.
  if (data->mode == kMediaListPick || data->mode == kMediaListAssign || data->mode == kMediaListAdd) {
    for (int32_t id : managing) sADMItem->Show(itemOf(dialog, id), false);
  }
  if (data->mode == kMediaListPick || data->mode == kMediaListAssign) {
    fetchString(kStrOkButton, text, sizeof text);
    sADMItem->SetText(itemOf(dialog, kIdcListClose), text);
  } else if (data->mode == kMediaListAdd) {
    fetchString(kStrAddMediaTitle, text, sizeof text);
    sADMDialog->SetText(dialog, text);
    fetchString(kStrMediaTitleAdd, text, sizeof text);
    sADMItem->SetText(itemOf(dialog, kIdcListClose), text);
    ADMRect bounds;
    sADMDialog->GetBoundsRect(dialog, &bounds);
    bounds = {bounds.left + kDialogShift, bounds.top + kDialogShift, bounds.right + kDialogShift,
              bounds.bottom + kDialogShift};
    sADMDialog->SetBoundsRect(dialog, &bounds);
  } else if (data->mode == kMediaListManage) {
    // In manage mode every change is already written, so only Close is offered to end the dialog.
    sADMItem->Show(itemOf(dialog, kIdcListCancel), false);
  }

  fillMediaList(dialog);
  // The list box has no active row yet, so this call makes MediaListNotify select
  // data->selectedIndex. In assign mode, for example, a condition found at library index 2 arrives
  // as 3 and row 3 is selected.
  sADMItem->Notify(itemOf(dialog, kIdcMediaListBox), kADMUserChangedNotifier);
  sADMItem->Show(itemOf(dialog, kIdcListDummy), false);
  return kNoErr;
}

void fillMediaList(ADMDialogRef dialog) {
  const MediaListDialogData* data = dataOf(dialog);
  ADMListRef rows = rowsOf(dialog);
  // Removing entry 0 once for each existing entry empties the list without tracking indices.
  for (int32_t n = sADMList->NumberOfEntries(rows); n > 0; --n) sADMList->RemoveEntry(rows, 0);
  // Assign mode adds one row for "Default" at the top, so a library of 5 conditions gives 6 rows.
  const int32_t count = data->shownList->getCount() + (data->mode == kMediaListAssign ? 1 : 0);
  // Entries are inserted empty: all of a row's content comes from ListEntryDrawProc, which looks
  // the condition up by the entry's index.
  for (int32_t i = 0; i < count; ++i) sADMList->InsertEntry(rows, i);
}

void ListEntryDrawProc(ADMEntryRef entry, ADMDrawerRef drawer) {
  if (entry == nullptr) {
    OutputDebugStringA("<<Error>> ListEntryDrawProc: entry == NULL \n");
    return;
  }
  sADMEntry->DefaultDraw(entry, drawer);
  ADMDialogRef dialog = sADMItem->GetDialog(sADMList->GetItem(sADMEntry->GetList(entry)));
  const MediaListDialogData* data = dialog != nullptr ? dataOf(dialog) : nullptr;
  if (data == nullptr) {
    OutputDebugStringA("<<Error>> ListEntryDrawProc: Cannot Get User Data\n");
    return;
  }
  int32_t row = sADMEntry->GetIndex(entry);
  if (row < 0) return;
  ADMRect bounds;
  sADMDrawer->GetBoundsRect(drawer, &bounds);
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) {
    OutputDebugStringA("<<Error>> ListEntryDrawProc: Cannot Get boundsRect\n");
    return;
  }
  // Columns as wide as their headings, one pixel apart, from the row's left edge.
  ADMRect cells[7];
  int32_t left = bounds.left;
  for (int c = 0; c < 7; ++c) {
    const int32_t width = data->columnRects[c].right - data->columnRects[c].left;
    cells[c] = {left, bounds.top, left + width, bounds.bottom};
    left += width + 1;
  }
  if (sADMEntry->IsSelected(entry)) sADMDrawer->SetADMColor(drawer, kADMHiliteTextColor);
  char text[kTextCapacity];
  // In assign mode row 0 paints only the "Default" text. Every later row is shifted down by one to
  // reach its library index, so row 3 shows entry 2.
  if (data->mode == kMediaListAssign) {
    if (row == 0) {
      fetchString(kStrDefaultRow, text, sizeof text);
      drawCell(drawer, cells[0], text);
      return;
    }
    --row;
  }
  const MediaCondition* m = data->shownList->entry(row);
  if (m == nullptr) return;
  drawCell(drawer, cells[0], m->name);
  // conditionNo is zero-based and shown from 1. Widening it to long long first keeps the +1 from
  // overflowing int32_t.
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(m->conditionNo) + 1);
  drawCell(drawer, cells[1], text);
  // A zero speed leaves its cell blank. Force and quality are painted only when both are non-zero.
  if (m->speed != 0) {
    std::snprintf(text, sizeof text, "%d", m->speed);
    drawCell(drawer, cells[2], text);
  }
  if (m->force != 0 && m->quality != 0) {
    std::snprintf(text, sizeof text, "%d", m->force);
    drawCell(drawer, cells[3], text);
    std::snprintf(text, sizeof text, "%d", m->quality);
    drawCell(drawer, cells[4], text);
  }
  // The line-type text ids follow kStrLineType1 in line-type order. A value outside
  // 0..kLineTypeCount-1 leaves the cell blank.
  if (m->lineType >= 0 && m->lineType < kLineTypeCount) {
    fetchString(kStrLineType1 + m->lineType, text, sizeof text);
    drawCell(drawer, cells[5], text);
  }
  // The pitch is painted only for a non-zero line type, the same rule under which the media
  // settings dialog enables its pitch field. Millimetres are shown truncated to a whole number.
  if (m->lineType != 0) {
    if (data->inchUnit) {
      formatReal(text, sizeof text, m->pitchInch);
    } else {
      std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(m->pitchMM));
    }
    drawCell(drawer, cells[6], text);
  }
}

void MediaListNotify(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = dialogOf(item);
  const int32_t row = activeRow(dialog);
  // A user's click is recorded as the chosen row. When no row is active, for example after the
  // list was refilled, the recorded row is made active again so a row stays selected.
  if (row >= 0) {
    dataOf(dialog)->selectedIndex = row;
    return;
  }
  const int32_t wanted = dataOf(dialog)->selectedIndex;
  ADMListRef rows = rowsOf(dialog);
  if (wanted < 0 || wanted >= sADMList->NumberOfEntries(rows)) return;
  ADMEntryRef entry = sADMList->IndexEntry(rows, wanted);
  sADMEntry->Select(entry, true);
  sADMEntry->Activate(entry, true);
}

void MediaListDummyButtonUp(ADMItemRef item, ADMNotifierRef) {
  // This button is hidden once the dialog is set up, and pressing it only moves the keyboard focus
  // to the Close button.
  SetFocus(sADMItem->GetWindowRef(itemOf(dialogOf(item), kIdcListClose)));
}

void MediaListCloseButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = dialogOf(item);
  // In add mode Close means "add the active condition to the target". The dialog stays open when
  // that did not happen, and otherwise the entry's index in the target becomes the result.
  if (dataOf(dialog)->mode == kMediaListAdd) {
    const int32_t index = addToTarget(dialog);
    if (index < 0) return;
    dataOf(dialog)->selectedIndex = index;
  }
  sADMDialog->EndModal(dialog, kIdcListClose, false);
}

void MediaListCancelButtonUp(ADMItemRef item, ADMNotifierRef) {
  sADMDialog->EndModal(dialogOf(item), kIdcListCancel, false);
}

void CreateMediaButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = dialogOf(item);
  const int32_t count = dataOf(dialog)->shownList->getCount();
  const int32_t row = activeRow(dialog);
  // A new condition goes just after the active row, or at the end when no row is active. With 5
  // conditions and row 2 active, it goes at index 3; with none active, at index 5.
  const int32_t index = row >= 0 && row < count ? row + 1 : count;
  MediaCondition condition;
  initNewMedia(&condition);
  if (editAndAdd(dialog, kMediaModeCreate, &condition, index) != MEDIALIST_DONE) return;
  refillAndSelect(dialog, index);
}

void CopyMediaButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = dialogOf(item);
  const int32_t row = activeEntryOrBeep(dialog);
  if (row < 0) return;
  MediaCondition condition;
  copyMediaCondition(&condition, dataOf(dialog)->shownList->entry(row));
  // The copy is inserted right after its source and then becomes the selection.
  if (editAndAdd(dialog, kMediaModeCopy, &condition, row + 1) != MEDIALIST_DONE) return;
  refillAndSelect(dialog, row + 1);
}

void ModifyMediaButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = dialogOf(item);
  const int32_t row = activeEntryOrBeep(dialog);
  if (row < 0) return;
  MediaList* list = dataOf(dialog)->shownList;
  MediaCondition condition;
  copyMediaCondition(&condition, list->entry(row));
  // The edits work on a copy. The library entry changes only when modify succeeds, and a taken
  // name lets the user edit again.
  for (;;) {
    if (runMediaSettingsDialog(kMediaModeModify, &condition) != kIdcMediaOk) return;
    const int32_t result = list->modify(row, &condition);
    if (result == MEDIALIST_DONE) break;
    if (!reportRefusal(dialog, result)) return;
  }
  // The modified condition stays where it was, so the selection kept in selectedIndex is restored.
  refillAndSelect(dialog, dataOf(dialog)->selectedIndex);
}

void DeleteMediaButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = dialogOf(item);
  const int32_t row = activeEntryOrBeep(dialog);
  if (row < 0) return;
  MediaList* list = dataOf(dialog)->shownList;
  list->remove(row);
  // The row that took the deleted one's place is selected, or the row before it when the last row
  // went. Deleting row 4 of 5, for example, leaves 4 rows, and row 3 is selected.
  refillAndSelect(dialog, row < list->getCount() ? row : row - 1);
}

void AddFromDefaultFolderButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = dialogOf(item);
  MediaListDialogData* data = dataOf(dialog);
  // The default folder's library lives only while the add-mode dialog is open, and unique_ptr
  // frees it on every return path.
  std::unique_ptr<MediaList> defaults(new (std::nothrow) MediaList());
  if (defaults == nullptr) {
    message(dialog, kStrMediaLoadFailed);
    return;
  }
  const int32_t loaded = defaults->load(data->defaultFolder);
  // An empty default folder is reported, yet the add dialog still opens on the empty list. Any
  // other failure stops here.
  if (loaded == MEDIALIST_ERROR_NO_FILES) {
    message(dialog, kStrNoMediaFiles);
  } else if (loaded != MEDIALIST_DONE) {
    message(dialog, kStrMediaLoadFailed);
    return;
  }
  MediaListDialogData add = {};
  add.mode = kMediaListAdd;
  add.selectedIndex = 0;
  add.inchUnit = data->inchUnit;
  add.shownList = defaults.get();
  // The add dialog writes straight into this dialog's library. On success its selectedIndex is the
  // new entry's index there, which this dialog then selects after refilling.
  add.targetList = data->shownList;
  copyBounded(add.defaultFolder, sizeof add.defaultFolder, data->defaultFolder);
  if (runMediaListDialog(&add) != kIdcListClose) return;
  refillAndSelect(dialog, add.selectedIndex);
}
