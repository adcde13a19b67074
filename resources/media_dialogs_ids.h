// Numbers and ADM names of the settings dialog's small dialogs: Save / Load
// Settings, the media-type list, the media settings of one condition, Add to
// List and Folder Settings; their items, menus, line-type pictures and texts.
// One set for every build. OK and Cancel keep 1 and 2, so Enter and Escape
// reach their procedures.
#pragma once

#include <cstdint>

#include "resources/main_dialog_ids.h"

// ---- Save / Load Settings ------------------------------------------------------
constexpr int32_t kDlgSaveLoad = 157;
#define kAdmSaveLoad "MIROLANT ZRV318 IDD_REGISTER"
constexpr int32_t kIdcSaveLoadClose = 1;  // the default button
constexpr int32_t kIdcSaveAs = 16119;
constexpr int32_t kIdcLoadSettings = 1125;

// ---- Media Type List ---------------------------------------------------------------
constexpr int32_t kDlgMediaList = 16503;
#define kAdmMediaList "MIROLANT ZRV318 IDD_OP_MEDIALIST"
constexpr int32_t kIdcListClose = 1;   // "Close", "OK" or "Add" by mode
constexpr int32_t kIdcListCancel = 2;
constexpr int32_t kIdcListNameHeader = 3001;  // the seven headings, in column order
constexpr int32_t kIdcListCondNoHeader = 3002;
constexpr int32_t kIdcListSpeedHeader = 3003;
constexpr int32_t kIdcListForceHeader = 3004;
constexpr int32_t kIdcListQualityHeader = 3005;
constexpr int32_t kIdcListLineTypeHeader = 3006;
constexpr int32_t kIdcListPitchHeader = 3007;
constexpr int32_t kIdcMediaListBox = 3010;
constexpr int32_t kIdcListCreate = 3011;
constexpr int32_t kIdcListCopy = 3012;
constexpr int32_t kIdcListModify = 3013;
constexpr int32_t kIdcListDelete = 3014;
constexpr int32_t kIdcListLoad = 3015;
constexpr int32_t kIdcListDummy = 3016;  // hidden default: Enter only moves the focus

// ---- Media settings ---------------------------------------------------------------
constexpr int32_t kDlgMediaSettings = 16504;
#define kAdmMediaSettings "MIROLANT ZRV318 IDD_OP_MEDIA_SETTING"
constexpr int32_t kIdcMediaOk = 1;
constexpr int32_t kIdcMediaCancel = 2;
constexpr int32_t kIdcMediaName = 3101;
constexpr int32_t kIdcMediaCondNo = 3102;
constexpr int32_t kIdcMediaSpeed = 3103;
constexpr int32_t kIdcMediaForce = 3104;
constexpr int32_t kIdcMediaQuality = 3105;
constexpr int32_t kIdcMediaLineType1 = 3111;     // radios "1." .. "9.": 3111 + line type
constexpr int32_t kIdcMediaLinePicture1 = 3121;  // their pictures: 3121 + line type
constexpr int32_t kIdcMediaPitchLabel = 3130;
// The pitch edit shares the main dialog's pitch number: both take their range
// and precision from the same row of the numeric ranges.
constexpr int32_t kIdcMediaPitch = kIdcPitch;
constexpr int32_t kIdcMediaPitchUnit = 3132;
constexpr int32_t kIdcMediaRestore = 3133;
constexpr int32_t kIdcMediaDummy = 3134;  // hidden default: Enter only moves the focus
constexpr int32_t kLineTypeCount = 9;

// ---- Add to List -------------------------------------------------------------------
constexpr int32_t kDlgNameEntry = 16505;
#define kAdmNameEntry "MIROLANT ZRV318 IDD_MEDIA_NAME_ENTRY"
constexpr int32_t kIdcNameEntryOk = 1;
constexpr int32_t kIdcNameEntryCancel = 2;
constexpr int32_t kIdcNameEntryEdit = 3201;

// ---- Folder Settings ----------------------------------------------------------------
constexpr int32_t kDlgFolderSettings = 16506;
#define kAdmFolderSettings "MIROLANT ZRV318 IDD_FOLDER_SETTING"
constexpr int32_t kIdcFolderOk = 1;
constexpr int32_t kIdcFolderCancel = 2;
constexpr int32_t kIdcDefaultFolderText = 3301;
constexpr int32_t kIdcDefaultFolderSelect = 3302;
constexpr int32_t kIdcUserFolderText = 3303;
constexpr int32_t kIdcUserFolderSelect = 3304;

// ---- Pictures (the Cond. No. popup takes the main dialog's menu) ----------------------
constexpr int32_t kPicLineType1 = 421;        // line-type patterns: 421 + line type
constexpr int32_t kLinePictureWidth = 78;     // pixels
constexpr int32_t kLinePictureHeight = 16;
