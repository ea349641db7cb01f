#include "engine/prefs/Prefs.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/BoundedFile.h"
#include "engine/BaseHooks.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/StorageSync.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct PrefsState {
  std::recursive_mutex mutex;
  bool loaded = false;
  std::filesystem::path file;
  std::map<std::string, Value> values;
  bool dirty = false;
  bool lastWriteFailed = false;
  bool hookInstalled = false;
  int writeGeneration = 0;  // the newest write waiting on the storage
};
PrefsState& S() {
  static PrefsState s;
  return s;
}

// Lives inside the engine's frame hook; when the engine goes away, it writes what is pending
// and lets the next engine get a hook of its own.
struct HookToken {
  ~HookToken() {
    S().hookInstalled = false;
    try {
      Prefs::Flush();
    } catch (...) {  // a destructor must not throw; a failed write has logged itself
    }
  }
};

void SetAside(const std::filesystem::path& file, const std::string& why) {
  const std::filesystem::path aside = DamagedName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec)
    Log::Error("preferences file " + file.string() + " is damaged (" + why + ") and cannot be moved aside (" +
               ec.message() + "); starting with empty preferences");
  else
    Log::Error("preferences file " + file.string() + " is damaged (" + why + "); moved aside to " +
               aside.filename().string() + ", starting with empty preferences");
}

// The text with every number too large for a double (1e400) written as null instead, so that the
// reader skips that one key, with a warning, rather than losing the whole file.
std::string NullOverflowingNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) out += text[++i];
      else if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      ++i;
      continue;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = i + 1;
      while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                   text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
        ++end;
      std::string number(text.substr(i, end - i));
      double v = std::strtod(number.c_str(), nullptr);
      out += std::isinf(v) ? std::string("null") : number;
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

void LoadFrom(PrefsState& s, const std::filesystem::path& file) {
  s.values.clear();
  s.file = file;
  s.loaded = true;
  s.dirty = false;
  s.lastWriteFailed = false;
  std::error_code ec;
  std::filesystem::path source = file;
  if (!std::filesystem::exists(file, ec)) {
    // Preferences used to live in the config folder, shared by every data folder; the first run
    // with this data folder starts from that file, then keeps its own.
    std::filesystem::path old = Paths::UserConfigDir() / "prefs.json";
    if (old == file || !std::filesystem::is_regular_file(old, ec)) return;
    source = old;
    s.dirty = true;
    Log::Debug("preferences taken over from " + old.string() + " into " + file.string());
  }
  std::string error;
  auto bytes = ReadBoundedFile(source, read_limit::kSmall, &error);
  if (!bytes) {
    Log::Error("cannot read preferences: " + error);
    s.dirty = false;
    return;
  }
  // A damaged file of this folder is set aside; the old shared one is only not taken over.
  auto damaged = [&](const std::string& why) {
    if (source == file) return SetAside(file, why);
    Log::Error("preferences file " + source.string() + " is damaged (" + why + "); not taken over");
    s.dirty = false;
  };
  nlohmann::json doc;
  try {
    try {
      doc = nlohmann::json::parse(*bytes);
    } catch (const nlohmann::json::out_of_range&) {
      doc = nlohmann::json::parse(NullOverflowingNumbers(*bytes));
    }
  } catch (const nlohmann::json::exception& e) {
    damaged(e.what());
    return;
  }
  if (!doc.is_object()) {
    damaged("not a JSON object");
    return;
  }
  for (const char* section : {"ints", "floats", "strings"})
    if (doc.contains(section) && !doc[section].is_object()) {
      damaged(std::string("\"") + section + "\" is not an object");
      return;
    }
  auto skip = [&](const std::string& key, const char* what) {
    Log::Warning("preferences file " + file.string() + ": key \"" + key + "\" is not " + what + "; ignored");
  };
  if (auto it = doc.find("ints"); it != doc.end())
    for (auto& [k, v] : it->items()) {
      // Read by its own sign: a large unsigned number must not wrap round to a small negative one.
      bool fits = v.is_number_unsigned()  ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                  : v.is_number_integer() ? v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                v.get<int64_t>() <= std::numeric_limits<int>::max()
                                          : false;
      if (fits)
        s.values[k] = int(v.get<int64_t>());
      else
        skip(k, "a 32-bit integer");
    }
  if (auto it = doc.find("floats"); it != doc.end())
    for (auto& [k, v] : it->items()) {
      if (v.is_number() && std::isfinite(v.get<double>()) &&
          std::abs(v.get<double>()) <= double(std::numeric_limits<float>::max()))
        s.values[k] = v.get<float>();
      else
        skip(k, "a finite 32-bit number");
    }
  if (auto it = doc.find("strings"); it != doc.end())
    for (auto& [k, v] : it->items()) {
      if (v.is_string())
        s.values[k] = v.get<std::string>();
      else
        skip(k, "a text");
    }
}

