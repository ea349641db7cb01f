#include "engine/Random.h"

namespace engine {
namespace {
uint64_t g_seed = 12345;
std::mt19937_64& Gen() {
  static std::mt19937_64 gen(g_seed);
  return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) {
  g_seed = seed;
  Gen().seed(seed);
}
uint64_t Random::seed() { return g_seed; }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Gen());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  float v = d(Gen());
  return v > max ? max : v;
}

std::mt19937_64& Random::Engine() { return Gen(); }

}  // namespace engine
