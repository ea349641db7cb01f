/*
 * Owns the one audio backend of the process and decides which kind it is: a mixer on a device, one
 * that opens in the background, or a silent null backend. Replacing or dropping the backend raises
 * the generation, which is how audio sources notice that their voice ids no longer count.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpeningAudioBackend.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/settings/Settings.h"

namespace engine {
namespace {

struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  bool device = false;
  // Points into `backend` without owning it, so Shutdown clears it before the backend is
  // destroyed.
  OpeningAudioBackend* opening = nullptr;  // the backend while the device opens in the background
  uint64_t generation = 1;
  float master = 1.f;
};
AudioState& S() {
  static AudioState s;
  return s;
}

}  // namespace

// True with inBackground means only that opening has begun; hasDevice() tells whether it
// succeeded. False means the null backend is in use. Starting from generation 1, a first Init
// gives 2 and a second gives 4, as its Shutdown counts as well.
bool AudioSystem::Init(const AudioOptions& options) {
  Shutdown();
  RegisterAudioComponents();
  auto& s = S();
  s.master = std::clamp(float(Settings::GetFloat("audio.master_volume", 1.0)), 0.f, 1.f);
  if (!options.headless && Settings::GetBool("audio.enabled", true)) {
    MixerAudioBackend::Config config;
    config.frequency = Settings::GetInt("audio.frequency", config.frequency);
    config.outputChannels = Settings::GetInt("audio.output_channels", config.outputChannels);
    config.chunkSize = Settings::GetInt("audio.chunk_size", config.chunkSize);
    config.mixChannels = Settings::GetInt("audio.mix_channels", config.mixChannels);
    config.acceptDummyDriver = options.acceptDummyDriver;
    if (options.inBackground) {
      auto opening = std::make_unique<OpeningAudioBackend>(config);
      s.opening = opening.get();
      s.backend = std::move(opening);
      s.device = false;
      ++s.generation;
      return true;
    }
    if (auto mixer = MixerAudioBackend::Open(config)) {
      s.backend = std::move(mixer);
      s.device = true;
      ++s.generation;
      return true;
    }
  }
  s.backend = std::make_unique<NullAudioBackend>();
  s.device = false;
  ++s.generation;
  return false;
}

void AudioSystem::Shutdown() {
  auto& s = S();
  if (!s.backend) return;
  s.opening = nullptr;
  s.backend.reset();
  s.device = false;
  ++s.generation;
}

// Callers get a usable backend even before Init or after Shutdown, because a null one is made on
// demand.
AudioBackend& AudioSystem::Backend() {
  auto& s = S();
  if (!s.backend) {
    s.backend = std::make_unique<NullAudioBackend>();
    ++s.generation;
  }
  return *s.backend;
}

uint64_t AudioSystem::generation() { return S().generation; }
bool AudioSystem::hasDevice() {
  auto& s = S();
  if (s.opening) return s.opening->Poll();
  return s.device;
}
float AudioSystem::masterVolume() { return S().master; }

void AudioSystem::SetMasterVolume(float volume) {
  S().master = std::clamp(volume, 0.f, 1.f);
  if (S().backend) S().backend->ApplyMasterVolume();
}

// Checks the pointer rather than calling Backend(), so a clip destroyed after Shutdown does not
// bring a new backend into being.
void AudioSystem::ForgetClip(const AudioClip* clip) {
  if (S().backend) S().backend->ForgetClip(clip);
}

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace engine
