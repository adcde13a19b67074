// Numbers of the texts in the plug-ins' string tables.
#pragma once

#include <cstdint>

// Shared submenu.
constexpr int32_t kStrSubmenuItem = 16906;   // "Orvan&ta"
constexpr int32_t kStrSubmenuGroup = 16907;  // "Orvanta"
// Cutting plug-in.
constexpr int32_t kStrOutputItem = 16908;    // "&Output to Plotter..."
constexpr int32_t kStrSettingsItem = 16910;  // "&Settings..."
constexpr int32_t kStrAutoCorrectWithoutMarks = 16984;
constexpr int32_t kStrMakerName = 16950;   // "MIROLANT": plotter queues' description and driver
constexpr int32_t kStrJobProduct = 16951;  // "MIROLANT Orvanta": first part of a print job's title
constexpr int32_t kStrNoDriver = 16952;    // "A Mirolant Plotter Driver could not be found."
// Registration-mark plug-in.
constexpr int32_t kStrCreateMarksItem = 17101;  // "Create Registration Marks..."
constexpr int32_t kStrGuideItem = 17102;        // "How to Print and Cut"
constexpr int32_t kStrGuideFile = 17103;        // "PrintAndCutGuide.PDF"
