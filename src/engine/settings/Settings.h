#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A setting the program reads: its kind and, for numbers, the values it accepts (both ends
// included). A value outside them is refused like one of the wrong type.
// A text setting may have a form of its own: `form` answers what is expected ("one of auto, on,
// off") for a text that does not have it, and nothing for one that does.
struct SettingSpec {
  enum class Kind { Text, Int, Float, Bool };
  std::string_view path;
  Kind kind = Kind::Text;
  double min = 0, max = 0;
  const char* (*form)(std::string_view text) = nullptr;
};

// Build-time settings, looked up by "section.key". Each value comes from the first of these
// that has it:
//   1. an override (`--set section.key=value`, Settings::Override);
//   2. the environment variable ADCOLLECTOR_<SECTION>_<KEY> (upper case, '.' and '-' as '_');
//   3. the user's copy, Paths::UserConfigDir()/settings.toml;
//   4. the build's file, Paths::ConfigDir()/settings.toml;
//   5. the default given to the getter.
// A value of the wrong type, outside its setting's range or not of its form, is reported once
// with a warning and the next source is used. A settings file that is a folder, a device or a
// pipe, or larger than kMaxFileBytes, is reported as an error and not read. Keys of the files that no setting
// has are warned about, naming the closest known one. Files are read on first use (and again when their
// folders move, or on Reload).
class Settings {
 public:
  static constexpr uintmax_t kMaxFileBytes = 1 << 20;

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

  // --- the known settings
  static const std::vector<SettingSpec>& Known();
  static const SettingSpec* Find(std::string_view path);
  // The known setting nearest to `path` in spelling.
  static std::string_view ClosestKnown(std::string_view path);
  // What is wrong with `value` for `path`: empty when it is a value of the setting's kind within
  // its range; unknown settings pass (they are warned about instead, see UnknownWarning).
  static std::string CheckValue(std::string_view path, std::string_view value);
  // "unknown setting "x.y"; did you mean "x.z"?", or empty for a known setting.
  static std::string UnknownWarning(std::string_view path);
};

}  // namespace engine
