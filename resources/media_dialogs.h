// The settings dialog's small dialogs (numbers in media_dialogs_ids.h): Save
// / Load Settings, the media-type list, the media settings of one condition,
// Add to List and Folder Settings, and the nine line-type pictures the media
// settings show beside their radio buttons.
#pragma once

#include <cstdint>

#include "platform/sdk/resources.h"

extern const DialogResource kMediaDialogs[];
extern const int32_t kMediaDialogCount;
// Nine pictures, kLinePictureWidth x kLinePictureHeight pixels each, line type 0 first.
const PictureResource* lineTypePictures(int32_t* count);
