// The mouse press a track proc receives: where, what and with which keys.
// A tracker lives only during the track proc it is handed to. The stand-in's
// user presses once per click: one call of the track proc with
// kADMButtonDownAction and kADMButtonDownModifier plus the keys held.
//
// Every function tolerates a null or stale tracker: it does nothing and
// answers 0. An injected failure (site "ADM Tracker Suite.<Function>") has the
// same effect.
#pragma once

#include "platform/sdk/adm_types.h"

#define kADMTrackerSuite "ADM Tracker Suite"

struct ADMTrackerSuite {  // version 1
  // Where the press is, in the item's coordinates (for an entry: the middle of
  // the entry's rectangle; for an item: the middle of the item).
  void (*GetPoint)(ADMTrackerRef tracker, ADMPoint* point);
  int32_t (*GetAction)(ADMTrackerRef tracker);     // kADMButtonDownAction
  int32_t (*GetModifiers)(ADMTrackerRef tracker);  // kADM...Modifier bits
};
