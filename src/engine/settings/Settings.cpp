/*
 * Answers typed setting lookups by trying overrides, the environment, the user's file and the
 * build's file in turn, moving on whenever a value does not convert or does not fit its spec. The
 * parsed files, the overrides and the record of warnings already given live in one shared state
 * behind a mutex. The files are read under that lock by the first lookup, and again once their
 * paths change or Reload has marked them stale. The text conversions and range checks also serve
 * CheckValue, which judges a value without touching the shared state.
 */
#include "engine/settings/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/BoundedFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {

struct FileLayer {
  std::filesystem::path file;
  std::optional<toml::table> table;  // empty when missing or malformed
};

// The mutex is not recursive: code that runs while it is held, file reading and warnings included,
// must not call a getter, Has, SourceOf, Override or Reload.
struct SettingsState {
  std::mutex mutex;
  bool loaded = false;
  FileLayer build, user;
  std::map<std::string, std::string, std::less<>> overrides;
  std::set<std::string> warned;
};
// A function-local static is built on first use, so settings can be looked up even while other
// globals are being initialised.
SettingsState& S() {
  static SettingsState s;
  return s;
}

// On any failure the layer comes back with its path but no table. Keeping the path lets Ready see
// that this file was already tried, so a missing or malformed file is not read again at each
// lookup.
FileLayer ReadLayer(const std::filesystem::path& file, bool required) {
  FileLayer layer{file, std::nullopt};
  std::error_code ec;
  // With the error code overload a path that cannot be examined counts as missing instead of
  // throwing.
  if (!std::filesystem::exists(file, ec)) {
    if (required) Log::Warning("settings file " + file.string() + " is missing; using defaults");
    return layer;
  }
  std::string why;
  std::optional<std::string> text = ReadBoundedFile(file, Settings::kMaxFileBytes, &why);
  if (!text) {
    Log::Error(why + "; the settings in it are not used");
    return layer;
  }
  try {
    layer.table = toml::parse(*text, file.string());
    // Keys no setting has: most often a misspelling, which would otherwise change nothing silently.
    for (auto& [section, node] : *layer.table) {
      // A value outside any section. Every known path has a dot in it, so a bare name always gets
      // a warning text and needs no test for an empty one.
      const toml::table* keys = node.as_table();
      if (!keys) {
        Log::Warning("settings file " + file.string() + ": " +
                     Settings::UnknownWarning(std::string(section.str())));
        continue;
      }
      for (auto& [key, value] : *keys) {
        // Unknown keys are only warned about; they stay in the table and can still be looked up.
        std::string path = std::string(section.str()) + "." + std::string(key.str());
        std::string warning = Settings::UnknownWarning(path);
        if (!warning.empty()) Log::Warning("settings file " + file.string() + ": " + warning);
      }
    }
  } catch (const toml::parse_error& e) {
    const auto& where = e.source().begin;
    Log::Error("settings file " + file.string() + ":" + std::to_string(where.line) + ":" +
               std::to_string(where.column) + ": " + std::string(e.description()) +
               "; its values are not used");
  }
  return layer;
}

// The caller must hold the mutex. Overrides are left alone when the files are reread, while the
// warning record is cleared so that values still wrong in the new files are reported again.
SettingsState& Ready() {
  auto& s = S();
  auto buildFile = Paths::ConfigDir() / "settings.toml";
  auto userFile = Paths::UserConfigDir() / "settings.toml";
  if (!s.loaded || s.build.file != buildFile || s.user.file != userFile) {
    s.build = ReadLayer(buildFile, true);
    s.user = ReadLayer(userFile, false);
    s.warned.clear();
    s.loaded = true;
  }
  return s;
}

// Checked before a path reaches the environment or the TOML tables. Brackets, which at_path would
// take for array indices, are refused along with other punctuation.
bool ValidPath(std::string_view path) {
  if (path.empty() || path.front() == '.' || path.back() == '.') return false;
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    // Reading i + 1 stays in range because a path ending in a dot was refused above.
    if (c == '.' && path[i + 1] == '.') return false;
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  }
  return true;
}

