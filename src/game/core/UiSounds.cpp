#include "game/core/UiSounds.h"

#include "game/core/AudioManager.h"
#include "game/core/Services.h"
#include "game/core/ToastManager.h"

namespace game {

namespace {
using E = FeelSound;
constexpr engine::EnumName<E> kFeelSoundNames[] = {AC_FEEL_SOUNDS(AC_ENUM_LABEL)};
}  // namespace

// An unknown value plays the ordinary button click.
const char* FeelSoundName(FeelSound sound) {
  const std::string_view name = engine::NameIn<E>(kFeelSoundNames, sound);
  return name.empty() ? kClickSound : name.data();
}

void PlayUiEffect(const std::string& name) {
  if (AudioManager* audioManager = Service<AudioManager>()) audioManager->play_effect(name, 1, 1, false);
}

void PlayFeelSound(FeelSound sound) { PlayUiEffect(FeelSoundName(sound)); }

void StopMusic(const std::string& track) {
  if (AudioManager* audioManager = Service<AudioManager>()) audioManager->Stop_music(track);
}

void ShowRefusal(const std::string& text) {
  if (ToastManager* toastManager = Service<ToastManager>()) toastManager->Show(text);
  PlayFeelSound(FeelSound::Refused);
}

}  // namespace game
