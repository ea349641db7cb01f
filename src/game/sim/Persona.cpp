/*
 * Turns a persona written in TOML into a checked Persona, and works out the share of such players
 * still playing after a given number of days. LoadPersona finds and reads the file, ParsePersona
 * checks its keys and values, and Retention relies on the limits checked there. The kKeys table
 * drives both the search for unknown keys and the reading of the numbers. Problems found on the
 * way are thrown as PersonaError.
 */
#include "game/sim/Persona.h"

#include "engine/BoundedFile.h"
#include <toml++/toml.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/BoundedFile.h"
#include "engine/Paths.h"

namespace game::sim {
namespace {

// Ties a dotted TOML path to the member it fills and the range it accepts, both ends included. The
// member pointer lets one loop set all the numeric fields.
struct Key {
  const char* path;  // "sessions.per_day"
  double Persona::*field;
  double min, max;
};

// The retention minimums lie above 0 because Retention takes logarithms of these shares. A path in
// a new table also needs that table's name in ParsePersona, in the known set and in the test that
// it is a table.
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
    {"retention.day1", &Persona::retentionDay1, 0.0001, 1},
    {"retention.day7", &Persona::retentionDay7, 0.0001, 1},
    {"retention.day30", &Persona::retentionDay30, 0.0001, 1},
};

[[noreturn]] void Fail(const std::string& source, const std::string& key, const std::string& why) {
  throw PersonaError(source + ": " + key + ": " + why);
}

}  // namespace

// Interpolates between the logarithms of the given shares, so within each stretch the share falls
// by a constant factor per day. With 0.4 on day 1 and 0.2 on day 7, day 4 has f = 3 / 6 = 0.5 and
// gives about 0.283, the geometric mean.
double Persona::Retention(double day) const {
  // The negated test also catches NaN, which gives 1 just as day 0 and negative days do.
  if (!(day > 0)) return 1;
  const double pts[4][2] = {{0, 0.0},
                            {1, std::log(retentionDay1)},
                            {7, std::log(retentionDay7)},
                            {30, std::log(retentionDay30)}};
  for (int i = 1; i < 4; ++i)
    if (day <= pts[i][0]) {
      const double f = (day - pts[i - 1][0]) / (pts[i][0] - pts[i - 1][0]);
      return std::exp(pts[i - 1][1] + f * (pts[i][1] - pts[i - 1][1]));
    }
  // Past day 30 the last stretch goes on at its own slope, 23 being the days from 7 to 30. With
  // 0.2 on day 7 and 0.1 on day 30, day 53 gives 0.05.
  const double slope = (pts[3][1] - pts[2][1]) / 23.0;
  return std::exp(pts[3][1] + (day - 30) * slope);
}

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
  // Table names stand beside the full paths because the loop below checks both levels against this
  // one set.
  std::set<std::string> known = {"name", "occupation", "sessions", "mix", "play", "retention"};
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
    } else if (k == "sessions" || k == "mix" || k == "play" || k == "retention") {
      // Without this, a line such as sessions = 5 would pass as a known key and leave the defaults
      // in place.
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
    // An absent key keeps the member's default.
    if (!v) continue;
    if (!v.is_number()) Fail(source, k.path, "must be a number");
    double d = *v.value<double>();
    // Negated so that NaN, which TOML can express, is refused too; d < min || d > max would let it
    // through.
    if (!(d >= k.min && d <= k.max)) {
      std::ostringstream why;
      why << "must be from " << k.min << " to " << k.max << ", not " << d;
      Fail(source, k.path, why.str());
    }
    p.*k.field = d;
  }
  // The ranges rule out negative shares, so the sum is 0 only when all five are 0.
  if (p.mixHub + p.mixFeed + p.mixRefusal + p.mixChallenge + p.mixVideo <= 0)
    Fail(source, "mix", "at least one mode needs a share above 0");
  // Equal shares pass. With this order kept, and day1 at most 1, the curve in Retention cannot
  // rise, not even past day 30.
  if (p.retentionDay7 > p.retentionDay1 || p.retentionDay30 > p.retentionDay7)
    Fail(source, "retention", "the shares still playing cannot grow: day1 >= day7 >= day30");
  p.source = source;
  p.text = text;
  return p;
}

Persona LoadPersona(const std::string& nameOrFile) {
  std::filesystem::path path = nameOrFile;
  // A bare name is looked up in the persona folder. Anything with a slash or ending in .toml is
  // taken as a path as it stands, so a file name with its extension is not searched for in that
  // folder.
  if (nameOrFile.find('/') == std::string::npos && path.extension() != ".toml")
    path = PersonaDir() / (nameOrFile + ".toml");
  std::string why;
  engine::ReadFault fault = engine::ReadFault::None;
  std::optional<std::string> text = engine::ReadBoundedFile(path, engine::read_limit::kSmall, &why, &fault);
  // A missing file names the path that was tried, which shows how a bare name was resolved; other
  // faults pass on the reader's reason.
  if (!text)
    throw PersonaError(fault == engine::ReadFault::Missing
                           ? "no persona \"" + nameOrFile + "\" (looked for " + path.string() + ")"
                           : "persona \"" + nameOrFile + "\": " + why);
  Persona p = ParsePersona(*text, path.string());
  // ParsePersona leaves the name empty when the text gives none, and only here is there a file
  // name to fall back on.
  if (p.name.empty()) p.name = path.stem().string();
  return p;
}

}  // namespace game::sim
