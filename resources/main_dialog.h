// The cutting plug-in's settings dialog resource and the menus that fill its
// popups and lists (numbers in main_dialog_ids.h).
#pragma once

#include <cstdint>

#include "platform/sdk/resources.h"

extern const DialogResource kMainDialog;
const MenuResource* mainDialogMenus(int32_t* count);
