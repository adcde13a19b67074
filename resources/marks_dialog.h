// The registration-mark plug-in's own resources: the "Registration Marks"
// dialog and the seven pictures its draw procedures show. The plug-in's
// resource record carries them after the dialogs and icons every plug-in has.
#pragma once

#include <cstdint>

#include "platform/sdk/resources.h"

// The common dialogs followed by the registration-mark dialog.
const DialogResource* marksPluginDialogs(int32_t* count);
const PictureResource* marksPluginPictures(int32_t* count);
