// One entry of a popup or list box: text, user data, enabled, selected and
// active. In these single-selection lists selecting an entry makes it the
// active one and deselects the others; deselecting the active entry leaves
// the list without one.
//
// Every function tolerates a null or stale entry: it does nothing and answers
// 0, null or false. An injected failure (site "ADM Entry Suite.<Function>")
// has the same effect.
#pragma once

#include "platform/sdk/adm_types.h"

#define kADMEntrySuite "ADM Entry Suite"

struct ADMEntrySuite {  // version 2
  ADMListRef (*GetList)(ADMEntryRef entry);
  int32_t (*GetIndex)(ADMEntryRef entry);  // from 0 in its list
  // Selected and active are one state here (see above). Select(entry, 1) and
  // Activate(entry, 1) make it the list's active entry; Select(entry, 0) and
  // Activate(entry, 0) leave the list without an active entry when it was it.
  void (*Select)(ADMEntryRef entry, HostBool select);
  HostBool (*IsSelected)(ADMEntryRef entry);
  void (*Activate)(ADMEntryRef entry, HostBool activate);
  HostBool (*IsActive)(ADMEntryRef entry);
  // A disabled entry is drawn grey and the user cannot choose or click it;
  // code may still select it.
  void (*Enable)(ADMEntryRef entry, HostBool enable);
  HostBool (*IsEnabled)(ADMEntryRef entry);
  // UTF-8; GetText cuts to maxLength-1 bytes on a character boundary and
  // always terminates (maxLength >= 1).
  void (*SetText)(ADMEntryRef entry, const char* text);
  void (*GetText)(ADMEntryRef entry, char* text, int32_t maxLength);
  void (*SetUserData)(ADMEntryRef entry, ADMUserData userData);
  ADMUserData (*GetUserData)(ADMEntryRef entry);
  // The entry's rectangle in its list item's coordinates: the full width of
  // the list's inside, one entry height tall, below the entries before it
  // (scrolled so that the active entry is in view). Empty for a popup's
  // entries, which are not shown in place.
  void (*GetBoundsRect)(ADMEntryRef entry, ADMRect* bounds);
  // Paints the entry's own look into the drawer: background, highlight when
  // selected, text (grey when disabled).
  void (*DefaultDraw)(ADMEntryRef entry, ADMDrawerRef drawer);
  // The host's own handling of a press on the entry: makes it the active
  // entry (a disabled entry stays as it is) and answers 1 (0 when disabled).
  HostBool (*DefaultTrack)(ADMEntryRef entry, ADMTrackerRef tracker);
};
