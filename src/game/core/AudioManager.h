#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class Node;
}  // namespace engine

namespace game {

// The game's one sound player: named effects on up to ten reusable sources each, named music
// tracks on one source each, and the two channel settings kept in the preferences.
class AudioManager : public engine::Behaviour {
 public:
  static inline AudioManager* instance = nullptr;

  // The names say "mute" but true means the channel is audible.
  bool is_music_mute = true;
  bool is_effect_mute = true;
  float music_Ratio = 0.5f;
  float effect_Ratio = 0.5f;
  std::map<std::string, engine::AudioSource*> musics;
  std::map<std::string, std::deque<engine::AudioSource*>> effects;
  std::map<std::string, engine::Node*> auObjs;
  int effectsNum = 10;

  void play_effect(const std::string& name, float cPitch, float volume, bool is_loop);
  void Stop_music(const std::string& name);
  void Play_NewMusic(const std::string& name, float Pitch, float volume, bool is_loop);
  bool IsMusicContains(const std::string& name) const;
  bool IsMusicPlaying(const std::string& name) const;
  std::vector<std::string> GetPlayMusic() const;
  void Stop_all_music();
  void Clear_music(const std::string& name);
  void SetBgVolumeRatio(float num);
  float GetBgVolumeRatio() const;
  void SetEffectVolumeRatio(float num);
  float GetEffectVolumeRatio() const;
  void Switch_music();
  void Switch_music(bool tog);
  void Switch_effect();
  void Switch_effect(bool tog);
  bool Music_is_off() const;
  bool Effect_is_off() const;
  void Stop_effect(const std::string& name);
  void Play_effect_hastime(const std::string& name, float cPitch, float time, float volume, bool is_loop);
  void Stop_all_effect();
  void Clear_effect(const std::string& name);
  void Play_effect3D(const std::string& name, engine::Vec2 pos, bool is_loop);

  // The node that holds every source: the child "Audio".
  engine::Node* SoundNode();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaySource(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip, float pitch,
                  float volume, bool loop, bool channelOn);
  engine::AudioSource* NewSourceObject(const std::string& key);
  // Whether `source` is still one of the sources under the sound node (a load may outlive it).
  bool HoldsSource(const engine::AudioSource* source);
  void CheckFinishedSources();
  void ScheduleCheck();

  // Cleared when this manager goes away, so a load that completes later does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
