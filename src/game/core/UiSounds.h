#pragma once
#include <string>

namespace game {

// The two interface sounds every control and panel shares.
inline constexpr const char* kClickSound = "Effect/音效_默认按钮点击";
inline constexpr const char* kBackSound = "Effect/音效_点击返回UI";

// The moments a player should hear: what was won, reached or refused.
enum class FeelSound {
  Reward,       // the reward screen opens
  LevelUp,      // the player's level rose
  Synthesis,    // a collection card was made
  Achievement,  // an achievement was reached
  AdClosed,     // a banner, video or interstitial was closed
  Refused,      // a toast that refuses what was asked
  Disabled,     // a tap on a button that cannot be pressed now
};
inline constexpr FeelSound kFeelSounds[] = {FeelSound::Reward,      FeelSound::LevelUp,  FeelSound::Synthesis,
                                            FeelSound::Achievement, FeelSound::AdClosed, FeelSound::Refused,
                                            FeelSound::Disabled};
// The effect's name below "Audio/" ("Effect/音效_奖励").
const char* FeelSoundName(FeelSound sound);

// Plays an interface effect at pitch 1 and volume 1, not looped; stops a panel's music track.
void PlayUiEffect(const std::string& name);
void PlayFeelSound(FeelSound sound);
void StopMusic(const std::string& track);

// A toast that refuses what the player asked, with its sound.
void ShowRefusal(const std::string& text);

}  // namespace game
