/*
 * Drives a single backend voice for a component. The voice id is stored with the audio system's
 * generation, and calls reach the backend through LiveVoice, so an id from a replaced backend is
 * treated as no voice at all. Play stops the old voice before starting another, and disabling or
 * destroying the component stops it too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/resources/Resources.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::ReadFields(const nlohmann::json& fields) {
  Behaviour::ReadFields(fields);
  // A missing key leaves the current clip alone, while an explicit null clears it.
  if (auto it = fields.find("clip"); it != fields.end())
    SetClip(it->is_null() ? nullptr : Resources::Load<AudioClip>(it->get<std::string>()));
  loop_ = fields.value("loop", loop_);
  SetVolume(fields.value("volume", volume_));
  SetMute(fields.value("mute", mute_));
  pitch_ = fields.value("pitch", pitch_);
  SetSpatialBlend(fields.value("spatialBlend", spatialBlend_));
  playOnAwake_ = fields.value("playOnAwake", playOnAwake_);
}

// generation_ starts at 0 and the system's at 1, so a source that has never played has no live
// voice.
VoiceId AudioSource::LiveVoice() const { return generation_ == AudioSystem::generation() ? voice_ : 0; }

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (VoiceId v = LiveVoice()) AudioSystem::Backend().SetVolume(v, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (VoiceId v = LiveVoice()) AudioSystem::Backend().SetVolume(v, EffectiveVolume());
}

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.f, 1.f); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("cannot play a disabled audio source (" + (node() ? node()->name() : std::string("no node")) + ")");
    return;
  }
  Stop();
  if (!clip_) return;
  voice_ = AudioSystem::Backend().Play(*clip_, loop_, EffectiveVolume());
  // Read after Backend(), which may create a backend and raise the generation; an earlier value
  // would make the new voice look stale at once.
  generation_ = AudioSystem::generation();
}

void AudioSource::Stop() {
  if (VoiceId v = LiveVoice()) AudioSystem::Backend().Stop(v);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  VoiceId v = LiveVoice();
  // A voice that has already finished is not marked paused, so isPaused() stays false for it.
  if (!v || paused_ || !AudioSystem::Backend().IsPlaying(v)) return;
  AudioSystem::Backend().Pause(v);
  paused_ = true;
}

void AudioSource::UnPause() {
  VoiceId v = LiveVoice();
  if (!v || !paused_) return;
  AudioSystem::Backend().Resume(v);
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  VoiceId v = LiveVoice();
  return v && !paused_ && AudioSystem::Backend().IsPlaying(v);
}

float AudioSource::outputVolume() const {
  VoiceId v = LiveVoice();
  return v ? AudioSystem::Backend().Volume(v) : 0.f;
}

bool AudioSource::isPaused() const { return LiveVoice() && paused_; }

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
