#include "game/core/UiSounds.h"

#if __has_include("game/core/AudioManager.h")
#include "game/core/AudioManager.h"
#define AC_HAS_AUDIO 1
#endif

namespace game {

void PlayUiEffect(const std::string& name) {
#ifdef AC_HAS_AUDIO
  if (AudioManager::instance) AudioManager::instance->play_effect(name, 1, 1, false);
#else
  (void)name;
#endif
}

void StopMusic(const std::string& track) {
#ifdef AC_HAS_AUDIO
  if (AudioManager::instance) AudioManager::instance->Stop_music(track);
#else
  (void)track;
#endif
}

}  // namespace game
