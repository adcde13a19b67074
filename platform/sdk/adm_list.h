// The entries of a popup or list box, as one list per item (ADM Item Suite's
// GetList). A list holds entries in order, at most one of them active; the
// active entry is the popup's choice or the list box's selected row (lists
// select one entry at a time). Entries are filled from a menu resource of the
// plug-in or inserted one by one.
//
// Every function tolerates a null or stale list and an index outside the
// entries: it does nothing and answers 0, null or false. An injected failure
// (site "ADM List Suite.<Function>") has the same effect.
#pragma once

#include "platform/sdk/adm_types.h"

#define kADMListSuite "ADM List Suite"

struct ADMListSuite {  // version 1
  ADMItemRef (*GetItem)(ADMListRef list);
  // Replaces every entry by the entries of menu resource `menuId` of the
  // dialog's plug-in, in menu order, enabled, none active. An unknown menu
  // leaves the list empty. 0 only empties the list.
  void (*SetMenuID)(ADMListRef list, int32_t menuId);
  int32_t (*GetMenuID)(ADMListRef list);  // the last one set, 0 when none
  int32_t (*NumberOfEntries)(ADMListRef list);
  // The entry at `index` (from 0), null outside the entries.
  ADMEntryRef (*IndexEntry)(ADMListRef list, int32_t index);
  // A new entry without text at `index`; an index below 0 or past the end
  // appends. The entry is enabled, not selected, not active.
  ADMEntryRef (*InsertEntry)(ADMListRef list, int32_t index);
  // Removes the entry at `index` (its references go stale); nothing outside
  // the entries. Removing the active entry leaves none active.
  void (*RemoveEntry)(ADMListRef list, int32_t index);
  // The active entry, null when none (for instance after a click beside the
  // entries).
  ADMEntryRef (*GetActiveEntry)(ADMListRef list);
  // The first entry whose text is exactly `text`, null when none.
  ADMEntryRef (*FindEntry)(ADMListRef list, const char* text);
  // Procedures for every entry of the list; null puts back the host's own.
  void (*SetEntryDrawProc)(ADMListRef list, ADMEntryDrawProc proc);
  ADMEntryDrawProc (*GetEntryDrawProc)(ADMListRef list);
  void (*SetEntryTrackProc)(ADMListRef list, ADMEntryTrackProc proc);
  ADMEntryTrackProc (*GetEntryTrackProc)(ADMListRef list);
  // Height of every entry in pixels (16 until set; values below 1 are ignored).
  void (*SetEntryHeight)(ADMListRef list, int32_t height);
  int32_t (*GetEntryHeight)(ADMListRef list);
};
