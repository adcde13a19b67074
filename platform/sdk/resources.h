// A plug-in's resources as the host reads them: the property list that tells
// the host how to load the plug-in, its string table and indexed string lists,
// its dialogs, menus, pictures and icons. A deliverable hands them out through
// one exported function, the stand-in for a DLL's resource section. Records
// grow by adding fields at their end; the host reads only as far as `size`
// says. Resources are looked up by type and number: dialog 162 and icon 162
// are two resources.
#pragma once

#include <cstdint>

#include "platform/sdk/adm_types.h"

// Property list: the host loads only kind "SPEA", interface version 2.
struct PluginPropertyList {
  const char* kind;         // "SPEA"
  int32_t interfaceVersion; // 2
  const char* entryName;    // exported entry, "PluginMain"
  const char* pluginName;   // e.g. "TarvixILCS2"
};

struct StringResource {
  int32_t id;
  const char* text;  // UTF-8
};

struct StringListResource {
  int32_t id;
  const char* const* entries;  // entry 1 is entries[0]
  int32_t count;
};

// ---- Dialogs -----------------------------------------------------------------
// Dialog units: the host maps every edge to pixels, x as units * 3 / 2 and y
// as units * 13 / 8, rounded half away from zero (the dialog font is 6 by 13
// pixels); a size is the difference of its two converted edges. The dialog
// manager works in pixels from then on.

// Item flags.
constexpr uint32_t kItemHidden = 1u << 0;      // made hidden
constexpr uint32_t kItemDisabled = 1u << 1;    // made disabled
// The default push button (Enter notifies it). When several items carry it the
// last one in resource order is the default.
constexpr uint32_t kItemDefault = 1u << 2;
// Starts a group of radio buttons: a group runs from an item with this flag to
// the item before the next one with it (items of any kind count), and a click
// on a radio turns off the other radios of its group only. Items before the
// first flagged item form a group of their own.
constexpr uint32_t kItemGroupStart = 1u << 3;
constexpr uint32_t kItemMultiLine = 1u << 4;    // a static text or edit of several lines
constexpr uint32_t kItemReadOnly = 1u << 5;     // an edit the user cannot type into
constexpr uint32_t kItemAlignRight = 1u << 6;   // static text: right-aligned
constexpr uint32_t kItemAlignCenter = 1u << 7;  // static text: centred
constexpr uint32_t kItemChecked = 1u << 8;      // check box or radio: made ticked

struct DialogItemResource {
  int32_t id;              // item number; need not be unique (labels often share -1)
  int32_t kind;            // an ADMItemKind
  int32_t x, y;            // dialog units from the client area's top-left
  int32_t width, height;   // dialog units
  const char* text;        // caption or first text, UTF-8; null for none
  uint32_t flags;          // kItem... bits
  int32_t style;           // kind-specific: a frame's kADM...FrameStyle; else 0
  int32_t menuId;          // popup or list box: the menu resource that fills it; 0 none
  int32_t pictureId;       // picture: the picture resource it shows without a draw proc; 0 none
};

struct DialogResource {
  int32_t id;                      // dialog resource number
  const char* name;                // the ADM name the plug-in opens it under; for diagnostics only
  const char* title;               // caption, UTF-8
  int32_t width, height;           // client area, dialog units
  const DialogItemResource* items; // in resource order: tab order and painting order
  int32_t itemCount;
};

// A menu resource: the entries that fill a popup or list (ADM List Suite's
// SetMenuID, or an item's menuId).
struct MenuResource {
  int32_t id;
  const char* const* entries;  // UTF-8 texts, entry 0 first
  int32_t count;
};

// ---- Pictures and icons -------------------------------------------------------
// A picture or icon is either a small bitmap or a drawing made of shapes, in
// its own pixels (0, 0 top-left). Drawn at another size it is scaled.
enum PictureShapeKind : int32_t {
  kShapeLine = 1,         // 2 points
  kShapeRect = 2,         // 2 points: opposite corners; outline
  kShapeFillRect = 3,     // 2 points
  kShapeEllipse = 4,      // 2 points: the bounding rectangle; outline
  kShapeFillEllipse = 5,  // 2 points
  kShapePolygon = 6,      // n points, closed; outline
  kShapeFillPolygon = 7,  // n points
  kShapeText = 8,         // 2 points: a rectangle; one line centred in it, as tall as 3/4 of it
};

struct PictureShape {
  int32_t kind;           // a PictureShapeKind
  uint32_t color;         // 0xRRGGBB
  int32_t lineWidth;      // pixels, for outlines and lines; 0 means 1
  const int32_t* points;  // x, y pairs in the picture's pixels
  int32_t pointCount;     // pairs, not numbers
  const char* text;       // kShapeText only, UTF-8
};

struct PictureResource {
  int32_t id;
  int32_t width, height;        // pixels, each 1 to 1024
  const uint32_t* pixels;       // width * height values 0xAARRGGBB, top row first; null when drawn by shapes
  const PictureShape* shapes;   // used when pixels is null
  int32_t shapeCount;
};

struct PluginResources {
  uint32_t size;  // sizeof(PluginResources) as the plug-in was built
  const PluginPropertyList* propertyList;
  const StringResource* strings;
  int32_t stringCount;
  const StringListResource* stringLists;
  int32_t stringListCount;
  // Added after the strings; a record whose size ends before a field lacks it.
  const DialogResource* dialogs = nullptr;
  int32_t dialogCount = 0;
  const MenuResource* menus = nullptr;
  int32_t menuCount = 0;
  const PictureResource* pictures = nullptr;
  int32_t pictureCount = 0;
  const PictureResource* icons = nullptr;  // icons are numbered apart from pictures
  int32_t iconCount = 0;
};

#define kPluginResourcesSymbol "OrvantaPluginResources"
typedef const PluginResources* (*PluginResourcesProc)(void);
