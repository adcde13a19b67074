// The dialogs and icons every deliverable carries: the simple message, the
// tile and plot confirmations, the About box, the two notices, the error
// report's dialog (error_dialog.h), and the warning and question icons. Handed to the host with the rest of a
// plug-in's resources (plugin_resources.cpp).
#pragma once

#include <cstdint>

#include "platform/sdk/resources.h"

extern const DialogResource kCommonDialogs[];
extern const int32_t kCommonDialogCount;
extern const PictureResource kCommonIcons[];
extern const int32_t kCommonIconCount;
