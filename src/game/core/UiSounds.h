#pragma once
#include <string>

namespace game {

// The two interface sounds every control and panel shares.
inline constexpr const char* kClickSound = "Effect/音效_默认按钮点击";
inline constexpr const char* kBackSound = "Effect/音效_点击返回UI";

// Plays an interface effect at pitch 1 and volume 1, not looped; stops a panel's music track.
void PlayUiEffect(const std::string& name);
void StopMusic(const std::string& track);

}  // namespace game
