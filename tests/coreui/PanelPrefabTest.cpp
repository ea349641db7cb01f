#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Toggle.h"
#include "game/core/MessageData.h"
#include "game/core/PanelRegistry.h"
#include "game/core/PrefabCheck.h"
#include "game/core/Services.h"
#include "game/core/SharedValues.h"
#include "game/core/UiPanel.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/RewardData.h"
#include "game/player/TaskManager.h"
#include "game/screens/ItemSample.h"
#include "game/screens/modes/HurdleSample.h"
#include "game/screens/progress/AchievementSample.h"
#include "game/screens/progress/AdsSample.h"
#include "game/screens/progress/RankSample.h"
#include "game/screens/progress/TaskSample.h"
#include "support/GameHarness.h"

using game::PanelRegistry;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

// Every registered panel's and sample's prefab carries its class, and every control the class
// looks up is in the prefab with the kind it expects. A class joins this check by being
// registered with PanelRegistry.
TEST(PanelPrefabs, EveryControlAPanelOrSampleLooksUpIsInItsPrefab) {
  testsupport::GameHarness game;
  ASSERT_FALSE(PanelRegistry::All().empty());
  std::set<std::string> samples;
  for (const auto& s : PanelRegistry::Samples()) samples.insert(s.name);
  for (const char* name :
       {"AdsTipSample", "HudSample", "ItemSample", "ToastSample", "AdsSample", "AchievementSample",
        "TaskSample", "RankSample", "WorkTIPSample", "WorkerTogSample", "HurdleSample"})
    EXPECT_TRUE(samples.count(name)) << name;
  EXPECT_EQ(Joined(game::CheckRegisteredPrefabs(game.engine().scene())), "");
  game.Frames();
}

TEST(PanelPrefabs, EveryPanelPrefabIsRegisteredAndCleanlyBuilt) {
  testsupport::GameHarness game;
  std::set<std::string> registered;
  for (const auto& e : PanelRegistry::All()) {
    EXPECT_EQ(e.typeName, game::EnumUITypeName(e.ui)) << "a panel class is named after its identifier";
    registered.insert("UiPanel/" + game::EnumUITypeName(e.ui));
  }
  for (const auto& report : engine::Prefab::InspectAll("UiPanel")) {
    SCOPED_TRACE(report.path);
    EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "not loaded" : report.errors.front());
    EXPECT_TRUE(registered.count(report.path)) << "a panel prefab whose class is not registered";
  }
  for (const auto& report : engine::Prefab::InspectAll("UiSample")) {
    SCOPED_TRACE(report.path);
    EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "not loaded" : report.errors.front());
  }
}

// The first node named `name` in a prefab's JSON tree, depth first.
nlohmann::json* NodeNamed(nlohmann::json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (auto it = node.find("children"); it != node.end())
    for (auto& child : *it)
      if (auto* found = NodeNamed(child, name)) return found;
  return nullptr;
}

