#include "game/core/BackKey.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/MessageData.h"
#include "game/core/UIManager.h"

namespace game {

void BackKey::Update() {
  if (engine::Engine::Get().input().GetKeyDown(engine::Key::Escape)) Press();
}

bool BackKey::Press() {
  if (fullscreenAdShown && fullscreenAdShown()) return false;
  UIManager* ui = UIManager::Instance;
  if (!ui || ui->UiShowList.empty()) return false;
  auto it = ui->ShowUiList.find(ui->UiShowList.back());
  UiPanel* top = it == ui->ShowUiList.end() ? nullptr : it->second;
  return top && top->OnBack();
}

void BackKey::AskToQuit() {
  if (!UIManager::Instance) return;
  auto data = std::make_shared<MessageData>();
  data->Content = "要退出游戏吗？";
  data->ishasLeftButton = true;
  data->ishasRightButton = true;
  data->leftBtnName = "取消";
  data->rightBtnName = "退出";
  data->RightAction = [] { engine::Engine::Get().RequestQuit(); };
  UIManager::Instance->OpenUI(EnumUIType::MessagePanel, data);
}

}  // namespace game