std::string Lower(std::string_view t) {
  std::string out(t);
  for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// --- conversions from text (environment and overrides) and from TOML nodes

template <class T>
std::optional<T> FromText(std::string_view text);

template <>
std::optional<std::string> FromText<std::string>(std::string_view text) {
  return std::string(text);
}
template <>
std::optional<int> FromText<int>(std::string_view text) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be the number: "12x" stops early, " 12" does not start, and a value too
  // large for int sets ec. All of them give no value.
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}
template <>
std::optional<double> FromText<double>(std::string_view text) {
  // from_chars also reads "inf" and "nan"; InRange refuses those for a numeric setting.
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}
template <>
std::optional<bool> FromText<bool>(std::string_view text) {
  std::string t = Lower(text);
  if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
  if (t == "false" || t == "0" || t == "no" || t == "off") return false;
  return std::nullopt;
}

template <class T>
std::optional<T> FromNode(const toml::node& node);

template <>
std::optional<std::string> FromNode<std::string>(const toml::node& node) {
  // value_exact does no conversion, so an integer in the file is not turned into text.
  if (auto v = node.value_exact<std::string>()) return *v;
  return std::nullopt;
}
template <>
std::optional<int> FromNode<int>(const toml::node& node) {
  auto v = node.value_exact<int64_t>();
  // TOML integers have 64 bits, so the limits are tested before narrowing: 3000000000 is refused
  // rather than wrapped.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return int(*v);
}
template <>
std::optional<double> FromNode<double>(const toml::node& node) {
  if (auto v = node.value_exact<double>()) return *v;
  // Lets a file say `master_volume = 1` without a decimal point.
  if (auto v = node.value_exact<int64_t>()) return double(*v);
  return std::nullopt;
}
template <>
std::optional<bool> FromNode<bool>(const toml::node& node) {
  if (auto v = node.value_exact<bool>()) return *v;
  return std::nullopt;
}

template <class T>
const char* TypeWord() {
  if constexpr (std::is_same_v<T, std::string>) return "a text";
  if constexpr (std::is_same_v<T, int>) return "an integer";
  if constexpr (std::is_same_v<T, double>) return "a number";
  if constexpr (std::is_same_v<T, bool>) return "true or false";
}

// True when the spec has nothing against the value. A setting without a spec has no limits, so
// false implies that `spec` is not null; callers rely on this when they dereference it.
template <class T>
bool InRange(const SettingSpec* spec, const T& v) {
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>) {
    if (!spec || (spec->kind != SettingSpec::Kind::Int && spec->kind != SettingSpec::Kind::Float))
      return true;
    double d = double(v);
    // Both ends count as inside. NaN and infinities are refused before the comparison.
    return std::isfinite(d) && d >= spec->min && d <= spec->max;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return !spec || !spec->form || !spec->form(v);
  } else {
    return true;
  }
}

// A text as a warning quotes it: at most 80 bytes of it.
std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  out.append(text.substr(0, 80));
  if (text.size() > 80) out.append("...");
  out.push_back('"');
  return out;
}

std::string RangeWords(const SettingSpec& spec);

// What a value of `path` should have been, for a value InRange refused.
template <class T>
std::string ExpectedWords(const SettingSpec& spec, const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    // Asks the form function again, because InRange keeps only its yes or no and not the wording.
    const char* form = spec.form ? spec.form(v) : nullptr;
    return form ? form : "";
  } else {
    return RangeWords(spec);
  }
}

std::string RangeWords(const SettingSpec& spec) {
  // to_string gives six decimals; trailing zeros go first, then a bare dot. 86400 runs from
  // "86400.000000" through "86400." to "86400"; the dot keeps the zeros of the whole part from
  // being stripped.
  auto num = [](double d) {
    std::string t = std::to_string(d);
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
  };
  return "a number from " + num(spec.min) + " to " + num(spec.max);
}

void WarnOnce(SettingsState& s, std::string_view path, const std::string& source, const std::string& shown,
              const char* expected) {
  // The value is not part of the key: one warning per setting and source, until the files are
  // reread.
  std::string key = std::string(path) + "|" + source;
  if (!s.warned.insert(key).second) return;
  Log::Warning("setting " + std::string(path) + " from " + source + " is " + shown + ", expected " +
               expected + "; ignored");
}

std::string Shown(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::string:
      return "a text";
    case toml::node_type::integer:
      return "an integer";
    case toml::node_type::floating_point:
      return "a float";
    case toml::node_type::boolean:
      return "a boolean";
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    // TOML's date, time and date-time nodes all end up here.
    default:
      return "a date or time";
  }
}

