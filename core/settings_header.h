// The [Generic] header a settings file is read by: a file whose header
// differs is not read. Do not change: stored in users' files.
#pragma once

// Key and value, in the order a file holds them.
inline constexpr const char* kSettingsHeader[][2] = {
    {"Product", "ZRV318 Mirolant Orvanta"}, {"Type", "GlobalSettings"}, {"Version", "001"}};
