// The settings dialog's buttons that open the media and saved-settings
// dialogs: "Load...", "A&dd to List...", "&Assign Media Type..." and "&Edit
// List..." of the Output Settings page, "Folder Settings..." and "Save /
// Load ..." of the Plotter Settings page.
#pragma once

#include "platform/sdk/adm_types.h"

void LoadMediaButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void AddToListButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void AssignMediaButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void EditListButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void FolderSettingsButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void SaveLoadButtonUp(ADMItemRef item, ADMNotifierRef notifier);
