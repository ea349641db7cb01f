#include "game/startup/GameManager.h"

#include <memory>

#include "game/core/MessageData.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/player/SaveManager.h"
#include "game/startup/EntryRecord.h"
#include "game/startup/SignManager.h"
#include "sdk/publisher/Publisher.h"

namespace game {

GameManager* GameManager::ins = nullptr;

// The display stays on for the whole run: the SDL window inhibits the screen saver while open.
void GameManager::Awake() { ins = this; }

void GameManager::Start() { Init(); }

void GameManager::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void GameManager::Init() {
  if (!Service<UIManager>()) return;
  Service<UIManager>()->OpenUI(EnumUIType::LoginPanel);
  // A save that could not be read was set aside at load; the player hears of it once, here,
  // above the login panel.
  std::optional<SaveNotice> notice = SaveManager::TakeDamagedSaveNotice();
  // So is a platform database that was damaged (set aside) or could not be opened.
  if (auto platform = sdk::publisher::Publisher::Get().TakeStorageNotice()) {
    if (!notice) notice = SaveNotice{"存档提示", ""};
    notice->content += (notice->content.empty() ? "" : "\n\n") + *platform;
  }
  if (notice) {
    auto data = std::make_shared<MessageData>();
    data->title = notice->title;
    data->Content = notice->content;
    data->ishasRightButton = true;
    Service<UIManager>()->OpenUI(EnumUIType::MessagePanel, data);
  }
}

void GameManager::EnterGame() {
  if (!EntryRecordHolder()) EntryRecordHolder().reset(new EntryRecord());
  if (EntryRecordHolder()->isSignID) {
    IntoGame();
    return;
  }
  if (SignManager* signManager = Service<SignManager>()) signManager->Sign(EntryRecordHolder()->id);
}

void GameManager::IntoGame() {
  if (!Service<UIManager>()) return;
  bool noOccupation = !EntryRecordHolder() || EntryRecordHolder()->worktype == 0;
  Service<UIManager>()->OpenUICloseOthers(noOccupation ? EnumUIType::OccupationPanel : EnumUIType::MainPanel);
}

}  // namespace game
