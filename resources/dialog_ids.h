// Numbers and ADM names of the dialogs both plug-ins carry for their messages,
// confirmations, About box and notices, of their items and icons, and of the
// texts those dialogs show. One set for every build.
#pragma once

#include <cstdint>

// Dialog resources.
constexpr int32_t kDlgSimpleMessage = 132;
constexpr int32_t kDlgTileConfirm = 158;
constexpr int32_t kDlgPlotConfirm = 160;
constexpr int32_t kDlgSensorNotice = 161;
constexpr int32_t kDlgModelNotice = 162;
constexpr int32_t kDlgAbout = 168;

// The ADM names the plug-ins open them under (the notices use text 16985).
#define kAdmSimpleMessage "MIROLANT ZRV318 IDD_SIMPLE_MESSAGE"
#define kAdmTileConfirm "MIROLANT ZRV318 IDD_TILE_REALLY"
#define kAdmPlotConfirm "MIROLANT ZRV318 IDD_PLOT_REALLY"
#define kAdmAbout "MIROLANT ZRV318 IDD_VERSION"

// Items.
constexpr int32_t kIdcOk = 1;
constexpr int32_t kIdcDummy = 1016;         // hidden default button of the confirmations
constexpr int32_t kIdcMessageText = 1103;   // static text of the message and confirmations
constexpr int32_t kIdcMessageIcon = 1104;   // picture item the icon is drawn in
constexpr int32_t kIdcTileYes = 1126;
constexpr int32_t kIdcTileNo = 1127;
constexpr int32_t kIdcTileCancel = 1128;
constexpr int32_t kIdcPlotYes = 1137;
constexpr int32_t kIdcPlotNo = 1138;
constexpr int32_t kIdcSensorDontShow = 1140;
constexpr int32_t kIdcModelDontShow = 1171;
constexpr int32_t kIdcSensorOk = 1175;

// Icon resources (numbered apart from dialogs: icon 162 is not dialog 162).
constexpr int32_t kIconWarning = 134;   // the simple message's
constexpr int32_t kIconQuestion = 162;  // the confirmations'

// Texts of the string table.
constexpr int32_t kStrProductName = 16901;  // "Orvanta": caption of every message
constexpr int32_t kStrOutputPage = 16959;   // "Output page %d / %d."
constexpr int32_t kStrNoticeName = 16985;   // "Orvanta": ADM name of the notices