bool WriteOut(PrefsState& s) {
  nlohmann::json doc = {{"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
  for (auto& [k, v] : s.values) {
    if (auto* i = std::get_if<int>(&v))
      doc["ints"][k] = *i;
    else if (auto* f = std::get_if<float>(&v))
      doc["floats"][k] = *f;
    else
      doc["strings"][k] = std::get<std::string>(v);
  }
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  bool ok = WriteFileAtomic(s.file, text, false);
  s.dirty = !ok;
  s.lastWriteFailed = !ok;
  if (!ok) return false;
  // Kept once the storage says so (in a page, when the browser's database has it). A failed sync
  // leaves the values in memory and the preferences dirty, written again at the next change or
  // Save(); an answer for an older write than the newest is ignored (the newest holds it all).
  const int generation = ++s.writeGeneration;
  auto settled = std::make_shared<std::optional<bool>>();
  SyncStorage([generation, settled, file = s.file](int error, const std::string& why) {
    auto& st = S();
    std::lock_guard lock(st.mutex);
    if (generation != st.writeGeneration) return;
    if (error == 0) {
      *settled = true;
      return;
    }
    Log::Error("cannot keep the preferences " + file.string() + ": " + why);
    st.dirty = true;
    st.lastWriteFailed = true;
    *settled = false;
  });
  return settled->value_or(false);
}

// Loads on first use, and again when the data folder has moved (after writing what was pending).
PrefsState& Ready() {
  auto& s = S();
  auto file = Prefs::File();
  if (!s.loaded || s.file != file) {
    if (s.loaded && s.dirty) WriteOut(s);
    LoadFrom(s, file);
  }
  return s;
}

void Changed(PrefsState& s) {
  s.dirty = true;
  s.lastWriteFailed = false;
  if (s.hookInstalled) return;
  if (BaseHooks::addFrameHook) {
    auto token = std::make_shared<HookToken>();
    s.hookInstalled = true;
    BaseHooks::addFrameHook([token] { Prefs::Flush(); });
  }
}

template <class T>
T Get(const std::string& key, T def) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto& r = Ready();
  auto it = r.values.find(key);
  if (it == r.values.end()) return def;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return def;
}

void Set(const std::string& key, Value value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto& r = Ready();
  auto it = r.values.find(key);
  if (it != r.values.end() && it->second == value) return;
  r.values[key] = std::move(value);
  Changed(r);
}

}  // namespace

// Preferences belong to the data folder: two copies with folders of their own never share them.
std::filesystem::path Prefs::File() { return Paths::DataDir() / "prefs.json"; }

void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }
int Prefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }

void Prefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Prefs.SetFloat(\"" + key + "\"): " + std::to_string(value) +
                 " cannot be stored; value kept");
    return;
  }
  Set(key, value);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }

void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}

bool Prefs::HasKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return Ready().values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto& r = Ready();
  if (r.values.erase(key)) Changed(r);
}

void Prefs::DeleteAll() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto& r = Ready();
  if (r.values.empty()) return;
  r.values.clear();
  Changed(r);
}

bool Prefs::Save() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.loaded || !s.dirty) return true;
  return WriteOut(s);
}

void Prefs::Flush() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (s.loaded && s.dirty && !s.lastWriteFailed) WriteOut(s);
}

void Prefs::Reload() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.values.clear();
  s.dirty = false;
  s.lastWriteFailed = false;
}

}  // namespace engine
