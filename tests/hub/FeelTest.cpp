// What a player sees and hears of their progress: the red dot, the moments' sounds, the level-up
// banner, the reward screen's reveal and the first-run hint, in the game as it boots.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runner/UiQuery.h"
#include "engine/ui/Badge.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/PanelTransition.h"
#include "game/core/UIManager.h"
#include "game/core/UiSounds.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerData.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/feel/BadgeManager.h"
#include "game/screens/feel/Celebrations.h"
#include "game/screens/hub/FirstHint.h"
#include "support/GameHarness.h"

using namespace game;

namespace {

// --- the badge alone

TEST(Badge, ShowsADotAndANumberOnlyPastOne) {
  struct Case {
    int count;
    bool shown;
    std::string label;
  };
  const Case cases[] = {{0, false, ""}, {1, true, ""}, {2, true, "2"}, {99, true, "99"}, {100, true, "99+"},
                        {-3, false, ""}};
  engine::Node control("Button");
  EXPECT_FALSE(engine::Badge::ShownOn(&control)) << "a control without a badge shows none";
  engine::Badge* badge = engine::Badge::On(&control);
  ASSERT_EQ(badge, engine::Badge::On(&control)) << "one badge per control";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    badge->Set(c.count);
    EXPECT_EQ(badge->shown(), c.shown);
    EXPECT_EQ(engine::Badge::ShownOn(&control), c.shown);
    EXPECT_EQ(engine::Badge::Label(c.count), c.label);
    engine::Node* dot = control.FindDeep(engine::Badge::kDotName);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->activeSelf(), c.shown);
    auto* number = dot->FindDeep("BadgeCount")->GetComponent<engine::Text>();
    EXPECT_EQ(number->text, c.label);
  }
}

// --- the game, entered as a new player

class Feel : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::HarnessOptions o;
    o.settings = {{"ads.latency_min", "0"}, {"ads.latency_max", "0"}, {"ads.fill_rate", "1"}};
    game_ = std::make_unique<testsupport::GameHarness>(std::move(o));
    ASSERT_TRUE(game_->Run(
        "frames 5\ntap AgreeTip\nwait 0.2\ntap JoinButton\nframes 2\nwait 0.2\ncompliance adult\nframes 5\n"
        "wait 0.2\ntap sureButton\nframes 3\nwait 0.2\ntap rightButton\nframes 5\nwait 1.5\nexpect-top MainPanel\n"));
  }
  void TearDown() override {
    PanelTransition::SetEnabled(std::nullopt);
    game_.reset();
  }
  testsupport::GameHarness& game() { return *game_; }
  PlayerData& record() { return *LocalData::playerData; }

  // Voices of the effect playing now.
  static int Playing(FeelSound sound) {
    auto& effects = AudioManager::instance->effects;
    auto it = effects.find(std::string("Audio/") + FeelSoundName(sound));
    if (it == effects.end()) return 0;
    int n = 0;
    for (engine::AudioSource* s : it->second) n += s->isPlaying() ? 1 : 0;
    return n;
  }

  std::unique_ptr<testsupport::GameHarness> game_;
};

