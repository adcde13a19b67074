// The error report's resources, carried by both plug-ins: the indexed string
// list of host codes and their messages, and the dialog that shows one.
#pragma once

#include <cstdint>

#include "platform/sdk/resources.h"

constexpr int32_t kErrorStringList = 16050;
constexpr int32_t kErrorDialogId = 16051;
#define kAdmErrorDialog "Error Dialog"

// Items of the error dialog.
constexpr int32_t kIdcErrorOk = 1;
constexpr int32_t kIdcErrorMessage = 2;
constexpr int32_t kIdcErrorCode = 3;
constexpr int32_t kErrorDialogItemCount = 4;

extern const DialogItemResource kErrorDialogItems[kErrorDialogItemCount];
extern const StringListResource kErrorStringLists[];
extern const int32_t kErrorStringListCount;
