#pragma once
#include <string>
#include <string_view>

namespace engine {

// Build-time settings, looked up by "section.key". Each value comes from the first of these
// that has it:
//   1. an override (`--set section.key=value`, Settings::Override);
//   2. the environment variable ADCOLLECTOR_<SECTION>_<KEY> (upper case, '.' and '-' as '_');
//   3. the user's copy, Paths::UserConfigDir()/settings.toml;
//   4. the build's file, Paths::ConfigDir()/settings.toml;
//   5. the default given to the getter.
// A value of the wrong type is reported once with a warning and the next source is used.
// Files are read on first use (and again when their folders move, or on Reload).
class Settings {
 public:
  static std::string GetString(std::string_view path, std::string_view defaultValue = "");
  static int GetInt(std::string_view path, int defaultValue = 0);
  // Integers are accepted where a float is asked for.
  static double GetFloat(std::string_view path, double defaultValue = 0);
  // Environment and override texts: true/false, 1/0, yes/no, on/off (any case).
  static bool GetBool(std::string_view path, bool defaultValue = false);
  static bool Has(std::string_view path);
  // Where the value of `path` comes from, for logs: "override", "environment ADCOLLECTOR_A_B",
  // a file name, or "default".
  static std::string SourceOf(std::string_view path);

  // Sets a value above every other source; false (with an error) when `path` is malformed.
  static bool Override(std::string_view path, std::string_view value);
  // Takes "section.key=value", as given to --set.
  static bool OverrideAssignment(std::string_view assignment);
  static void ClearOverrides();

  // Reads the files again (overrides stay).
  static void Reload();
  // The environment variable consulted for `path`.
  static std::string EnvironmentName(std::string_view path);
};

}  // namespace engine
