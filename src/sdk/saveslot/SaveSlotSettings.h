#pragma once

// Settings of the save-slot store: their names in the settings store and their defaults.
namespace saveslot::settings {

inline constexpr const char* kAutoSaveInterval = "save.autosave_interval";  // seconds; 0 switches it off
inline constexpr double kAutoSaveIntervalSeconds = 30.0;
inline constexpr const char* kSaveOnQuitSetting = "save.on_quit";
inline constexpr bool kSaveOnQuit = true;
inline constexpr const char* kSaveOnFocusLossSetting = "save.on_focus_loss";
inline constexpr bool kSaveOnFocusLoss = true;
inline constexpr int kDefaultSlot = 0;
inline constexpr int kMaxSlot = 99;

}  // namespace saveslot::settings
