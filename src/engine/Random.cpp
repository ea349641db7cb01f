/*
 * Draws game values and identifiers from two separate generators, so making an id never shifts the
 * game's sequence. Seed restarts only the first; SeedIds restarts the second, whose use is guarded
 * by a mutex.
 */
#include "engine/Random.h"

#include <mutex>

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
  // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2. An empty
  // range returns earlier without using up a draw.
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

namespace {
std::mutex g_idsMutex;
std::mt19937_64& Ids() {
  static std::mt19937_64 ids{std::random_device{}()};
  return ids;
}
}  // namespace

void Random::SeedIds(std::optional<uint64_t> seed) {
  std::lock_guard lock(g_idsMutex);
  // Mixed, so the ids are not the game generator's own first draws under the same seed.
  if (seed)
    Ids().seed(*seed ^ 0x5851f42d4c957f2dull);
  else
    Ids().seed(uint64_t(std::random_device{}()) << 32 ^ std::random_device{}());
}

uint64_t Random::NextId() {
  std::lock_guard lock(g_idsMutex);
  return Ids()();
}

}  // namespace engine
