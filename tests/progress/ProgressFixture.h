// The game as it boots, over the shipped design tables, with a fresh player record and helpers
// to reach the collection, achievement, task and ranking screens.
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/EventCenter.h"
#include "game/core/HudManager.h"
#include "game/core/ToastManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "support/GameHarness.h"

namespace progresstest {

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<testsupport::GameHarness>(Options());
    game_->Frames(3);
    game::LocalData::playerData = std::make_unique<game::PlayerData>();
    game::ToastManager::History().clear();
    game::HudManager::History().clear();
  }
  void TearDown() override {
    game_.reset();
    game::LocalData::playerData.reset();
  }
  virtual testsupport::HarnessOptions Options() { return {}; }

  testsupport::GameHarness& game() { return *game_; }
  game::PlayerData& record() { return *game::LocalData::playerData; }
  game::GameDataManager& tables() { return *game::GameDataManager::ins; }

  // Opens a panel as a screen of the game does and lets its asset load.
  void Open(game::EnumUIType ui, std::any data = {}) {
    game::UIManager::Instance->OpenUI(ui, std::move(data));
    game_->Frames(3);
  }
  template <class Panel>
  Panel* Shown(game::EnumUIType ui) {
    auto& shown = game::UIManager::Instance->ShowUiList;
    auto it = shown.find(ui);
    return it == shown.end() ? nullptr : dynamic_cast<Panel*>(it->second);
  }
  game::EnumUIType Top() { return game::UIManager::Instance->ShowUi(); }

  // The components of the list's visible items, in index order.
  template <class Item>
  static std::vector<Item*> Items(engine::ScrollList* list) {
    std::vector<Item*> out;
    for (int i = 0; list && i < list->count(); ++i)
      if (engine::Node* n = list->ItemAt(i); n && n->activeInHierarchy())
        out.push_back(n->GetComponent<Item>());
    return out;
  }
  // Taps a node's centre through the real input path, then lets the button guard pass.
  void TapNode(engine::Node* n) {
    ASSERT_NE(n, nullptr);
    game_->TapAt(n->WorldRect().center());
    game_->Frames(2);
    game_->Wait(0.15);
  }
  static bool Active(engine::Node* n) { return n && n->activeInHierarchy(); }
  static std::string TextOf(engine::Node* root, const char* name) {
    engine::Node* n = root ? root->FindDeep(name) : nullptr;
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  static const std::vector<std::string>& Toasts() { return game::ToastManager::History(); }
  static const std::vector<std::string>& Popups() { return game::HudManager::History(); }
  int Held(int item) {
    const int32_t* n = record().backpackDic.find(std::to_string(item));
    return n ? *n : 0;
  }

 private:
  std::unique_ptr<testsupport::GameHarness> game_;
};

}  // namespace progresstest