// A copy of a shipped prefab with one child damaged: the check names the control, and nothing
// crashes on the way.
TEST(PanelPrefabs, ADamagedCopyOfAPrefabIsNamedByTheCheck) {
  testsupport::GameHarness game;
  struct Case {
    std::string path, child;
    bool renamed;  // else its first component becomes an Image
    std::string line;
  } cases[] = {
      {"UiSample/ItemSample", "Ratio", true,
       "ItemSample looks up \"Ratio\", which is not in UiSample/ItemSample"},
      {"UiSample/ItemSample", "Name", false,
       "ItemSample expects \"Name\" to be a Text in UiSample/ItemSample"},
      {"UiSample/ToastSample", "ToastText", true,
       "ToastSample looks up \"ToastText\", which is not in UiSample/ToastSample"},
      {"UiPanel/RewardPanel", "CloseBtn", true,
       "RewardPanel looks up \"CloseBtn\", which is not in UiPanel/RewardPanel"},
      {"UiPanel/LoginPanel", "AgreeTip", true,
       "LoginPanel looks up \"AgreeTip\", which is not in UiPanel/LoginPanel"},
      // Bare nodes (groups and containers) are rows of the table too, so the check sees them.
      {"UiPanel/GamePanel", "GoalCard", true,
       "GamePanel looks up \"GoalCard\", which is not in UiPanel/GamePanel"},
      {"UiPanel/HurdlePanel", "tipPanel", true,
       "HurdlePanel looks up \"tipPanel\", which is not in UiPanel/HurdlePanel"},
      {"UiPanel/BannerListPanel", "EmptyTip", true,
       "BannerListPanel looks up \"EmptyTip\", which is not in UiPanel/BannerListPanel"},
      {"UiPanel/HeadInfoPanel", "skill_2", true,
       "HeadInfoPanel looks up \"skill_2\", which is not in UiPanel/HeadInfoPanel"},
      // A face lost is named with each of its controls.
      {"UiSample/AdsSample", "金色", true,
       "AdsSample looks up \"金色\", which is not in UiSample/AdsSample\n"
       "AdsSample looks up \"金色/adsName\", which is not in UiSample/AdsSample\n"
       "AdsSample looks up \"金色/bg\", which is not in UiSample/AdsSample\n"
       "AdsSample looks up \"金色/icon\", which is not in UiSample/AdsSample\n"
       "AdsSample looks up \"金色/PS_Image_Effect_Rotate_0\", which is not in UiSample/AdsSample\n"
       "AdsSample looks up \"金色/PS_fx_star\", which is not in UiSample/AdsSample"},
      // The children an item shows on its own, and those of a face, are rows of its table too.
      {"UiSample/AdsSample", "PS_fx_star", true,
       "AdsSample looks up \"普通/PS_fx_star\", which is not in UiSample/AdsSample"},
      {"UiSample/HurdleSample", "Lock", true,
       "HurdleSample looks up \"Lock\", which is not in UiSample/HurdleSample"},
      {"UiSample/HurdleSample", "Number", false,
       "HurdleSample expects \"Number\" to be a Text in UiSample/HurdleSample"},
      {"UiSample/AchievementSample", "RewardLabel", true,
       "AchievementSample looks up \"RewardLabel\", which is not in UiSample/AchievementSample"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + c.child);
    auto shipped = engine::Resources::Load<engine::Prefab>(c.path);
    ASSERT_NE(shipped, nullptr);
    nlohmann::json json = shipped->json();
    nlohmann::json* node = NodeNamed(json, c.child);
    ASSERT_NE(node, nullptr);
    if (c.renamed)
      (*node)["name"] = c.child + "Renamed";
    else
      (*node)["components"][0] = {{"type", "Image"}};
    engine::Prefab damaged(c.path, json);

    std::vector<std::string> problems;
    if (c.path.starts_with("UiPanel/")) {
      auto ui = game::EnumUITypeFromName(c.path.substr(8));
      ASSERT_TRUE(ui && PanelRegistry::Find(*ui));
      problems = game::CheckPanelPrefab(*PanelRegistry::Find(*ui), damaged, game.engine().scene());
    } else {
      const PanelRegistry::SampleEntry* entry = nullptr;
      for (const auto& s : PanelRegistry::Samples())
        if ("UiSample/" + s.name == c.path) entry = &s;
      ASSERT_NE(entry, nullptr);
      problems = game::CheckSamplePrefab(*entry, damaged, game.engine().scene());
    }
    EXPECT_EQ(Joined(problems), c.line + "\n");
    game.Frames();
  }
}

