#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The player's persistent key-value preferences (ints, floats and texts), kept in
// Paths::DataDir()/prefs.json (a data folder without one starts from the config folder's, where
// they used to be kept). Each key holds one value of one type; reading it as another
// type gives the default, as PlayerPrefs does. Changes are written at the end of the frame
// in which they were made, on Save(), and when the engine shuts down; every write is atomic.
// Main thread.
class Prefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  // Non-finite values cannot be stored: the call is refused with a warning.
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes pending changes now; true when the file holds every change and is kept (in a page:
  // false until the browser's database has answered; a failed answer makes them pending again).
  static bool Save();
  // The end-of-frame write: like Save, but after a failed write it waits for the next change
  // instead of retrying (and logging) every frame.
  static void Flush();
  // Forgets what is in memory, without saving, and reads the file again on the next call
  // (what a restart does; also used when the data folder moves).
  static void Reload();
  static std::filesystem::path File();
};

}  // namespace engine
