#include "game/sim/Persona.h"

#include "engine/BoundedFile.h"
#include <toml++/toml.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/BoundedFile.h"
#include "engine/Paths.h"

namespace game::sim {
namespace {

struct Key {
  const char* path;  // "sessions.per_day"
  double Persona::*field;
  double min, max;
};

const Key kKeys[] = {
    {"sessions.per_day", &Persona::sessionsPerDay, 0.01, 100},
    {"sessions.minutes", &Persona::sessionMinutes, 0.1, 24 * 60},
    {"sessions.spread", &Persona::sessionSpread, 0, 0.99},
    {"mix.hub", &Persona::mixHub, 0, 1e6},
    {"mix.feed", &Persona::mixFeed, 0, 1e6},
    {"mix.refusal", &Persona::mixRefusal, 0, 1e6},
    {"mix.challenge", &Persona::mixChallenge, 0, 1e6},
    {"mix.video", &Persona::mixVideo, 0, 1e6},
    {"play.stint_minutes", &Persona::stintMinutes, 0.1, 24 * 60},
    {"play.hub_minutes", &Persona::hubMinutes, 0, 24 * 60},
    {"play.feed_seconds", &Persona::feedSeconds, 1, 3600},
    {"play.refusal_seconds", &Persona::refusalSeconds, 1, 3600},
    {"play.banner_close_seconds", &Persona::bannerCloseSeconds, 0.1, 3600},
    {"play.video_seconds", &Persona::videoSeconds, 1, 3600},
    {"play.video_abandon", &Persona::videoAbandon, 0, 1},
};

[[noreturn]] void Fail(const std::string& source, const std::string& key, const std::string& why) {
  throw PersonaError(source + ": " + key + ": " + why);
}

}  // namespace

std::filesystem::path PersonaDir() { return engine::Paths::ConfigDir() / "personas"; }

Persona ParsePersona(const std::string& text, const std::string& source) {
  toml::table root;
  try {
    root = toml::parse(text, source);
  } catch (const toml::parse_error& e) {
    std::ostringstream where;
    where << source << ":" << e.source().begin.line << ": " << e.description();
    throw PersonaError(where.str());
  }
  Persona p;
  std::set<std::string> known = {"name", "occupation", "sessions", "mix", "play"};
  for (const Key& k : kKeys) known.insert(k.path);

  // Every key of the file must be one we read: a misspelt key would silently play the default.
  for (auto& [key, node] : root) {
    std::string k(key.str());
    if (!known.contains(k)) Fail(source, k, "unknown key");
    if (const toml::table* t = node.as_table()) {
      for (auto& [sub, ignored] : *t) {
        std::string full = k + "." + std::string(sub.str());
        if (!known.contains(full)) Fail(source, full, "unknown key");
      }
    } else if (k == "sessions" || k == "mix" || k == "play") {
      Fail(source, k, "must be a table");
    }
  }

  if (auto n = root["name"]) {
    if (!n.is_string()) Fail(source, "name", "must be a text");
    p.name = *n.value<std::string>();
  }
  if (auto o = root["occupation"]) {
    if (!o.is_integer())
      Fail(source, "occupation", "must be a whole number (an occupation id, 2001 to 2006)");
    int64_t v = *o.value<int64_t>();
    if (v < 2001 || v > 2006)
      Fail(source, "occupation", "must be an occupation id from 2001 to 2006, not " + std::to_string(v));
    p.occupation = int(v);
  }
  for (const Key& k : kKeys) {
    toml::node_view<toml::node> v = root.at_path(k.path);
    if (!v) continue;
    if (!v.is_number()) Fail(source, k.path, "must be a number");
    double d = *v.value<double>();
    if (!(d >= k.min && d <= k.max)) {
      std::ostringstream why;
      why << "must be from " << k.min << " to " << k.max << ", not " << d;
      Fail(source, k.path, why.str());
    }
    p.*k.field = d;
  }
  if (p.mixHub + p.mixFeed + p.mixRefusal + p.mixChallenge + p.mixVideo <= 0)
    Fail(source, "mix", "at least one mode needs a share above 0");
  return p;
}

Persona LoadPersona(const std::string& nameOrFile) {
  std::filesystem::path path = nameOrFile;
  if (nameOrFile.find('/') == std::string::npos && path.extension() != ".toml")
    path = PersonaDir() / (nameOrFile + ".toml");
  std::string why;
  engine::ReadFault fault = engine::ReadFault::None;
  std::optional<std::string> text = engine::ReadBoundedFile(path, engine::read_limit::kSmall, &why, &fault);
  if (!text)
    throw PersonaError(fault == engine::ReadFault::Missing
                           ? "no persona \"" + nameOrFile + "\" (looked for " + path.string() + ")"
                           : "persona \"" + nameOrFile + "\": " + why);
  Persona p = ParsePersona(*text, path.string());
  if (p.name.empty()) p.name = path.stem().string();
  return p;
}

}  // namespace game::sim