// A list item whose prefab lacks a control of its table is logged once, with one line naming
// the item and the control, and is left out: hidden and not filled, on the first fill, on every
// fill after and when shown again without one; nothing crashes. The same fill of the shipped
// prefab logs nothing and stays shown.
TEST(SampleControls, AnItemMissingAControlIsOneLineAndIsLeftOut) {
  testsupport::GameHarness game;
  auto* tables = game::Service<game::GameDataManager>();
  ASSERT_NE(tables, nullptr);
  struct Case {
    std::string sample, child;
    bool renamed;  // else its first component becomes an Image
    std::string line;
    std::function<void(engine::Node&)> fill;
  } cases[] = {
      {"ItemSample", "Num", true, "ItemSample 找不到控件 Num",
       [](engine::Node& n) {
         n.GetComponent<game::ItemSample>()->UpdateSample(
             game::ItemData{game::EnumUIType::none, nullptr, true, game::kExperienceItem, 5, 0.25f});
       }},
      {"HurdleSample", "Goal", true, "HurdleSample 找不到控件 Goal",
       [tables](engine::Node& n) {
         n.GetComponent<game::HurdleSample>()->UpdateSample(
             game::HurdleData{tables->时间关卡Data->GetData(2), 0});
       }},
      {"AchievementSample", "RewardLabel", false, "AchievementSample 找不到控件 RewardLabel (不是 Text)",
       [](engine::Node& n) { n.GetComponent<game::AchievementSample>()->UpdateSample(1001); }},
      {"AdsSample", "PS_fx_star", true, "AdsSample 找不到控件 普通/PS_fx_star",
       [](engine::Node& n) { n.GetComponent<game::AdsSample>()->UpdateSample(6011); }},
      {"RankSample", "RankBadge", true, "RankSample 找不到控件 RankBadge",
       [](engine::Node& n) {
         n.GetComponent<game::RankSample>()->Show(game::RankRow{1, "甲", 12, true}, "级");
       }},
      {"TaskSample", "BtnText", false, "TaskSample 找不到控件 BtnText (不是 Text)",
       [](engine::Node& n) {
         auto* tasks = game::Service<game::TaskManager>();
         ASSERT_TRUE(tasks && !tasks->Today().tasks.empty());
         n.GetComponent<game::TaskSample>()->UpdateSample(tasks->Today().tasks.front());
       }},
  };
  auto errors = [] {
    std::vector<std::string> out;
    for (const auto& l : engine::Log::Lines())
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample + " " + c.child);
    auto shipped = engine::Resources::Load<engine::Prefab>("UiSample/" + c.sample);
    ASSERT_NE(shipped, nullptr);
    nlohmann::json json = shipped->json();
    for (bool damage : {false, true}) {
      SCOPED_TRACE(damage ? "damaged" : "shipped");
      if (damage) {
        nlohmann::json* node = NodeNamed(json, c.child);
        ASSERT_NE(node, nullptr);
        if (c.renamed)
          (*node)["name"] = c.child + "Renamed";
        else
          (*node)["components"][0] = {{"type", "Image"}};
      }
      engine::Prefab prefab("UiSample/" + c.sample, json);
      engine::Log::ClearMemory();
      engine::Node* item = prefab.Instantiate(game.engine().canvas());
      ASSERT_NE(item, nullptr);
      for (int fill = 0; fill < 2; ++fill) {
        item->SetActive(true);  // as a list shows an item before filling it
        c.fill(*item);
        game.Frames();
        EXPECT_EQ(item->activeSelf(), !damage) << "fill " << fill;
      }
      item->SetActive(true);  // as a list shows an item it scrolls back into view, unfilled
      game.Frames();
      EXPECT_EQ(item->activeSelf(), !damage) << "shown again";
      EXPECT_EQ(Joined(errors()), damage ? c.line + "\n" : "");
      item->Destroy();
      game.Frames();
    }
  }
}

