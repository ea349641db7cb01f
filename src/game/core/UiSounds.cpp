#include "game/core/UiSounds.h"

#include "game/core/AudioManager.h"

namespace game {

void PlayUiEffect(const std::string& name) {
  if (AudioManager::instance) AudioManager::instance->play_effect(name, 1, 1, false);
}

void StopMusic(const std::string& track) {
  if (AudioManager::instance) AudioManager::instance->Stop_music(track);
}

}  // namespace game
