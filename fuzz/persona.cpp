// A simulator persona's TOML text, read from arbitrary bytes: it is a persona within the bounds
// of every key, or a persona error naming what is wrong; nothing else escapes and nothing crashes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/sim/Persona.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    game::sim::Persona p = game::sim::ParsePersona(text, "fuzz.toml");
    for (double v : {p.sessionsPerDay, p.sessionMinutes, p.sessionSpread, p.mixHub, p.mixFeed, p.mixRefusal,
                     p.mixChallenge, p.mixVideo, p.stintMinutes, p.hubMinutes, p.feedSeconds, p.refusalSeconds,
                     p.bannerCloseSeconds, p.videoSeconds, p.videoAbandon})
      if (!std::isfinite(v) || v < 0) std::abort();
    if (p.occupation < 2001 || p.occupation > 2006) std::abort();
  } catch (const game::sim::PersonaError& e) {
    if (std::string(e.what()).empty()) std::abort();
  }
  return 0;
}
