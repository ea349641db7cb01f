/*
 * Gets from a sound name to a playing engine source. Plain effects and music take the clip from
 * the asset cache, or else from an asynchronous load whose callback caches it and then starts the
 * source; 3D effects load on the spot. The maps hold raw pointers into the tree under the sound
 * node, so an entry is good only while its node lives. Plain effects are keyed by the path from
 * GetAudioPath, while music, 3D effects and the stop and clear calls use the string as passed.
 * Start must run before playing, since it empties the maps and destroys existing sources.
 */
#include "game/core/AudioManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PoolManager.h"
#include "game/core/ResManager.h"
#include "game/core/ResPathManager.h"
#include "game/core/Services.h"

namespace game {
namespace {

// A stored 1 means audible: Start compares with 1, and the Switch methods write 1 for true.
constexpr const char* kMusicOn = "is_music_mute";
constexpr const char* kEffectOn = "is_effect_mute";
constexpr const char* kMusicRatio = "music_Ratio";
constexpr const char* kEffectRatio = "effect_Ratio";

// The first read writes the fallback, so the key exists in the preferences from then on.
int ReadIntPref(const char* key, int fallback) {
  if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, fallback);
  return engine::Prefs::GetInt(key, fallback);
}

float ReadFloatPref(const char* key, float fallback) {
  if (!engine::Prefs::HasKey(key)) engine::Prefs::SetFloat(key, fallback);
  return engine::Prefs::GetFloat(key, fallback);
}

// Both routes end with `done` receiving a ResourceRequest. Without a ResManager the backend
// delivers a bare asset, which is wrapped here so that callers need only one kind of callback.
void LoadAsync(const std::string& path, std::function<void(const ResourceRequest&)> done) {
  if (Service<ResManager>()) {
    Service<ResManager>()->AsycLoad(path, std::move(done));
    return;
  }
  ResourceBackend::Current().loadAsync(path, [path, done = std::move(done)](std::any asset) {
    done(ResourceRequest{path, true, std::move(asset)});
  });
}

void Cache(const std::string& key, const std::shared_ptr<engine::AudioClip>& clip) {
  if (PoolManager* cache = Service<PoolManager>()) cache->JoinPool(key, pool{clip, 1, cache->Now()});
}

// Null stands for both "no cache service" and "not cached"; callers then go on to load.
std::shared_ptr<engine::AudioClip> Cached(const std::string& key) {
  PoolManager* cache = Service<PoolManager>();
  if (!cache || !cache->ISInPool(key)) return nullptr;
  return AssetAs<engine::AudioClip>(cache->PeekInPool(key));
}

}  // namespace

void AudioManager::Awake() { instance = this; }

// Load callbacks keep only a weak_ptr to the flag. Setting it to false covers the time in which
// this manager is already destroyed in the scene but its memory, and so the flag, still exists.
void AudioManager::OnDestroy() {
  *alive_ = false;
  // A newer manager may have taken over `instance` in its Awake, and must keep it.
  if (instance == this) instance = nullptr;
}

void AudioManager::Start() {
  musics.clear();
  effects.clear();
  auObjs.clear();
  is_music_mute = ReadIntPref(kMusicOn, 1) == 1;
  music_Ratio = ReadFloatPref(kMusicRatio, 0.5f);
  is_effect_mute = ReadIntPref(kEffectOn, 1) == 1;
  effect_Ratio = ReadFloatPref(kEffectRatio, 0.5f);
  // Sources left in the scene would be outside the maps.
  engine::Node* sound = SoundNode();
  // The children are copied first, so that destroying them cannot disturb the list being walked.
  std::vector<engine::Node*> old;
  for (const auto& child : sound->children()) old.push_back(child.get());
  for (engine::Node* n : old) n->Destroy();
  ScheduleCheck();
}

engine::Node* AudioManager::SoundNode() {
  if (engine::Node* n = node()->Find("Audio")) return n;
  return node()->AddChild("Audio");
}

// Each run books the next one a second later, so the check goes on for as long as the manager's
// Invoke timers run.
void AudioManager::ScheduleCheck() {
  Invoke(1.f, [this] {
    CheckFinishedSources();
    ScheduleCheck();
  });
}

// Disabled sources stay in their maps as idle ones; PlaySource enables them again before reuse.
void AudioManager::CheckFinishedSources() {
  for (auto& [name, source] : musics)
    if (!source->isPlaying()) source->SetEnabled(false);
  for (auto& [key, queue] : effects)
    for (engine::AudioSource* source : queue)
      if (!source->isPlaying()) source->SetEnabled(false);
}

// `volume` already includes the channel ratio: ratio 0.5 and a caller's volume of 0.8 arrive as
// 0.4. A switched-off channel plays muted instead of being skipped, so a long sound becomes
// audible once the channel is switched on. A null clip leaves the source untouched.
void AudioManager::PlaySource(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip, float pitch,
                              float volume, bool loop, bool channelOn) {
  if (!source || !clip) return;
  source->SetClip(clip);
  source->SetLoop(loop);
  source->SetPitch(pitch);
  source->SetPlayOnAwake(true);
  source->SetSpatialBlend(0);
  source->SetVolume(volume);
  source->SetMute(!channelOn);
  // CheckFinishedSources may have disabled this source, so it is enabled before Play.
  source->SetEnabled(true);
  source->Play();
}

