#pragma once
#include <cstdint>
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
};

}  // namespace engine
