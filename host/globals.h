// The plug-in's state block: allocated from the host under the name "globals"
// at start-up, handed to the host across Unload/Reload, freed at shut-down.
#pragma once

#include "platform/sdk/adm_dialog.h"
#include "platform/sdk/ai_menu.h"
#include "platform/sdk/basic_suite.h"

struct CutSettings;

struct PluginGlobals {
  MenuItemHandle settingsMenuItem;  // "&Settings..." (cutting plug-in)
  MenuItemHandle outputMenuItem;    // "&Output to Plotter..." (cutting plug-in)
  MenuItemHandle marksMenuItem;     // "Create Registration Marks..." (mark plug-in)
  MenuItemHandle guideMenuItem;     // "How to Print and Cut" (mark plug-in)
  ADMDialogRef mainDialog;          // the dialog open now in either plug-in; null when none
  AccessRef accessRef;              // taken on ourselves by each dialog that opens
  const BasicSuite* basicSuite;     // from the start-up message
  NotifierHandle notifier;          // the start-up notifier
  PluginRef pluginRef;              // ours; every string lookup and dialog names it
  CutSettings* settings;            // valid only while settingsHandle is locked
  void* settingsHandle;             // movable block holding the CutSettings
  void* settingsAsReadHandle;       // movable block: the CutSettings as start-up read them, which
                                    // shut-down compares with; null when it could not be kept
};

// The block of this plug-in; null before start-up and after shut-down.
extern PluginGlobals* gGlobals;
