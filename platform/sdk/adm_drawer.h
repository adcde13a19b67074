// Painting inside a draw proc: colours, rectangles, lines, text, icons and the
// plug-in's picture resources, and the Windows device context for GDI drawing
// (pens, lines, Bézier curves). A drawer lives only during the draw proc it is
// handed to; everything drawn through it and through its device context is
// kept, in order, as the item's picture until the item is painted again.
#pragma once

#include "platform/sdk/adm_types.h"

// Coordinates are the item's pixels (0, 0 its top-left), also for an entry's
// drawer, whose bounds are the entry's rectangle inside the list item. Nothing
// is clipped while drawing; the item's bounds clip the picture when it is shown.
//
// Every function tolerates a null or stale drawer and null rectangles, points
// and texts: it does nothing and answers 0 or null. An injected failure (site
// "ADM Drawer Suite.<Function>") has the same effect.

#define kADMDrawerSuite "ADM Drawer Suite"

struct ADMDrawerSuite {  // version 3
  // The device context to draw on with GDI (CreatePen, SelectObject,
  // MoveToEx, LineTo, PolyBezier), in the same coordinates. Valid during the
  // draw proc; the pens the plug-in creates are its own to delete.
  ADMPortRef (*GetPortRef)(ADMDrawerRef drawer);
  // The area being painted: (0, 0, width, height) of an item, or the entry's
  // rectangle for an entry.
  void (*GetBoundsRect)(ADMDrawerRef drawer, ADMRect* bounds);
  // Fills the bounds with the dialog's background colour (kADMBackgroundColor
  // for items, kADMWhiteColor for entries).
  void (*Clear)(ADMDrawerRef drawer);
  // The colour of what follows (an ADMColor; others are ignored). Starts as
  // kADMBlackColor.
  void (*SetADMColor)(ADMDrawerRef drawer, int32_t color);
  int32_t (*GetADMColor)(ADMDrawerRef drawer);
  void (*FillRect)(ADMDrawerRef drawer, const ADMRect* rect);
  void (*FrameRect)(ADMDrawerRef drawer, const ADMRect* rect);  // one pixel inside the rectangle
  // A one-pixel line from (x1, y1) to (x2, y2), both ends drawn.
  void (*DrawLine)(ADMDrawerRef drawer, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // One line of UTF-8 text in the dialog font, vertically centred in `rect`,
  // left-aligned (or centred), cut off at the rectangle's edges.
  void (*DrawTextInRect)(ADMDrawerRef drawer, const char* text, const ADMRect* rect);
  void (*DrawCenteredTextInRect)(ADMDrawerRef drawer, const char* text, const ADMRect* rect);
  // An icon at its own size, its top-left at `topLeft`, or centred in `rect`.
  void (*DrawIcon)(ADMDrawerRef drawer, ADMIconRef icon, const ADMPoint* topLeft);
  void (*DrawIconCentered)(ADMDrawerRef drawer, ADMIconRef icon, const ADMRect* rect);
  // Picture resource `pictureId` of the dialog's plug-in: at its own size with
  // its top-left at `topLeft`, centred in `rect`, or stretched to fill `rect`.
  // An unknown picture draws nothing.
  void (*DrawResPicture)(ADMDrawerRef drawer, int32_t pictureId, const ADMPoint* topLeft);
  void (*DrawResPictureCentered)(ADMDrawerRef drawer, int32_t pictureId, const ADMRect* rect);
  void (*DrawResPictureScaled)(ADMDrawerRef drawer, int32_t pictureId, const ADMRect* rect);
};