TEST_F(Feel, EachMomentPlaysItsSoundOnceUnderTheEffectVolume) {
  ASSERT_EQ(engine::AudioSystem::Backend().name(), "null") << "headless: the mixer's silent device";
  struct Case {
    const char* what;
    FeelSound sound;
    std::function<void(testsupport::GameHarness&)> cause;
  };
  const Case cases[] = {
      // The red refusals of other screens sound as refusals too (first, while every task is still
      // open): a task not done, a card not owned, a level whose earlier one has no star. Each leaves
      // its screen open so its sound is heard; the next case leaves it first.
      {"a task not done", FeelSound::Refused,
       [](testsupport::GameHarness& g) {
         ASSERT_TRUE(g.Run("open TaskPanel\nframes 3\nwait 0.2\ntap GetButton\nexpect-popup \"任务还没完成\"\n"));
       }},
      {"a card not owned", FeelSound::Refused,
       [](testsupport::GameHarness& g) {
         ASSERT_TRUE(g.Run("wait 0.2\ntap TaskPanel/backButton\nframes 3\nexpect-top MainPanel\n"
                           "open AdsInfoPanel 6052\nframes 3\nwait 0.2\ntap 看广告Button\n"
                           "expect-toast \"需要合成后才可进入\"\n"));
       }},
      {"a level still closed", FeelSound::Refused,
       [](testsupport::GameHarness& g) {
         ASSERT_TRUE(g.Run("wait 0.2\ntap AdsInfoPanel/backButton\nframes 3\nexpect-top MainPanel\n"
                           "open HurdlePanel\nframes 3\nwait 0.2\ntap-item Rect 3\n"
                           "expect-toast \"挑战需要第 3 关至少达到一星\"\n"));
       }},
      {"a reward", FeelSound::Reward,
       [](testsupport::GameHarness& g) {
         ASSERT_TRUE(g.Run("wait 0.2\ntap HurdlePanel/BackButton\nframes 3\nexpect-top MainPanel\n"
                           "reward 10020 5\nframes 1\nwait 0.2\ntap CloseBtn\n"));
       }},
      {"a level reached", FeelSound::LevelUp,
       [](testsupport::GameHarness& g) { ASSERT_TRUE(g.Run("give 10010 40\n")); }},
      {"a card made", FeelSound::Synthesis,
       [](testsupport::GameHarness& g) {
         ASSERT_TRUE(g.Run("give 21101 12 10020 30\n"));
         LocalData::playerData->ReachedPokedex(*GameDataManager::ins->图鉴Data->GetData(6011));
       }},
      {"an achievement reached", FeelSound::Achievement,
       [](testsupport::GameHarness&) {
         EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计看广告总数量, 10, false);
       }},
      {"a banner closed", FeelSound::AdClosed,
       [](testsupport::GameHarness& g) {
         ASSERT_TRUE(g.Run("ad load\nads-ready\nad show 604 b9319f09bd1ed6 25 150 1030 154\nframes 3\n"
                           "ad close b9319f09bd1ed6\n"));
       }},
      {"a refusal", FeelSound::Refused,
       [](testsupport::GameHarness& g) { ASSERT_TRUE(g.Run("wait 0.2\ntap 游戏模式Button\n")); }},
      {"a tap on a button that cannot be pressed", FeelSound::Disabled,
       [](testsupport::GameHarness& g) {
         g.Find("排行Button")->GetComponent<ButtonEx>()->interactable = false;
         ASSERT_TRUE(g.Run("wait 0.2\ntap 排行Button\n"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioManager::instance->Stop_all_effect();
    game().Frames(1);
    c.cause(game());
    game().Frames(1);  // a first play waits for its clip
    EXPECT_EQ(Playing(c.sound), 1);
    // Nothing else is heard (a card made may reach an achievement, a claim shows a reward).
    for (FeelSound other : kFeelSounds) {
      if (other != c.sound && other != FeelSound::Achievement && other != FeelSound::Reward) {
        EXPECT_EQ(Playing(other), 0) << FeelSoundName(other);
      }
    }
    auto& sources = AudioManager::instance->effects.at(std::string("Audio/") + FeelSoundName(c.sound));
    for (engine::AudioSource* s : sources) {
      if (s->isPlaying()) {
        EXPECT_FLOAT_EQ(s->volume(), AudioManager::instance->effect_Ratio);
      }
    }
  }
}

TEST_F(Feel, SoundsAreMutedWithTheEffectChannel) {
  AudioManager::instance->Switch_effect(false);
  ASSERT_TRUE(game().Run("reward 10020 5\nframes 2\n"));
  auto& sources = AudioManager::instance->effects.at(std::string("Audio/") + FeelSoundName(FeelSound::Reward));
  ASSERT_FALSE(sources.empty());
  EXPECT_TRUE(sources.front()->mute());
  AudioManager::instance->Switch_effect(true);
}

TEST_F(Feel, LevelUpsQueueOneBannerEachAndATapSkips) {
  PanelTransition::SetEnabled(true);
  const int32_t before = record().GetLevel();
  // Enough experience for three levels at once (a total equal to a level's start counts as none).
  const auto* next3 = GameDataManager::ins->经验等级Data->GetData(before + 2);
  ASSERT_NE(next3, nullptr);
  ASSERT_TRUE(game().Run("give 10010 " + std::to_string(next3->到下级的经验值() - record().ExpCur + 1) + "\n"));
  ASSERT_EQ(record().GetLevel(), before + 3);
  CelebrationManager& c = *CelebrationManager::ins;
  EXPECT_EQ(c.queuedLevels(), 3u);
  game().Frames(1);
  EXPECT_EQ(c.bannerLevel(), before + 1);
  EXPECT_EQ(c.queuedLevels(), 2u);
  EXPECT_NE(game().engine().feedback().FindDeep("LevelUpBanner"), nullptr);
  // The banner takes no taps: a tap on the hub beneath still works, and ends this banner.
  ASSERT_TRUE(game().Run("wait 0.2\ntap 背包Button\nframes 3\nexpect-top BackPackPanel\n"));
  EXPECT_EQ(c.bannerLevel(), before + 2);
  game().Wait(2 * CelebrationManager::kLevelUpSeconds);
  EXPECT_EQ(c.bannerLevel(), 0);
  EXPECT_EQ(game().engine().feedback().FindDeep("LevelUpBanner"), nullptr);
  // Headless without transitions: heard, not shown.
  PanelTransition::SetEnabled(false);
  const auto* next = GameDataManager::ins->经验等级Data->GetData(record().GetLevel());
  ASSERT_TRUE(game().Run("give 10010 " + std::to_string(next->到下级的经验值() - record().ExpCur + 1) + "\nframes 2\n"));
  EXPECT_EQ(c.bannerLevel(), 0);
  EXPECT_EQ(c.queuedLevels(), 0u);
}

TEST_F(Feel, ALoadedRecordIsNoLevelUp) {
  PanelTransition::SetEnabled(true);
  // Another record, far ahead, takes the place of the live one (a save loaded).
  auto veteran = std::make_unique<PlayerData>();
  veteran->ExpCur = 5000;
  LocalData::playerData = std::move(veteran);
  EventCenter::Broadcast(EventType::ExpChange);
  EXPECT_EQ(CelebrationManager::ins->bannerLevel(), 0);
}

TEST_F(Feel, TheRewardScreenRevealsItsTilesOneAfterAnother) {
  PanelTransition::SetEnabled(true);
  ASSERT_TRUE(game().Run("reward 10020 100 10030 5 21101 3\nframes 2\n"));
  auto* panel = game().Find("RewardPanel")->GetComponent<RewardPanel>();
  ASSERT_TRUE(panel->revealing());
  game().Wait(RewardPanel::TileGap(3) + 0.1);
  // The first tile counts up while the last has not come yet.
  auto num = [&](int i) { return panel->rect->ItemAt(i)->FindDeep("Num")->GetComponent<engine::Text>()->text; };
  auto scale = [&](int i) { return panel->rect->ItemAt(i)->rect().localScale.x; };
  EXPECT_GT(std::stoi(num(0)), 0);
  EXPECT_LT(std::stoi(num(0)), 100);
  EXPECT_FLOAT_EQ(scale(2), 0.f);
  game().Wait(RewardPanel::kRevealSeconds);
  EXPECT_FALSE(panel->revealing());
  EXPECT_EQ(num(0), "100");
  EXPECT_EQ(num(2), "3");
  EXPECT_FLOAT_EQ(scale(2), 1.f);
  // A level reached by a reward waits for its tiles.
  EXPECT_EQ(CelebrationManager::ins->bannerLevel(), 0);
  // A tap ends a reveal at once, showing every amount.
  ASSERT_TRUE(game().Run("wait 0.2\ntap CloseBtn\nframes 2\nreward 10020 7 10030 2\nframes 5\ntap-at 540 200\nframes 2\n"));
  EXPECT_FALSE(panel->revealing());
  EXPECT_EQ(num(0), "7");
  // Headless without transitions: whole at once.
  PanelTransition::SetEnabled(false);
  ASSERT_TRUE(game().Run("wait 0.2\ntap CloseBtn\nframes 2\nreward 10020 9\nframes 1\n"));
  EXPECT_FALSE(panel->revealing());
  EXPECT_EQ(num(0), "9");
}

TEST_F(Feel, TheFirstHintGoesOnceDoneAndNeverComesBackForThatRecord) {
  auto hint = [&] { return game().Find("FirstHint"); };
  FirstHint* first = game().Find("MainPanel")->GetComponent<FirstHint>();
  ASSERT_NE(first, nullptr);
  // Nothing paid yet (the channel may have paid while the hub opened).
  record().backpackDic = {};
  EventCenter::Broadcast(EventType::ExpChange);
  EXPECT_EQ(first->step(), FirstHint::Step::Channel);
  EXPECT_NE(game().Find("FirstHintBubble"), nullptr);
  // The channel paid: it points at the book.
  ASSERT_TRUE(game().Run("give 10020 5 10010 1\nframes 1\n"));
  EXPECT_EQ(first->step(), FirstHint::Step::Card);
  ASSERT_NE(hint(), nullptr);
  EXPECT_EQ(hint()->parent()->name(), "图鉴Button");
  ASSERT_TRUE(game().Run("wait 0.2\ntap 图鉴Button\nframes 3\nexpect-top IllustratedBookPanel\n"));
  EXPECT_EQ(first->step(), FirstHint::Step::None);
  ASSERT_TRUE(record().uiOpenFirst.has_value());
  EXPECT_TRUE(*record().uiOpenFirst->find(FirstHint::kDoneKey));
  // Saved and started again: the record keeps it done.
  ASSERT_TRUE(game().Run("save\nrestart\nframes 5\ntap JoinButton\nframes 5\nwait 1.5\n"
                         "expect-top MainPanel\n"));
  EXPECT_EQ(game().Find("FirstHint"), nullptr);
  EXPECT_EQ(game().Find("FirstHintBubble"), nullptr);
}

TEST_F(Feel, TheHintsMarkReadsBackAndOldRecordsWithCardsGetNoHint) {
  struct Case {
    const char* what;
    std::function<void(PlayerData&)> setUp;
    FirstHint::Step step;
  };
  const Case cases[] = {
      {"a new record", [](PlayerData&) {}, FirstHint::Step::Channel},
      {"paid once", [](PlayerData& p) { p.AddItem(10020, 3); }, FirstHint::Step::Card},
      {"a record of an older build with a card", [](PlayerData& p) { p.pokedexDic.insert_or_assign("6011", false); },
       FirstHint::Step::None},
      {"marked done", [](PlayerData& p) { FirstHint::MarkDone(p); }, FirstHint::Step::None},
      {"marked not done", [](PlayerData& p) {
         p.uiOpenFirst.emplace();
         p.uiOpenFirst->insert_or_assign(FirstHint::kDoneKey, false);
       }, FirstHint::Step::Channel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData p;
    c.setUp(p);
    EXPECT_EQ(FirstHint::StepOf(p), c.step);
  }
}

TEST_F(Feel, ABadgeFollowsItsCauseWithoutAFrameBetween) {
  engine::Node* book = game().Find("图鉴Button");
  EXPECT_FALSE(engine::Badge::ShownOn(book));
  // A reward fills the inventory after its broadcast of experience; the dot still comes with it.
  ASSERT_TRUE(game().Run("give 21101 12 10020 30 10010 1\n"));
  EXPECT_TRUE(engine::Badge::ShownOn(book));
  EXPECT_EQ(BadgeManager::ins->Shown(BadgeCause::Cards), 1);
  record().UseItem(21101, 1);
  EventCenter::Broadcast(EventType::BackChange);
  EXPECT_FALSE(engine::Badge::ShownOn(book));
}

}  // namespace

namespace {

TEST_F(Feel, ACardMadeIsRevealedInItsFrameAndATapEndsIt) {
  PanelTransition::SetEnabled(true);
  ASSERT_TRUE(game().Run("give 21101 40 25001 15 10030 30 10010 1\n"));
  CelebrationManager& c = *CelebrationManager::ins;
  record().ReachedPokedex(*GameDataManager::ins->图鉴Data->GetData(6012));
  EXPECT_EQ(c.revealedCard(), 6012);
  ASSERT_NE(game().engine().canvas().FindDeep("CardReveal"), nullptr);
  // Gold: the light behind it and stars around it.
  EXPECT_NE(game().engine().canvas().FindDeep("RevealStars"), nullptr);
  // The reveal takes the tap that ends it: the button beneath is not pressed.
  game().Frames(5);
  game().TapAt(engine::ScreenCentre(*game().Find("背包Button")));
  ASSERT_TRUE(game().Run("frames 2\nexpect-top MainPanel\n"));
  EXPECT_EQ(c.revealedCard(), 0);
  EXPECT_EQ(game().engine().canvas().FindDeep("CardReveal"), nullptr);
  // Left alone it ends by itself in under two seconds.
  ASSERT_TRUE(game().Run("give 21101 12 10020 30\n"));
  record().ReachedPokedex(*GameDataManager::ins->图鉴Data->GetData(6011));
  EXPECT_EQ(c.revealedCard(), 6011);
  EXPECT_EQ(game().engine().canvas().FindDeep("RevealStars"), nullptr) << "a normal card has no stars";
  game().Wait(CelebrationManager::kRevealSeconds + 0.05);
  EXPECT_EQ(c.revealedCard(), 0);
  EXPECT_LT(CelebrationManager::kRevealSeconds, 2.f);
  // Headless without transitions: heard, not shown.
  PanelTransition::SetEnabled(false);
  ASSERT_TRUE(game().Run("give 22101 12 10020 30\n"));
  record().ReachedPokedex(*GameDataManager::ins->图鉴Data->GetData(6021));
  EXPECT_EQ(c.revealedCard(), 0);
  EXPECT_TRUE(record().pokedexDic.contains("6021"));
}

}  // namespace

namespace {

TEST_F(Feel, ALevelReachedByARewardWaitsForItsTiles) {
  PanelTransition::SetEnabled(true);
  const auto* row = GameDataManager::ins->经验等级Data->GetData(record().GetLevel());
  ASSERT_NE(row, nullptr);
  const int gain = row->到下级的经验值() - record().ExpCur + 1;
  ASSERT_TRUE(game().Run("reward 10010 " + std::to_string(gain) + " 10020 100 10030 5 21101 3\nframes 2\n"));
  CelebrationManager& c = *CelebrationManager::ins;
  ASSERT_TRUE(RewardPanel::AnyRevealing());
  EXPECT_EQ(c.bannerLevel(), 0);
  EXPECT_EQ(c.queuedLevels(), 1u);
  game().Wait(RewardPanel::kRevealSeconds);
  EXPECT_FALSE(RewardPanel::AnyRevealing());
  EXPECT_EQ(c.bannerLevel(), record().GetLevel());
  // Closed half-way, a reward screen holds nothing back.
  ASSERT_TRUE(game().Run("wait 2\ntap CloseBtn\nframes 2\nreward 10020 1 10030 1\nframes 2\n"));
  ASSERT_TRUE(RewardPanel::AnyRevealing());
  UIManager::Instance->CloseUI(EnumUIType::RewardPanel);
  game().Frames(2);
  EXPECT_FALSE(RewardPanel::AnyRevealing());
}

}  // namespace
