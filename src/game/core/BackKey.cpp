/*
 * Turns the Escape key into a call on the topmost panel. Update passes each key press to Press,
 * which lets a full-screen ad win and otherwise asks the last panel in UiShowList.
 */
#include "game/core/BackKey.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/MessageData.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"

namespace game {

void BackKey::Update() {
  if (engine::Engine* e = TheEngine(); e && e->input().GetKeyDown(engine::Key::Escape)) Press();
}

bool BackKey::Press() {
  if (fullscreenAdShown && fullscreenAdShown()) return false;
  UIManager* ui = Service<UIManager>();
  if (!ui || ui->UiShowList.empty()) return false;
  // A listed panel may have no object in ShowUiList; find avoids adding an entry, and the press
  // then counts as unanswered.
  auto it = ui->ShowUiList.find(ui->UiShowList.back());
  UiPanel* top = it == ui->ShowUiList.end() ? nullptr : it->second;
  return top && top->OnBack();
}

void BackKey::AskToQuit() {
  if (!Service<UIManager>()) return;
  auto data = std::make_shared<MessageData>();
  data->Content = "要退出游戏吗？";
  data->ishasLeftButton = true;
  data->ishasRightButton = true;
  data->leftBtnName = "取消";
  data->rightBtnName = "退出";
  data->RightAction = [] {
    if (engine::Engine* e = TheEngine()) e->RequestQuit();
  };
  Service<UIManager>()->OpenUI(EnumUIType::MessagePanel, data);
}

}  // namespace game