// Walks the sources from the strongest; `found` receives where the value came from.
template <class T>
std::optional<T> Lookup(std::string_view path, std::string* found = nullptr) {
  // The lock comes before Ready, which may replace both layers. `r` is the same object as `s`.
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto& r = Ready();
  if (!ValidPath(path)) {
    WarnOnce(r, path, "the caller", "not a setting name", "\"section.key\"");
    return std::nullopt;
  }
  const SettingSpec* spec = Settings::Find(path);
  // Gives a value only if the text converts and fits; otherwise it warns and returns empty, so the
  // caller moves on to the next source.
  auto tryText = [&](std::string_view text, const std::string& source) -> std::optional<T> {
    // Appended piece by piece: gcc 12 warns (-Wrestrict) wrongly about "\"" + std::string(...).
    std::string quoted = QuotedText(text);
    auto v = FromText<T>(text);
    if (!v) {
      WarnOnce(r, path, source, quoted, TypeWord<T>());
    } else if (!InRange(spec, *v)) {
      WarnOnce(r, path, source, quoted, ExpectedWords(*spec, *v).c_str());
      v.reset();
    } else if (found) {
      *found = source;
    }
    return v;
  };
  // The test is whether there is a value, not what it is: a bool override of "off" yields false
  // and still ends the search.
  if (auto it = r.overrides.find(path); it != r.overrides.end())
    if (auto v = tryText(it->second, "override")) return v;
  std::string env = Settings::EnvironmentName(path);
  // A variable that is set but empty is still tried: it is a valid text, and hides the files, but
  // for a number or a bool it is warned about and skipped.
  if (const char* text = std::getenv(env.c_str()))
    if (auto v = tryText(text, "environment " + env)) return v;
  // The user's file is asked first. If it has audio.master_volume = 1.5, the value converts but
  // lies outside 0 to 1, so a warning is logged and the build's file is tried.
  for (const FileLayer* layer : {&r.user, &r.build}) {
    if (!layer->table) continue;
    auto node = layer->table->at_path(path);
    if (!node) continue;
    if (auto v = FromNode<T>(*node.node())) {
      if (InRange(spec, *v)) {
        if (found) *found = layer->file.string();
        return v;
      }
      if constexpr (std::is_same_v<T, std::string>)
        WarnOnce(r, path, layer->file.string(), QuotedText(*v), ExpectedWords(*spec, *v).c_str());
      else
        WarnOnce(r, path, layer->file.string(), "out of range", RangeWords(*spec).c_str());
      // Skips the wrong-type warning below, as the type was right.
      continue;
    }
    WarnOnce(r, path, layer->file.string(), Shown(*node.node()), TypeWord<T>());
  }
  return std::nullopt;
}

}  // namespace

std::string Settings::GetString(std::string_view path, std::string_view defaultValue) {
  return Lookup<std::string>(path).value_or(std::string(defaultValue));
}
int Settings::GetInt(std::string_view path, int defaultValue) {
  return Lookup<int>(path).value_or(defaultValue);
}
double Settings::GetFloat(std::string_view path, double defaultValue) {
  return Lookup<double>(path).value_or(defaultValue);
}
bool Settings::GetBool(std::string_view path, bool defaultValue) {
  return Lookup<bool>(path).value_or(defaultValue);
}

// Tests for presence alone; no value is converted or compared with its range.
bool Settings::Has(std::string_view path) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto& r = Ready();
  if (!ValidPath(path)) return false;
  if (r.overrides.count(path) || std::getenv(EnvironmentName(path).c_str())) return true;
  for (const FileLayer* layer : {&r.user, &r.build})
    if (layer->table && layer->table->at_path(path)) return true;
  return false;
}

// Repeats the source order of Lookup, so a change to the order there has to be made here and in
// Has too.
std::string Settings::SourceOf(std::string_view path) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto& r = Ready();
  if (!ValidPath(path)) return "default";
  if (r.overrides.count(path)) return "override";
  std::string env = EnvironmentName(path);
  if (std::getenv(env.c_str())) return "environment " + env;
  for (const FileLayer* layer : {&r.user, &r.build})
    if (layer->table && layer->table->at_path(path)) return layer->file.string();
  return "default";
}

