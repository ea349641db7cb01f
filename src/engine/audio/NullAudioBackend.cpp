/*
 * Simulates playback by arithmetic on the game clock: Play stores a start time and a length, and
 * later calls compare them with the current time. Nothing runs between calls, so a voice's end is
 * noticed only when a method asks; Play, PlayingCount and IsPlaying also erase what has ended.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/Clock.h"
#include "engine/audio/AudioClip.h"

namespace engine {

bool NullAudioBackend::Finished(const Voice& v) const {
  if (v.loop) return false;
  // A paused voice is measured at the moment it paused, so it cannot run out while it waits.
  double now = v.pausedAt >= 0 ? v.pausedAt : Time::timeDouble();
  // A microsecond of slack: frame times summed in floating point fall just short of the length.
  return now - v.started >= v.length - 1e-6;
}

void NullAudioBackend::Prune() {
  for (auto it = voices_.begin(); it != voices_.end();) it = Finished(it->second) ? voices_.erase(it) : std::next(it);
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  Prune();
  // A clip with no length would end at once and gets no voice; a loop ignores the length.
  if (clip.length() <= 0 && !loop) return 0;
  VoiceId id = next_++;
  voices_[id] = Voice{clip.length(), loop, volume, Time::timeDouble()};
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it != voices_.end() && it->second.pausedAt < 0 && !Finished(it->second)) it->second.pausedAt = Time::timeDouble();
}

void NullAudioBackend::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.pausedAt < 0) return;
  // Started at 10, paused at 12 and resumed at 15 gives a start of 13, so 2 seconds still count as
  // played.
  it->second.started += Time::timeDouble() - it->second.pausedAt;
  it->second.pausedAt = -1;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = volume;
}

float NullAudioBackend::Volume(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() || Finished(it->second) ? 0.f : it->second.volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  if (Finished(it->second)) {
    voices_.erase(it);
    return false;
  }
  return it->second.pausedAt < 0;
}

int NullAudioBackend::PlayingCount() {
  Prune();
  int n = 0;
  for (auto& [id, v] : voices_) n += v.pausedAt < 0;
  return n;
}

}  // namespace engine