// A panel of one data type hands anything else to one error line naming it and the type.
TEST(PanelData, WrongDataIsOneErrorLineNamingThePanelAndTheType) {
  testsupport::GameHarness game;
  struct Case {
    game::EnumUIType ui;
    std::any data;
    std::string line;  // empty: accepted
  } cases[] = {
      {game::EnumUIType::RewardPanel, 7, "RewardPanel 需要 RewardData"},
      {game::EnumUIType::RewardPanel, std::any{}, "RewardPanel 需要 RewardData"},
      {game::EnumUIType::RewardPanel, game::RewardData{}, ""},
      {game::EnumUIType::ItemInfoPanel, std::string("1001"), "ItemInfoPanel 需要 ItemData"},
      {game::EnumUIType::MessagePanel, std::shared_ptr<game::MessageData>(), "MessagePanel 需要 MessageData"},
      {game::EnumUIType::MessagePanel, game::MessageData{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(game::EnumUITypeName(c.ui) + " " + c.line);
    engine::Node* root =
        engine::Prefab::Instantiate("UiPanel/" + game::EnumUITypeName(c.ui), game.engine().scene());
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<game::UiPanel>();
    panel->InitPanel();
    engine::Log::ClearMemory();
    panel->UpdatePanel(c.data);
    std::vector<std::string> errors;
    for (const auto& l : engine::Log::Lines())
      if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
    EXPECT_EQ(Joined(errors), c.line.empty() ? "" : c.line + "\n");
    root->Destroy();
    game.Frames();
  }
}

}  // namespace

namespace {

// The shared building blocks of the screens keep the child names and kinds screens look up.
TEST(SharedPrefabs, KeepTheirChildNamesAndKinds) {
  testsupport::GameHarness game;
  struct Case {
    std::string prefab, child, kind;
  } cases[] = {
      {"FullScreenFrame", "TitleBar/Title", "Text"},
      {"FullScreenFrame", "TitleBar/backButton", "ButtonEx"},
      {"FullScreenFrame", "Content", ""},
      {"TabBar", ".", "ToggleGroup"},
      {"TabBar", "Tab1", "ToggleEx"},
      {"TabBar", "Tab2", "ToggleEx"},
      {"TabBar", "Tab1/Label", "Text"},
      {"ListWell", "List", "ScrollList"},
      {"ListWell", "EmptyText", "Text"},
      {"IconButton", ".", "ButtonEx"},
      {"IconButton", "Icon", "Image"},
      {"IconButton", "Caption", "Text"},
      {"ProgressBar", "Fill", "Image"},
      {"ProgressBar", "Text", "Text"},
      {"StarRow", "Star1/On", "Image"},
      {"StarRow", "Star2/On", "Image"},
      {"StarRow", "Star3/On", "Image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefab + " " + c.child);
    engine::PrefabReport report = engine::Prefab::Inspect("UiSample/" + c.prefab);
    ASSERT_TRUE(report.ok());
    if (c.child != ".") {
      auto it = std::find(report.nodes.begin(), report.nodes.end(), c.child);
      ASSERT_NE(it, report.nodes.end()) << "no child " << c.child;
    }
    if (c.kind.empty()) continue;
    bool found = false;
    for (const auto* comp : report.ComponentsAt(c.child)) found = found || comp->type == c.kind;
    EXPECT_TRUE(found) << c.child << " is not a " << c.kind;
  }
}

// The frame's title bar stays in the top band that ads leave free (150 px, at 1080 units wide
// the narrowest it gets in canvas units), and its two tabs are one group.
TEST(SharedPrefabs, TheFrameKeepsClearOfTheAdsAndTheTabsAreOneGroup) {
  testsupport::GameHarness game;
  engine::Node* frame = engine::Prefab::Instantiate("UiSample/FullScreenFrame", game.engine().canvas());
  ASSERT_NE(frame, nullptr);
  game.Frames();
  EXPECT_LE(frame->Find("TitleBar")->LocalRect().bottom(), 150.f);
  EXPECT_GE(frame->Find("Content")->LocalRect().y, 150.f);

  engine::Node* bar = engine::Prefab::Instantiate("UiSample/TabBar", game.engine().canvas());
  ASSERT_NE(bar, nullptr);
  game.Frames();
  auto* tab1 = bar->Find("Tab1")->GetComponent<engine::Toggle>();
  auto* tab2 = bar->Find("Tab2")->GetComponent<engine::Toggle>();
  EXPECT_TRUE(tab1->isOn());
  EXPECT_FALSE(tab2->isOn());
  tab2->Press();
  EXPECT_FALSE(tab1->isOn());
  EXPECT_TRUE(tab2->isOn());
  tab2->Press();
  EXPECT_TRUE(tab2->isOn()) << "one tab is always on";
}

}  // namespace
