/*
 * Drives the start-up flow: Start opens the login panel, EnterGame either signs in first or goes
 * straight on, and IntoGame picks the first screen.
 */
#include "game/core/GameManager.h"

#include "game/core/SignManager.h"
#include "game/core/UIManager.h"
#include "game/core/EntryRecord.h"

namespace game {

GameManager* GameManager::ins = nullptr;

// The display stays on for the whole run: the SDL window inhibits the screen saver while open.
void GameManager::Awake() { ins = this; }

void GameManager::Start() { Init(); }

void GameManager::OnDestroy() {
  // A late destroy of an older instance must not clear its successor.
  if (ins == this) ins = nullptr;
}

void GameManager::Init() {
  if (UIManager::Instance) UIManager::Instance->OpenUI(EnumUIType::LoginPanel);
}

void GameManager::EnterGame() {
  // The record must exist before isSignID and id are read below.
  if (!EntryRecordHolder()) EntryRecordHolder().reset(new EntryRecord());
  if (EntryRecordHolder()->isSignID) {
    IntoGame();
    return;
  }
  if (SignManager::ins) SignManager::ins->Sign(EntryRecordHolder()->id);
}

void GameManager::IntoGame() {
  if (!UIManager::Instance) return;
  // A missing record counts as no occupation chosen.
  bool noOccupation = !EntryRecordHolder() || EntryRecordHolder()->worktype == 0;
  UIManager::Instance->OpenUICloseOthers(noOccupation ? EnumUIType::OccupationPanel : EnumUIType::MainPanel);
}

}  // namespace game
