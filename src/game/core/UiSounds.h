#pragma once
#include <string>

#include "engine/EnumNames.h"

namespace game {

// The two interface sounds every control and panel shares.
inline constexpr const char* kClickSound = "Effect/音效_默认按钮点击";
inline constexpr const char* kBackSound = "Effect/音效_点击返回UI";

// The moments a player should hear (what was won, reached or refused), each with its effect's
// name below "Audio/".
#define AC_FEEL_SOUNDS(X)                                                              \
  X(Reward, "Effect/音效_奖励")           /* the reward screen opens */                 \
  X(LevelUp, "Effect/音效_升级")          /* the player's level rose */                 \
  X(Synthesis, "Effect/音效_合成")        /* a collection card was made */              \
  X(Achievement, "Effect/音效_成就")      /* an achievement was reached */              \
  X(AdClosed, "Effect/音效_关闭广告")     /* a banner, video or interstitial was closed */ \
  X(Refused, "Effect/音效_拒绝")          /* a toast that refuses what was asked */     \
  X(Disabled, "Effect/音效_按钮禁用")     /* a tap on a button that cannot be pressed now */
enum class FeelSound { AC_FEEL_SOUNDS(AC_ENUM_MEMBER) };
#define AC_FEEL_SOUND_VALUE(name, label) FeelSound::name,
inline constexpr FeelSound kFeelSounds[] = {AC_FEEL_SOUNDS(AC_FEEL_SOUND_VALUE)};
#undef AC_FEEL_SOUND_VALUE
// The effect's name below "Audio/" ("Effect/音效_奖励").
const char* FeelSoundName(FeelSound sound);

// Plays an interface effect at pitch 1 and volume 1, not looped; stops a panel's music track.
void PlayUiEffect(const std::string& name);
void PlayFeelSound(FeelSound sound);
void StopMusic(const std::string& track);

// A toast that refuses what the player asked, with its sound.
void ShowRefusal(const std::string& text);

}  // namespace game
