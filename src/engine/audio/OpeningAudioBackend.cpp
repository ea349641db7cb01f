/*
 * Hands out its own voice ids and maps each to an inner id of the current backend: the silent one
 * at first, the mixer once Take has installed it. Poll runs first in Play, PlayingCount and Find
 * and checks the future without blocking, so the switch happens inside an ordinary call, on the
 * caller's thread. Inner ids change at the switch, so one may be passed to Current() only after
 * the poll.
 */
#include "engine/audio/OpeningAudioBackend.h"

#include <chrono>
#include <future>

#include "engine/audio/AudioClip.h"

namespace engine {

OpeningAudioBackend::OpeningAudioBackend(MixerAudioBackend::Config config) {
#ifdef __EMSCRIPTEN__
  // A page's sound belongs to its main thread (Web Audio): the device opens here, at once.
  std::promise<decltype(MixerAudioBackend::Open(config))> opened;
  // The future is ready at once, so Poll and Wait work as they do with a thread.
  opened.set_value(MixerAudioBackend::Open(config));
  opening_ = opened.get_future();
#else
  opening_ = std::async(std::launch::async, [config] { return MixerAudioBackend::Open(config); });
#endif
}

OpeningAudioBackend::~OpeningAudioBackend() {
  // The device must not open behind a backend that is gone: wait for the attempt, then close.
  if (opening_.valid()) opening_.wait();
}

bool OpeningAudioBackend::Poll() {
  // get() leaves the future invalid, so the result is taken once and later polls only test mixer_.
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    Take(opening_.get());
  return mixer_ != nullptr;
}

bool OpeningAudioBackend::Wait() {
  if (opening_.valid()) Take(opening_.get());
  return mixer_ != nullptr;
}

void OpeningAudioBackend::Take(std::unique_ptr<MixerAudioBackend> mixer) {
  if (!mixer) return;  // no device: silent for good
  mixer_ = std::move(mixer);
  mixer_->ApplyMasterVolume();
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // The silent backend reports a paused voice as not playing; the flag keeps a paused loop from
    // being dropped here.
    bool playing = silent_.IsPlaying(v.inner) || v.paused;
    silent_.Stop(v.inner);
    if (!playing || !v.loop || !v.clip) {
      it = voices_.erase(it);
      continue;
    }
    // The loop starts from the clip's beginning on the device, under a new inner id.
    v.inner = mixer_->Play(*v.clip, true, v.volume);
    if (v.paused) mixer_->Pause(v.inner);
    v.clip = nullptr;
    ++it;
  }
}

OpeningAudioBackend::Voice* OpeningAudioBackend::Find(VoiceId id) {
  // Polls before the lookup: the switch may erase voices, and a pointer found earlier would
  // dangle.
  Poll();
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

std::string OpeningAudioBackend::name() const { return mixer_ ? mixer_->name() : "opening"; }

VoiceId OpeningAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  Poll();
  if (voices_.size() > 64) PlayingCount();  // let finished sounds go
  Voice v;
  v.inner = Current().Play(clip, loop, volume);
  if (!v.inner) return 0;
  // Only Take needs the clip, so it is not kept once the mixer plays.
  if (!mixer_) v.clip = &clip;
  v.loop = loop;
  v.volume = volume;
  VoiceId id = next_++;
  voices_[id] = v;
  return id;
}

void OpeningAudioBackend::Stop(VoiceId id) {
  if (Voice* v = Find(id)) {
    Current().Stop(v->inner);
    voices_.erase(id);
  }
}

void OpeningAudioBackend::Pause(VoiceId id) {
  if (Voice* v = Find(id)) {
    Current().Pause(v->inner);
    v->paused = true;
  }
}

void OpeningAudioBackend::Resume(VoiceId id) {
  if (Voice* v = Find(id)) {
    Current().Resume(v->inner);
    v->paused = false;
  }
}

void OpeningAudioBackend::SetVolume(VoiceId id, float volume) {
  if (Voice* v = Find(id)) {
    Current().SetVolume(v->inner, volume);
    v->volume = volume;
  }
}

float OpeningAudioBackend::Volume(VoiceId id) {
  Voice* v = Find(id);
  return v ? Current().Volume(v->inner) : 0.f;
}

bool OpeningAudioBackend::IsPlaying(VoiceId id) {
  Voice* v = Find(id);
  return v && Current().IsPlaying(v->inner);
}

int OpeningAudioBackend::PlayingCount() {
  Poll();
  // Finished voices are forgotten here, so the table stays as small as what plays.
  for (auto it = voices_.begin(); it != voices_.end();)
    it = (!it->second.paused && !Current().IsPlaying(it->second.inner)) ? voices_.erase(it) : std::next(it);
  return Current().PlayingCount();
}

void OpeningAudioBackend::ApplyMasterVolume() { Current().ApplyMasterVolume(); }

void OpeningAudioBackend::ForgetClip(const AudioClip* clip) {
  // Matches voices still waiting for the device; moved ones hold a null clip and are left to the
  // mixer's own ForgetClip.
  for (auto it = voices_.begin(); it != voices_.end();)
    it = it->second.clip == clip ? voices_.erase(it) : std::next(it);
  Current().ForgetClip(clip);
}

}  // namespace engine
