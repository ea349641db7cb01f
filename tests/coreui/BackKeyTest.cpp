// Escape (Android's back key) and the panels' shared transition.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/BackKey.h"
#include "game/core/MessageData.h"
#include "game/core/PanelTransition.h"
#include "game/core/UIManager.h"
#include "support/GameHarness.h"

namespace {

using game::EnumUIType;
using game::UIManager;

// The log lines of closing panels written since `from`.
std::vector<std::string> Closings(size_t from) {
  std::vector<std::string> out;
  const auto& lines = engine::Log::Lines();
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].text.rfind("去关闭", 0) == 0) out.push_back(lines[i].text);
  return out;
}

// Every panel with a back or close button: Escape does what a tap on that button does, and
// brings back the panel that was on top before.
TEST(BackKey, EscapeClosesTheTopPanelAsItsBackButtonWould) {
  struct Case {
    const char* open;  // the scenario line that brings the panel up
    const char* panel;
    const char* back;  // its back or close button
  };
  const Case cases[] = {
      {"open AgreementPanel", "AgreementPanel", "返回Button"},
      {"open ItemInfoPanel 10020", "ItemInfoPanel", "CloseBtn"},
      {"open RewardPanel \"10020_1|21101_2\"", "RewardPanel", "CloseBtn"},
      {"open AdsPanel", "AdsPanel", "返回Button"},
      {"open BannerListPanel", "BannerListPanel", "backButton"},
      {"open NativeListPanel", "NativeListPanel", "backButton"},
      {"open BannerSelectPanel 613", "BannerSelectPanel", "BackButton"},
      {"open NativeSelectPanel 621", "NativeSelectPanel", "BackButton"},
      {"open VideoPanel 601", "VideoPanel", "backButton"},
      {"open InterstitialFullPanel 602", "InterstitialFullPanel", "backButton"},
      {"open InterstitialMiniPanel 603", "InterstitialMiniPanel", "backButton"},
  };
  testsupport::HarnessOptions options;
  options.settings = {{"ads.latency_min", "0"}, {"ads.latency_max", "0"}, {"ads.fill_rate", "1"}};
  testsupport::GameHarness game(options);
  game.Frames(5);
  ASSERT_TRUE(
      game.Run("tap AgreeTip\nwait 0.2\ntap JoinButton\nframes 2\nwait 0.2\ncompliance adult\nframes 5\n"
               "ad load\nads-ready"));
  for (const Case& c : cases) {
    const EnumUIType before = UIManager::Instance->ShowUi();
    std::vector<std::string> closed[2];
    for (int way = 0; way < 2; ++way) {
      ASSERT_TRUE(game.Run(std::string(c.open) + "\nwait 0.5\nexpect-top " + c.panel)) << c.panel;
      size_t from = engine::Log::Lines().size();
      ASSERT_TRUE(game.Run(way == 0 ? std::string("tap ") + c.back : std::string("key escape"))) << c.panel;
      game.Wait(0.5);
      EXPECT_EQ(UIManager::Instance->ShowUi(), before) << c.panel << (way ? " by Escape" : " by its button");
      closed[way] = Closings(from);
    }
    EXPECT_EQ(closed[1], closed[0]) << c.panel;
    EXPECT_FALSE(closed[1].empty()) << c.panel;
  }
}

// The message dialog's cancel button is its back button, only while it is shown; a panel with no
// back button (the login panel, a dialog without cancel) keeps Escape from doing anything.
TEST(BackKey, ADialogIsCancelledOnlyWhenItShowsCancelAndOtherwiseNothingHappens) {
  testsupport::GameHarness game;
  game.Frames(5);
  ASSERT_TRUE(game.Run("key escape\nwait 0.3\nexpect-top LoginPanel"));
  int cancelled = 0;
  for (bool cancel : {false, true}) {
    auto data = std::make_shared<game::MessageData>();
    data->Content = "要退出吗？";
    data->ishasRightButton = true;
    data->ishasCancelButton = cancel;
    data->CancelAction = [&cancelled] { ++cancelled; };
    UIManager::Instance->OpenUI(EnumUIType::MessagePanel, data);
    ASSERT_TRUE(game.Run("wait 0.3\nexpect-top MessagePanel\nkey escape\nwait 0.3"));
    EXPECT_EQ(UIManager::Instance->ShowUi(), cancel ? EnumUIType::LoginPanel : EnumUIType::MessagePanel);
    EXPECT_EQ(cancelled, cancel ? 1 : 0);
    if (!cancel) UIManager::Instance->CloseUI(EnumUIType::MessagePanel);
  }
}

