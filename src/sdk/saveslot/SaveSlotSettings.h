#pragma once

// Settings of the save-slot store, kept in this one place until the engine's settings store
// serves them.
namespace saveslot::settings {

inline constexpr double kAutoSaveIntervalSeconds = 30.0;  // 0 switches interval saving off
inline constexpr bool kSaveOnQuit = true;
inline constexpr bool kSaveOnFocusLoss = true;
inline constexpr int kDefaultSlot = 0;
inline constexpr int kMaxSlot = 99;

}  // namespace saveslot::settings