engine::AudioSource* AudioManager::NewSourceObject(const std::string& key) {
  engine::Node* holder = SoundNode()->AddChild(key);
  auto* source = holder->AddComponent<engine::AudioSource>();
  // Only the first holder for a key is recorded; play_effect puts its additional sources on that
  // node.
  if (!auObjs.contains(key)) auObjs[key] = holder;
  return source;
}

// Compares addresses and never dereferences `source`, so it can be asked about a pointer whose
// object is already gone. A node marked destroyed but still listed counts as gone.
bool AudioManager::HoldsSource(const engine::AudioSource* source) {
  for (const auto& child : SoundNode()->children())
    for (const auto& c : child->components())
      if (c.get() == source) return !child->destroyed();
  return false;
}

// --- effects

void AudioManager::play_effect(const std::string& name, float cPitch, float volume, bool is_loop) {
  const std::string key = ResPathManager::GetAudioPath(name);
  if (auto it = effects.find(key); it != effects.end()) {
    auto& queue = it->second;
    for (engine::AudioSource* source : queue) {
      if (!source->isPlaying()) {
        PlaySource(source, source->clip(), cPitch, effect_Ratio * volume, is_loop, is_effect_mute);
        return;
      }
    }
    if (int(queue.size()) < effectsNum) {
      engine::Node* holder = auObjs.contains(key) ? auObjs[key] : SoundNode()->AddChild(key);
      auto* extra = holder->AddComponent<engine::AudioSource>();
      queue.push_back(extra);
      // The sources of one key share a clip, so the new one borrows the front's and needs no load.
      PlaySource(extra, queue.front()->clip(), cPitch, effect_Ratio * volume, is_loop, is_effect_mute);
      return;
    }
    engine::AudioSource* oldest = queue.front();
    PlaySource(oldest, oldest->clip(), cPitch, effect_Ratio * volume, is_loop, is_effect_mute);
    return;
  }

  engine::AudioSource* source = NewSourceObject(key);
  // Entered before the clip arrives, so a second call during the load finds the entry and starts
  // no second load.
  effects[key].push_back(source);
  if (auto clip = Cached(key)) {
    PlaySource(source, clip, cPitch, effect_Ratio * volume, is_loop, is_effect_mute);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  // The ratio and the channel switch are read when the load completes, so a change made meanwhile
  // applies.
  LoadAsync(key, [this, alive, key, source, cPitch, volume, is_loop](const ResourceRequest& request) {
    if (alive.expired() || !*alive.lock()) return;
    auto clip = request.As<engine::AudioClip>();
    if (!clip) {
      engine::Log::Error(key + " 音效空了 !!!");
      return;
    }
    // Cached even if the source has gone, which spares the next play a load.
    Cache(key, clip);
    if (HoldsSource(source)) PlaySource(source, clip, cPitch, effect_Ratio * volume, is_loop, is_effect_mute);
  });
}

void AudioManager::Stop_effect(const std::string& name) {
  auto it = effects.find(name);
  if (it == effects.end()) return;
  for (engine::AudioSource* source : it->second) source->Stop();
}

void AudioManager::Play_effect_hastime(const std::string& name, float cPitch, float time, float volume, bool is_loop) {
  play_effect(name, cPitch, volume, is_loop);
  const std::string key = ResPathManager::GetAudioPath(name);
  // Stop_effect looks its argument up unchanged, so it needs the resolved path here, not `name`.
  // It stops every source of that key, including ones started by other calls.
  Invoke(time, [this, key] { Stop_effect(key); });
}

void AudioManager::Stop_all_effect() {
  for (auto& [key, queue] : effects)
    for (engine::AudioSource* source : queue) source->Stop();
}

void AudioManager::Clear_effect(const std::string& name) {
  effects.erase(name);
  if (auto it = auObjs.find(name); it != auObjs.end()) {
    it->second->Destroy();
    auObjs.erase(it);
  }
}

// Below effectsNum each call adds a node of its own, because every sound needs its own world
// position. At the limit a source is reused with the clip, loop setting and position it already
// has.
void AudioManager::Play_effect3D(const std::string& name, engine::Vec2 pos, bool is_loop) {
  if (auto it = effects.find(name); it != effects.end() && int(it->second.size()) >= effectsNum) {
    // Every source busy: the oldest starts again, as plain effects do.
    engine::AudioSource* pick = it->second.front();
    for (engine::AudioSource* source : it->second)
      if (!source->isPlaying()) {
        pick = source;
        break;
      }
    pick->SetMute(!is_effect_mute);
    pick->SetEnabled(true);
    pick->Play();
    return;
  }
  engine::Node* holder = SoundNode()->AddChild(name);
  holder->SetWorldPosition(pos);
  auto* source = holder->AddComponent<engine::AudioSource>();
  std::any asset =
      Service<ResManager>() ? Service<ResManager>()->LoadObj(name) : ResourceBackend::Current().load(name);
  source->SetClip(AssetAs<engine::AudioClip>(asset));
  source->SetLoop(is_loop);
  source->SetPlayOnAwake(true);
  source->SetSpatialBlend(1);
  effects[name].push_back(source);
  source->SetMute(!is_effect_mute);
  source->Play();
}

// --- music

void AudioManager::Play_NewMusic(const std::string& name, float Pitch, float volume, bool is_loop) {
  // A track that is already playing goes on untouched; the new pitch, volume and loop values are
  // ignored.
  if (auto it = musics.find(name); it != musics.end() && it->second->isPlaying()) return;
  engine::AudioSource* source = musics.contains(name) ? musics[name] : NewSourceObject(name);
  // Shared by the cached and the loaded route. Without a clip it falls back to the one the source
  // already holds, so a known track can still replay after a failed load, while a new source stays
  // silent.
  auto play = [this, name, source, Pitch, volume, is_loop](const std::shared_ptr<engine::AudioClip>& clip) {
    if (!HoldsSource(source)) return;
    if (clip) {
      const std::string& trackName = source->node()->name();
      if (!musics.contains(trackName)) musics[trackName] = source;
      PlaySource(source, clip, Pitch, music_Ratio * volume, is_loop, is_music_mute);
    } else if (source->clip()) {
      PlaySource(source, source->clip(), Pitch, music_Ratio * volume, is_loop, is_music_mute);
    }
  };
  if (auto clip = Cached(name)) {
    play(clip);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  LoadAsync(name, [alive, name, play](const ResourceRequest& request) {
    // This must come before `play`, which uses the manager through its captured `this`.
    if (alive.expired() || !*alive.lock()) return;
    auto clip = request.As<engine::AudioClip>();
    if (!clip)
      engine::Log::Error("name : " + name + " 音效空了 !!!");
    else
      Cache(name, clip);
    play(clip);
  });
}

void AudioManager::Stop_music(const std::string& name) {
  auto it = musics.find(name);
  if (it == musics.end()) return;
  engine::Log::Debug("Stop_music name " + name + " isPlaying " + (it->second->isPlaying() ? "True" : "False"));
  it->second->Stop();
}

bool AudioManager::IsMusicContains(const std::string& name) const { return musics.contains(name); }

bool AudioManager::IsMusicPlaying(const std::string& name) const {
  auto it = musics.find(name);
  return it != musics.end() && it->second->isPlaying();
}

std::vector<std::string> AudioManager::GetPlayMusic() const {
  std::vector<std::string> playing;
  for (const auto& [name, source] : musics)
    if (source->isPlaying()) playing.push_back(name);
  return playing;
}

void AudioManager::Stop_all_music() {
  for (auto& [name, source] : musics) source->Stop();
}

void AudioManager::Clear_music(const std::string& name) {
  // The pointer leaves the map before its node is destroyed, so the periodic check cannot meet a
  // dead source. A load still under way is stopped by HoldsSource.
  musics.erase(name);
  if (auto it = auObjs.find(name); it != auObjs.end()) {
    it->second->Destroy();
    auObjs.erase(it);
  }
}

// --- channel settings

void AudioManager::SetBgVolumeRatio(float num) {
  music_Ratio = num;
  engine::Prefs::SetFloat(kMusicRatio, num);
  for (auto& [name, source] : musics) source->SetVolume(num);
}

float AudioManager::GetBgVolumeRatio() const { return music_Ratio; }

void AudioManager::SetEffectVolumeRatio(float num) {
  effect_Ratio = num;
  engine::Prefs::SetFloat(kEffectRatio, num);
  for (auto& [key, queue] : effects)
    for (engine::AudioSource* source : queue) source->SetVolume(num);
}

float AudioManager::GetEffectVolumeRatio() const { return effect_Ratio; }

void AudioManager::Switch_music() { Switch_music(!is_music_mute); }

void AudioManager::Switch_music(bool tog) {
  is_music_mute = tog;
  engine::Prefs::SetInt(kMusicOn, tog ? 1 : 0);
  // Muting leaves the tracks running, so switching back on does not restart them.
  for (auto& [name, source] : musics) source->SetMute(!tog);
}

void AudioManager::Switch_effect() { Switch_effect(!is_effect_mute); }

void AudioManager::Switch_effect(bool tog) {
  is_effect_mute = tog;
  engine::Prefs::SetInt(kEffectOn, tog ? 1 : 0);
  for (auto& [key, queue] : effects)
    for (engine::AudioSource* source : queue) source->SetMute(!tog);
}

bool AudioManager::Music_is_off() const { return is_music_mute; }
bool AudioManager::Effect_is_off() const { return is_effect_mute; }

}  // namespace game
