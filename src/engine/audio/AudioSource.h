#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// Plays one clip at a time on its node. The effective level is volume, or silence when muted
// (the voice keeps playing, so unmuting resumes where it is). Disabling the component stops it;
// enabling it plays the clip when playOnAwake is set. Pitch and spatial blend are kept for the
// game but not applied: the game only plays plain stereo sounds.
class AudioSource : public Behaviour {
 public:
  ~AudioSource() override;
  std::string TypeName() const override { return "AudioSource"; }
  // Fields: "clip" (resource path), "loop", "volume", "mute", "pitch", "spatialBlend", "playOnAwake".
  void ReadFields(const nlohmann::json& fields) override;

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops what is playing.
  void SetClip(AudioClipPtr clip);
  bool loop() const { return loop_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);  // clamped to 0..1
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Plays the clip from its start (restarting it when playing). Refused with a warning while
  // the component is disabled or its node inactive; nothing happens without a clip.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // False when stopped, finished or paused.
  bool isPlaying() const;
  bool isPaused() const;
  // The level the voice plays at now (volume, 0 when muted), before the master volume; 0 when
  // nothing plays.
  float outputVolume() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float EffectiveVolume() const { return mute_ ? 0.f : volume_; }
  // The voice when it belongs to the backend in use.
  VoiceId LiveVoice() const;

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.f;
  bool mute_ = false;
  float pitch_ = 1.f;
  float spatialBlend_ = 0.f;
  bool playOnAwake_ = true;
  VoiceId voice_ = 0;
  uint64_t generation_ = 0;
  bool paused_ = false;
};

}  // namespace engine
