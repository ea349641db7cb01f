#pragma once
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

// The one seeded generator for game rules (`--seed N` makes a run repeatable).
class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t seed();
  // Integer in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max].
  static float Range(float min, float max);
  static std::mt19937_64& Engine();

  // Identifiers (the player record's id): from the system's entropy, unless the run has a fixed
  // seed (`--seed`): then from a generator of their own seeded from it, so a seeded run makes the
  // same ids each time while the game's generator above gives the draws it gives without them.
  static void SeedIds(std::optional<uint64_t> seed);
  static uint64_t NextId();
};

// A well-mixed 32-bit hash, for values that must follow from their inputs alone (where a star
// of an effect sits, how a made-up leaderboard player grows) rather than from a generator.
inline uint32_t HashMix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

}  // namespace engine
