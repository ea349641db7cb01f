#pragma once
#include <future>
#include <memory>
#include <unordered_map>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

// Opens the sound device on a thread of its own so the first frames never wait for it (with no
// device, SDL's search for one takes a tenth of a second). Until it is open, voices play
// silently; looping ones (the music) move to the device when it opens, short sounds already
// started are let go. Voice ids stay the same across the move. Main thread, like any backend.
class OpeningAudioBackend : public AudioBackend {
 public:
  explicit OpeningAudioBackend(MixerAudioBackend::Config config);
  ~OpeningAudioBackend() override;

  // Takes the device if it has opened meanwhile; true once it has.
  bool Poll();
  // Blocks until the attempt is over; true when a device opened.
  bool Wait();
  bool hasDevice() const { return mixer_ != nullptr; }

  std::string name() const override;
  VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  float Volume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) override;
  int PlayingCount() override;
  void ApplyMasterVolume() override;
  void ForgetClip(const AudioClip* clip) override;

 private:
  struct Voice {
    VoiceId inner = 0;
    const AudioClip* clip = nullptr;  // while silent: what to play on the device
    bool loop = false;
    float volume = 1;
    bool paused = false;
  };
  AudioBackend& Current() { return mixer_ ? static_cast<AudioBackend&>(*mixer_) : silent_; }
  void Take(std::unique_ptr<MixerAudioBackend> mixer);
  Voice* Find(VoiceId id);

  NullAudioBackend silent_;
  std::unique_ptr<MixerAudioBackend> mixer_;
  std::future<std::unique_ptr<MixerAudioBackend>> opening_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
