#include "game/core/UiSounds.h"

#include "game/core/AudioManager.h"
#include "game/core/Services.h"
#include "game/core/ToastManager.h"

namespace game {

const char* FeelSoundName(FeelSound sound) {
  switch (sound) {
    case FeelSound::Reward: return "Effect/音效_奖励";
    case FeelSound::LevelUp: return "Effect/音效_升级";
    case FeelSound::Synthesis: return "Effect/音效_合成";
    case FeelSound::Achievement: return "Effect/音效_成就";
    case FeelSound::AdClosed: return "Effect/音效_关闭广告";
    case FeelSound::Refused: return "Effect/音效_拒绝";
    case FeelSound::Disabled: return "Effect/音效_按钮禁用";
  }
  return "Effect/音效_默认按钮点击";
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
