#pragma once
// A headless engine with what the record's rules talk to: the event bus, the panel manager with
// the real panel prefabs, toasts and the rule managers, over design tables held in memory. The
// live record is a fresh one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/TableFixture.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/EventCenter.h"
#include "game/core/ToastManager.h"
#include "game/core/UIManager.h"
#include "game/player/ActionManager.h"
#include "game/player/HurdleManager.h"
#include "game/player/LocalData.h"
#include "game/player/SkillManager.h"
#include "game/screens/RewardPanel.h"

namespace rules_test {

using game::Sheets;

// Item table rows: experience (type 10), 苹果 and 香蕉 (stored), 金币.
inline const char* kItems =
    "Id,类型,品质,名字,介绍,Icon,前往\n"
    "10010,10,1,经验,经验值,Icon/Item/10010,0\n"
    "1001,1,1,苹果,一个苹果,Icon/Item/10020,0\n"
    "1002,2,1,香蕉,一根香蕉,Icon/Item/10030,0\n"
    "10020,1,1,金币,金币,Icon/Item/10020,0\n";
inline const char* kLevels =
    "ID,Level,经验值,到下级的经验值\n1000,0,-1,0\n1001,1,0,100\n1002,2,100,300\n1003,3,300,600\n";
inline const char* kActions = "id,类型,行为介绍\n5001,1,看\n5002,1,关\n5003,1,跳\n5004,2,图鉴\n5016,3,欺诈\n";

class RulesFixture : public ::testing::Test {
 protected:
  // Builds the scene (in RulesFixture.cpp, so the tests need no node header).
  void SetUp() override;

  void TearDown() override {
    game::LocalData::playerData.reset();
    game::LocalData::skillContent.reset();
    engine_.reset();
    tables_.reset();
    game::EventCenter::Reset();
  }

  // Design tables for this test; the item, level and action tables above unless given.
  void Tables(Sheets sheets) {
    sheets.try_emplace("Item_道具_Sheet", kItems);
    sheets.try_emplace("Level_经验等级_Sheet", kLevels);
    sheets.try_emplace("Action_行为_Sheet", kActions);
    tables_ = std::make_unique<game::TableFixture>(std::move(sheets));
  }

  game::PlayerData& record() { return *game::LocalData::playerData; }
  void Frames(int n = 3) { engine_->RunFrames(n); }

  // Toasts shown since the test began.
  std::vector<std::string> Toasts() const {
    const auto& h = game::ToastManager::History();
    return {h.begin() + std::ptrdiff_t(toastsFrom_), h.end()};
  }
  static int ErrorLines(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::Lines()) n += l.level == engine::LogLevel::Error && l.text == text;
    return n;
  }
  static int ErrorLinesContaining(const std::string& fragment) {
    int n = 0;
    for (const auto& l : engine::Log::Lines())
      n += l.level == engine::LogLevel::Error && l.text.find(fragment) != std::string::npos;
    return n;
  }
  // The shown reward screen, or null.
  game::RewardPanel* RewardScreen() {
    auto it = ui->ShowUiList.find(game::EnumUIType::RewardPanel);
    return it == ui->ShowUiList.end() ? nullptr : dynamic_cast<game::RewardPanel*>(it->second);
  }
  int RewardOpenings() const {
    int n = 0;
    for (const auto& l : engine::Log::Lines()) n += l.text == "打开界面RewardPanel";
    return n;
  }
  // The inventory as "id:amount" pieces in its order.
  std::string Inventory() {
    std::string out;
    for (const auto& [key, amount] : record().backpackDic) out += (out.empty() ? "" : " ") + key + ":" + std::to_string(amount);
    return out;
  }

  game::UIManager* ui = nullptr;

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<game::TableFixture> tables_;
  size_t toastsFrom_ = 0;
};

}  // namespace rules_test
