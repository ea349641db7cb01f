#pragma once
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSystem.h"

struct Mix_Chunk;

namespace engine {

// Plays through SDL2_mixer: one mixer channel per playing voice, more channels allocated when
// every one is busy. Clips are decoded on first play and freed with the clip.
class MixerAudioBackend : public AudioBackend {
 public:
  struct Config {
    int frequency = 44100;
    int outputChannels = 2;
    int chunkSize = 1024;
    int mixChannels = 32;
    bool acceptDummyDriver = false;
  };
  // Opens the device; null (with a warning saying why) when there is none.
  static std::unique_ptr<MixerAudioBackend> Open(const Config& config);
  ~MixerAudioBackend() override;

  std::string name() const override { return "SDL2_mixer"; }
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
  MixerAudioBackend() = default;
  struct Voice {
    int channel;
    float volume;
    bool paused = false;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  // The voice, when it still owns its channel and the channel has not finished.
  Voice* Live(VoiceId voice);
  int FreeChannel();
  void ApplyVolume(const Voice& v);

  std::map<const AudioClip*, Mix_Chunk*> chunks_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelOwner_;
  VoiceId next_ = 1;
};

}  // namespace engine