// The hub's answer to Escape: a dialog asks; "取消" keeps playing, "退出" quits.
TEST(BackKey, AskingToQuitQuitsOnlyWhenThePlayerSaysSo) {
  for (const char* button : {"leftButton", "rightButton"}) {
    testsupport::GameHarness game;
    game.Frames(5);
    game::BackKey::AskToQuit();
    ASSERT_TRUE(game.Run("wait 0.3\nexpect-top MessagePanel\nexpect-text ContentText \"要退出游戏吗？\""));
    ASSERT_TRUE(game.Run(std::string("tap ") + button));
    EXPECT_EQ(game.engine().quitRequested(), std::string(button) == "rightButton") << button;
  }
}

// With transitions on, a panel is open and closed for the rules at once; only its look follows
// over 0.15 s, and a closing panel takes no taps. Headless runs keep them off unless asked.
TEST(PanelTransition, IsOnlyALookThatNeverDelaysTheRules) {
  testsupport::GameHarness game;
  game.Frames(5);
  EXPECT_FALSE(game::PanelTransition::Enabled()) << "headless runs are instant";
  game::PanelTransition::SetEnabled(true);
  ASSERT_TRUE(game.Run("tap ContentPanel\nframes 1"));
  ASSERT_EQ(UIManager::Instance->ShowUi(), EnumUIType::AgreementPanel);
  engine::Node* panel = UIManager::Instance->ShowUiList.at(EnumUIType::AgreementPanel)->node();
  auto* group = panel->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_LT(group->alpha, 0.9f) << "it fades in";
  EXPECT_LT(panel->rect().localScale.x, 1.f) << "and grows";
  game.Wait(0.2);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_FLOAT_EQ(panel->rect().localScale.x, 1.f);

  UIManager::Instance->CloseUI(EnumUIType::AgreementPanel);
  EXPECT_EQ(UIManager::Instance->ShowUi(), EnumUIType::LoginPanel) << "closed for the rules at once";
  EXPECT_FALSE(UIManager::Instance->IsOpen(EnumUIType::AgreementPanel));
  EXPECT_TRUE(panel->activeSelf()) << "still fading";
  EXPECT_FALSE(group->blocksRaycasts);
  game.Wait(0.2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_TRUE(group->blocksRaycasts);

  // Opened again halfway through its fade: it comes back whole, taking taps.
  ASSERT_TRUE(game.Run("tap ContentPanel\nframes 1"));
  UIManager::Instance->CloseUI(EnumUIType::AgreementPanel);
  game.Frames(3);
  UIManager::Instance->OpenUI(EnumUIType::AgreementPanel);
  game.Wait(0.3);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_EQ(UIManager::Instance->ShowUi(), EnumUIType::AgreementPanel);
  game::PanelTransition::SetEnabled(std::nullopt);
}

// The first screen after start is there at full brightness in the first frame a player sees;
// fades are for going from one screen to another. After a restart the first screen is again
// the first.
TEST(PanelTransition, TheFirstScreenIsShownWhole) {
  game::PanelTransition::SetEnabled(true);
  {
    testsupport::GameHarness game;
    auto firstShown = [&] {
      for (int i = 0; i < 60 && UIManager::Instance->ShowUi() == EnumUIType::none; ++i) game.Frames(1);
    };
    firstShown();
    auto shownWhole = [](EnumUIType ui) {
      engine::Node* n = UIManager::Instance->ShowUiList.at(ui)->node();
      auto* group = n->GetComponent<engine::CanvasGroup>();
      return (!group || group->alpha == 1.f) && n->rect().localScale.x == 1.f;
    };
    ASSERT_EQ(UIManager::Instance->ShowUi(), EnumUIType::LoginPanel);
    EXPECT_TRUE(shownWhole(EnumUIType::LoginPanel)) << "no fade from black";
    ASSERT_TRUE(game.Run("tap ContentPanel\nframes 1"));
    EXPECT_FALSE(shownWhole(EnumUIType::AgreementPanel)) << "a screen over another fades in";
    game.Restart();
    firstShown();
    ASSERT_EQ(UIManager::Instance->ShowUi(), EnumUIType::LoginPanel);
    EXPECT_TRUE(shownWhole(EnumUIType::LoginPanel)) << "the first screen after a restart";
  }
  game::PanelTransition::SetEnabled(std::nullopt);
}

}  // namespace
