#pragma once
#include <unordered_map>

#include "engine/audio/AudioSystem.h"

namespace engine {

// Plays silently: a voice lasts its clip's length on the game clock (paused time excluded);
// looping voices last until stopped.
class NullAudioBackend : public AudioBackend {
 public:
  std::string name() const override { return "null"; }
  VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  float Volume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) override;
  int PlayingCount() override;

 private:
  struct Voice {
    double length;
    bool loop;
    float volume;
    double started;      // game time the clip began, moved forward by paused spans
    double pausedAt = -1;
  };
  bool Finished(const Voice& v) const;
  void Prune();
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