// Stores the text as it is; its type and range are judged only when a getter asks for it. A later
// override of the same path replaces the earlier one.
bool Settings::Override(std::string_view path, std::string_view value) {
  if (!ValidPath(path)) {
    Log::Error("setting override \"" + std::string(path) + "\": not a setting name (section.key)");
    return false;
  }
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.overrides[std::string(path)] = std::string(value);
  return true;
}

bool Settings::OverrideAssignment(std::string_view assignment) {
  // Splits at the first '=', so the value may contain more: "game.title=a=b" sets game.title to
  // "a=b". An empty name is refused by Override.
  auto eq = assignment.find('=');
  if (eq == std::string_view::npos) {
    Log::Error("setting override \"" + std::string(assignment) + "\": expected section.key=value");
    return false;
  }
  return Override(assignment.substr(0, eq), assignment.substr(eq + 1));
}

void Settings::ClearOverrides() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.overrides.clear();
}

// Only marks the files as stale; the next lookup reads them.
void Settings::Reload() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
}

const SettingSpec* Settings::Find(std::string_view path) {
  for (const SettingSpec& spec : Known())
    if (spec.path == path) return &spec;
  return nullptr;
}

std::string_view Settings::ClosestKnown(std::string_view path) {
  // Edit distance, case-blind, over the whole "section.key".
  auto distance = [](std::string_view a, std::string_view b) {
    // One row of the edit distance table is enough: after step i, row[j] is the distance between
    // the first i characters of `a` and the first j of `b`. For "ab" and "ac" the row goes 0 1 2,
    // then 1 0 1, then 2 1 1, giving 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
      size_t diagonal = row[0];
      row[0] = i;
      for (size_t j = 1; j <= b.size(); ++j) {
        // Saved before it is overwritten: the old row[j] is the diagonal neighbour of the next
        // column.
        size_t above = row[j];
        bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                    std::tolower(static_cast<unsigned char>(b[j - 1]));
        // The cheapest of dropping a character of `a`, inserting one of `b`, or replacing one,
        // which costs nothing when they match.
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
        diagonal = above;
      }
    }
    return row[b.size()];
  };
  std::string_view best;
  size_t bestDistance = SIZE_MAX;
  for (const SettingSpec& spec : Known()) {
    size_t d = distance(path, spec.path);
    // Strictly less, so the first of equally near names wins. There is no limit on the distance:
    // even a wholly unrelated path gets a suggestion.
    if (d < bestDistance) {
      bestDistance = d;
      best = spec.path;
    }
  }
  return best;
}

std::string Settings::UnknownWarning(std::string_view path) {
  if (Find(path)) return {};
  return "unknown setting \"" + std::string(path) + "\"; did you mean \"" + std::string(ClosestKnown(path)) +
         "\"?";
}

// Uses the same conversions and limits as a lookup of a text, so an override that passes here is
// accepted there when read as the setting's kind.
std::string Settings::CheckValue(std::string_view path, std::string_view value) {
  const SettingSpec* spec = Find(path);
  if (!spec) return {};
  auto refuse = [&](const std::string& wanted) {
    return "setting " + std::string(path) + " wants " + wanted + ", not \"" + std::string(value) + "\"";
  };
  switch (spec->kind) {
    case SettingSpec::Kind::Text: {
      const char* form = spec->form ? spec->form(value) : nullptr;
      return form ? refuse(form) : std::string();
    }
    case SettingSpec::Kind::Bool:
      return FromText<bool>(value) ? std::string() : refuse("true or false");
    case SettingSpec::Kind::Int: {
      auto v = FromText<int>(value);
      // substr(2) drops the "a " of the range wording: audio.frequency gives "a whole number from
      // 8000 to 192000".
      return v && InRange(spec, *v) ? std::string() : refuse("a whole " + RangeWords(*spec).substr(2));
    }
    case SettingSpec::Kind::Float: {
      auto v = FromText<double>(value);
      return v && InRange(spec, *v) ? std::string() : refuse(RangeWords(*spec));
    }
  }
  return {};
}

std::string Settings::EnvironmentName(std::string_view path) {
  std::string out = "ADCOLLECTOR_";
  // audio.master_volume becomes AUDIO_MASTER_VOLUME after the prefix. Names that differ only in
  // '.', '-' and '_' or in case share one variable. The cast is needed because toupper is
  // undefined for negative values.
  for (char c : path) out += (c == '.' || c == '-') ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace engine
