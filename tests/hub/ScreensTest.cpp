// The occupation choice, the character sheet, the inventory and the settings, in the game as it
// boots over the shipped tables; and the rules behind them.
#include <gtest/gtest.h>

#include "data/TableFixture.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ButtonEx.h"
#include "game/core/InputFieldEx.h"
#include "game/core/SliderEx.h"
#include "game/core/ToggleEx.h"
#include "game/core/UIManager.h"
#include "game/data/DataValidator.h"
#include "game/data/GameDataManager.h"
#include "game/platform/TapTapManager.h"
#include "game/player/LocalData.h"
#include "game/screens/ItemInfoPanel.h"
#include "game/screens/hub/BackPackPanel.h"
#include "game/screens/hub/HeadInfoPanel.h"
#include "game/screens/hub/SettingPanel.h"
#include "support/GameHarness.h"

using namespace game;

namespace {

// Runs the shipped game in a test harness and drives its menu screens with short scripts of taps
// and expectations, then checks both what is displayed and what the player record and stored
// preferences hold. Each fixture test starts with a fresh game and a blank record: a test sets up
// the record, calls Open, runs a script, then reads labels through Text or the panel itself
// through Shown. Rules that need no running screen (skill level cap, gift code replies, table
// validation) are called directly by plain tests, over small tables or responses built in memory.
class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is replaced after the boot frames, not before them, so whatever booting leaves in
    // playerData is discarded and the test starts from a blank player.
    game_ = std::make_unique<testsupport::GameHarness>();
    game_->Frames(3);
    LocalData::playerData = std::make_unique<PlayerData>();
  }
  void TearDown() override {
    // The game goes first, while the record still exists, so screens being torn down can still
    // reach playerData.
    game_.reset();
    LocalData::playerData.reset();
  }
  void Open(EnumUIType ui) {
    UIManager::Instance->OpenUI(ui);
    game().Frames(3);
  }
  // Gives a borrowed pointer to the panel that is open as `ui`. It is null both when that screen
  // is not in the open list and when its class is not T, so callers assert on it before use.
  template <class T>
  T* Shown(EnumUIType ui) {
    auto& shown = UIManager::Instance->ShowUiList;
    auto it = shown.find(ui);
    return it == shown.end() ? nullptr : dynamic_cast<T*>(it->second);
  }
  // Reads the label's raw string, colour and size tags included, whereas the script's expect-text
  // compares the text without them. A missing node or one without a Text component gives "(none)",
  // so the comparison fails with a readable value instead of a crash.
  std::string Text(const char* name) {
    engine::Node* n = game().Find(name);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  testsupport::GameHarness& game() { return *game_; }
  PlayerData& record() { return *LocalData::playerData; }

 private:
  std::unique_ptr<testsupport::GameHarness> game_;
};

// --- occupation choice

TEST_F(Screens, ChoosingEachOccupationSetsItsUnlockCounterAndOpensTheHub) {
  struct Case {
    int tip;
    int32_t work;
    const char* confirm;
    int counter;  // 0: none
  };
  const Case cases[] = {{1, 2001, "确认选择 广告欺诈师 ?", 5016}, {2, 2002, "确认选择 广告肝帝 ?", 5019},
                        {3, 2003, "确认选择 广告怨种 ?", 5018},   {4, 2004, "确认选择 广告黑客 ?", 5017},
                        {5, 2005, "确认选择 gg大师 ?", 5020},     {6, 2006, "确认选择 休闲玩家 ?", 0}};
  // All five counters are checked for every case, so raising a wrong or an additional one fails as
  // surely as missing the right one.
  const char* unlocks[] = {"5016", "5017", "5018", "5019", "5020"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.work);
    // A new record per case: the occupation and counters of the previous case would otherwise
    // carry over, and the back button is expected to be hidden only while no occupation is chosen.
    LocalData::playerData = std::make_unique<PlayerData>();
    // From the second case on, the previous pass has left the hub open, so everything else is
    // closed to put the choice on top.
    UIManager::Instance->OpenUICloseOthers(EnumUIType::OccupationPanel);
    game().Frames(3);
    const std::string tip = "WorkTIP_" + std::to_string(c.tip);
    const 职业* row = GameDataManager::ins->职业Data->GetData(c.work);
    ASSERT_TRUE(game().Run("wait 0.2\ntap " + tip + "\nframes 1\nexpect-inactive backButton\n"));
    EXPECT_EQ(Text("Reduce"), row->职业介绍());
    ASSERT_TRUE(
        game().Run("wait 0.2\ntap sureButton\nframes 3\nexpect-top MessagePanel\n"
                   "expect-text ContentText \"" +
                   std::string(c.confirm) +
                   "\"\n"
                   "expect-text Left_btn_Text \"取消\"\nexpect-text Right_btn_Text \"确认\"\n"
                   "wait 0.2\ntap rightButton\nframes 3\nexpect-top MainPanel\n"));
    EXPECT_EQ(record().worktype, c.work);
    for (const char* code : unlocks) {
      const int32_t* n = record().actionDic.find(code);
      // The counter of the chosen occupation must be 1 and the rest 0. For 2002 that is 1 for
      // "5019" and 0 for the other four; for 2006 the case's counter is 0, so all five are
      // expected to be 0.
      EXPECT_EQ(n ? *n : 0, c.counter != 0 && std::to_string(c.counter) == code ? 1 : 0) << code;
    }
    EXPECT_EQ(Text("WorkTipTxt"), row->名称());
  }
}

TEST_F(Screens, CancellingKeepsTheChoiceOpenAndAPlayerWithAnOccupationMayLeave) {
  Open(EnumUIType::OccupationPanel);
  ASSERT_TRUE(
      game().Run("expect-inactive backButton\nwait 0.2\ntap sureButton\nframes 3\n"
                 "wait 0.2\ntap leftButton\nframes 3\nexpect-top OccupationPanel\n"));
  EXPECT_EQ(record().worktype, 0);
  // The occupation is written straight into the record, then the panel is closed and opened again,
  // so that the back button is decided afresh for a player who has one.
  record().worktype = 2003;
  UIManager::Instance->CloseUI(EnumUIType::OccupationPanel);
  Open(EnumUIType::OccupationPanel);
  ASSERT_TRUE(
      game().Run("expect-active backButton\nwait 0.2\ntap backButton\nframes 2\n"
                 "expect-closed OccupationPanel\n"));
}

// The "当前" badge marks the player's own occupation, and follows a change of it to the next
// opening of the pooled panel; a new player has none marked.
TEST_F(Screens, TheChoiceMarksThePlayersCurrentOccupation) {
  // Collects the numbers of all cards whose badge is visible, parents included. Comparing the
  // whole list catches a second badge left on from an earlier opening, not just a missing one.
  auto marked = [this] {
    std::vector<int> tips;
    for (int tip = 1; tip <= 6; ++tip) {
      engine::Node* n = game().Find("WorkTIP_" + std::to_string(tip));
      engine::Node* tag = n ? n->FindDeep("CurrentTag") : nullptr;
      if (tag && tag->activeInHierarchy()) tips.push_back(tip);
    }
    return tips;
  };
  // The cases run in this order on one game, starting without an occupation. Card numbers are the
  // occupation id less 2000, so 2003 marks card 3.
  const std::pair<int32_t, std::vector<int>> cases[] = {{0, {}}, {2003, {3}}, {2006, {6}}, {2001, {1}}};
  for (const auto& [work, want] : cases) {
    SCOPED_TRACE(work);
    record().worktype = work;
    Open(EnumUIType::OccupationPanel);
    EXPECT_EQ(marked(), want);
    UIManager::Instance->CloseUI(EnumUIType::OccupationPanel);
    game().Frames(2);
  }
}

// --- character sheet

TEST(SkillLevel, IsThePlayersLevelCappedAtTheSkillsMaximum) {
  // A table with a single skill whose MaxLv is 10; the other numbers are zero because the level
  // rule does not depend on them.
  TableFixture tables(Sheets{{"Skill_技能列表_Sheet",
                              "ID,技能名称,Icon,技能介绍,MaxLv,基础数,基础率,升级数,升级率,满级效果\n"
                              "1,a,i,t,10,0,0,0,0,0\n"}});
  const 技能列表& skill = *tables.holder.技能列表Data->GetData(1);
  // Levels below 1 are raised to 1 and levels above 10 lowered to 10: -2 gives 1, 7 stays 7, 12
  // gives 10.
  const std::pair<int, int> cases[] = {{-2, 1}, {0, 1}, {1, 1}, {7, 7}, {9, 9}, {10, 10}, {11, 10}, {12, 10}};
  for (auto [level, want] : cases) EXPECT_EQ(HeadInfoPanel::GetSkillLevel(level, skill), want) << level;
}

TEST_F(Screens, CharacterSheetShowsTheOccupationTheLevelAndTheSkills) {
  record().worktype = 2004;
  // 160 experience lies in level 3, which ends at 300; the level, the slider text and the skill
  // level expected below all follow from it.
  record().ExpCur = 160;
  Open(EnumUIType::HeadInfoPanel);
  // The name "SkillContent _3" contains a space, so the script has to quote it.
  EXPECT_TRUE(game().Run(
      "expect-text name \"广告黑客\"\nexpect-text level \" LV 3\"\nexpect-text slider_Text \"160/300\"\n"
      "expect-text skill_level_num_1 \"3\"\n"
      "expect-text SkillContent_1 \"跳过广告概率 : 有概率开启30秒跳过时间，期间视频和插屏全部跳过\"\n"
      "expect-text \"SkillContent _3\" \"指定修改为其他物品概率 : 掉落的物品有概率变成其他物品\"\n"));
  auto* sheet = Shown<HeadInfoPanel>(EnumUIType::HeadInfoPanel);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(Text("level"), " LV <size=30><color=#F1592C>3</color></size>");
  // The bar shows total experience over the level's upper end, 160 / 300 or about 0.53, not the
  // share gained since the level began.
  EXPECT_FLOAT_EQ(sheet->slider_fill->fillAmount(), 160.f / 300.f);
  ASSERT_EQ(sheet->workers.size(), 6u);
  for (size_t i = 0; i < sheet->workers.size(); ++i) {
    SCOPED_TRACE(i);
    // Index 3 is the fourth occupation, 2004, the player's own: its background is yellow and its
    // toggle on, while the other five are grey and off.
    const engine::Color want = i == 3 ? engine::Color{255, 235, 4, 255} : engine::Color{128, 128, 128, 255};
    EXPECT_EQ(sheet->workers[i]->bg->color, want);
    EXPECT_NE(sheet->workers[i]->dark_icon->sprite(), nullptr);
    EXPECT_EQ(sheet->togs[i]->isOn(), i == 3);
  }

  // Browsing another occupation changes nothing of the player's.
  ASSERT_TRUE(game().Run("wait 0.2\ntap Worker_1\nframes 1\nexpect-text name \"广告欺诈师\"\n"));
  EXPECT_EQ(record().worktype, 2004);

  // Reopened with the player's toggle on already, the sheet shows what it showed, level and all.
  ASSERT_TRUE(game().Run("wait 0.2\ntap Worker_4\nframes 1\nwait 0.2\ntap BackButton\nframes 2\n"));
  // 400 experience is level 4, yet the sheet is expected to keep " LV 3": the player's toggle was
  // switched back on before closing, so reopening changes no toggle and the text stays as it was.
  record().ExpCur = 400;
  Open(EnumUIType::HeadInfoPanel);
  EXPECT_TRUE(game().Run("expect-text name \"广告黑客\"\nexpect-text level \" LV 3\"\n"));
}

// --- inventory and item detail

TEST_F(Screens, EmptyInventoryToastsAndSaysWhy) {
  Open(EnumUIType::BackPackPanel);
  EXPECT_TRUE(game().Run("expect-toast \"背包空了\"\nexpect-active EmptyTip\n"));
  auto* bag = Shown<BackPackPanel>(EnumUIType::BackPackPanel);
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->rect->count(), 0);

  // A reward while it is open fills it (the reward screen opens on top).
  record().GetReward({{10020, 7}});
  // The inventory stays open beneath the reward screen and has to pick up the new item without
  // being reopened.
  game().Frames(3);
  EXPECT_EQ(bag->rect->count(), 1);
  EXPECT_TRUE(game().Run("expect-inactive EmptyTip\n"));
}

TEST_F(Screens, InventoryListsItemsInOrderAndTheDetailCountsWhatTheyMake) {
  record().AddItems({{10020, 30}, {21101, 12}, {10030, 2}});
  Open(EnumUIType::BackPackPanel);
  auto* bag = Shown<BackPackPanel>(EnumUIType::BackPackPanel);
  ASSERT_NE(bag, nullptr);
  ASSERT_EQ(bag->items.size(), 3u);
  // List positions start at 0, so index 1 is the second item added. The tap-item step below uses
  // the same position and therefore opens the detail of 21101.
  EXPECT_EQ(bag->items[1].itemId, 21101);
  EXPECT_EQ(bag->items[1].from, EnumUIType::BackPackPanel);
  EXPECT_EQ(bag->rect->count(), 3);
  // 激励视频 (6011) needs 21101 x12 and 10020 x30: the fragments make one entry now.
  ASSERT_TRUE(
      game().Run("wait 0.2\ntap-item Rect 1\nframes 3\nexpect-top ItemInfoPanel\n"
                 "expect-text num \"数量: 12 ( 可合成: 1 )\"\n"));
}

// The counting rule takes the player as an argument, so each case builds its own and leaves the
// game's record alone; the fixture is needed for the shipped tables that hold the conditions.
TEST_F(Screens, SynthesisableCountsEntriesNotOwnedWhoseWholeConditionIsMet) {
  struct Case {
    const char* what;
    ItemMap items;
    bool own6011;
    int32_t item;
    int32_t want;
  };
  // Entry 6011 needs 12 of 21101 and 30 of 10020 together. It counts for either item when both
  // amounts are held, and 11 fragments make 0 even with enough coins.
  const Case cases[] = {
      {"nothing held", {}, false, 21101, 0},
      {"6011 met", {{21101, 12}, {10020, 30}}, false, 21101, 1},
      {"6011 met, seen from the coins", {{21101, 12}, {10020, 30}}, false, 10020, 1},
      {"one fragment short", {{21101, 11}, {10020, 30}}, false, 21101, 0},
      {"6011 owned already", {{21101, 12}, {10020, 30}}, true, 21101, 0},
      {"an item no condition needs", {{21101, 12}, {10020, 30}}, false, 10010, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData player;
    player.AddItems(c.items);
    // Having the key is what makes the entry owned; the stored value is false here and the entry
    // still drops out of the count.
    if (c.own6011) player.pokedexDic.insert_or_assign("6011", false);
    EXPECT_EQ(ItemInfoPanel::CountSynthesisable(player, c.item), c.want);
  }
}

// --- settings

TEST_F(Screens, SoundSwitchesAndVolumesAreStoredAndShownAgain) {
  Open(EnumUIType::SettingPanel);
  AudioManager* audio = AudioManager::instance;
  ASSERT_NE(audio, nullptr);
  // The stored values are mute flags: after these taps both are 0, which means sound is on, and
  // the audio manager reports the music as not off.
  ASSERT_TRUE(
      game().Run("wait 0.2\ntap MusicToggle\nframes 1\nexpect-pref is_music_mute 0\n"
                 "wait 0.2\ntap EffectToggle\nframes 1\nexpect-pref is_effect_mute 0\n"));
  EXPECT_FALSE(audio->Music_is_off());
  auto* panel = Shown<SettingPanel>(EnumUIType::SettingPanel);
  ASSERT_NE(panel, nullptr);
  panel->musicSlider->SetValue(0.2f);
  EXPECT_FLOAT_EQ(audio->GetBgVolumeRatio(), 0.2f);
  ASSERT_TRUE(game().Run("expect-pref music_Ratio 0.2\nwait 0.2\ntap backButton\nframes 2\n"));

  // Passing true mutes the music. It is done while the settings are closed, so the reopened screen
  // has to take the state from the audio manager rather than from its own last tap.
  audio->Switch_music(true);
  Open(EnumUIType::SettingPanel);
  // The pointer from the first opening is still used because closing keeps the panel object for
  // reuse. A toggle that is on means muted: the music is, the effects are not.
  EXPECT_TRUE(panel->musicTog->isOn());
  EXPECT_FALSE(panel->effectTog->isOn());
  EXPECT_FLOAT_EQ(panel->musicSlider->value(), 0.2f);
  EXPECT_TRUE(game().Run("expect-pref is_music_mute 1\n")) << "showing the settings writes nothing";
}

TEST_F(Screens, TheGiftCodeNeedsAPlatformLogin) {
  Open(EnumUIType::SettingPanel);
  auto* panel = Shown<SettingPanel>(EnumUIType::SettingPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->send_btn->interactable);
  EXPECT_TRUE(
      game().Run("expect-text AccountText \"未登录 TapTap\"\nexpect-active LoginButton\n"
                 "expect-inactive LogoutButton\nexpect-text GiftCodeTip \"登录 TapTap 后即可兑换礼包码\"\n"));

  // Goes through the login dialog as a player would, then gives the login ten frames to finish and
  // reach the settings screen, which stays open throughout.
  ASSERT_TRUE(
      game().Run("wait 0.2\ntap LoginButton\nframes 2\ntap TapLoginNickname\ntype \"小明\"\n"
                 "tap TapLoginConfirm\nframes 10\n"));
  EXPECT_TRUE(panel->send_btn->interactable);
  EXPECT_TRUE(
      game().Run("expect-text AccountText \"TapTap 账号：小明\"\nexpect-active LogoutButton\n"
                 "expect-inactive LoginButton\nexpect-text GiftCodeTip \"\"\n"));

  ASSERT_TRUE(game().Run("wait 0.2\ntap LogoutButton\nframes 5\n"));
  // Logging out has to disable the button again on the screen already open, without a reopening.
  EXPECT_FALSE(panel->send_btn->interactable);
  EXPECT_TRUE(game().Run("expect-text AccountText \"未登录 TapTap\"\n"));
}

// While a code is on its way the 兑换 button is off (one request at a time); it comes back with
// the answer, which says what became of the code.
TEST_F(Screens, TheGiftCodeButtonIsOffWhileACodeIsOnItsWay) {
  Open(EnumUIType::SettingPanel);
  auto* panel = Shown<SettingPanel>(EnumUIType::SettingPanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(
      game().Run("wait 0.2\ntap LoginButton\nframes 2\ntap TapLoginNickname\ntype \"小明\"\n"
                 "tap TapLoginConfirm\nframes 10\n"));
  ASSERT_TRUE(panel->send_btn->interactable);
  // Set after the login, so only the gift code request goes to this local port and fails there,
  // without depending on an outside network.
  TapTapManager::ins->postUrl = "https://127.0.0.1:1/gift";  // nothing listens there
  panel->giftInput->SetText("SUMMER");
  ASSERT_TRUE(game().Run("wait 0.2\ntap " + panel->send_btn->node()->name() + "\n"));
  // Checked before any further frame runs, while the outcome of the request cannot have been shown
  // yet.
  EXPECT_FALSE(panel->send_btn->interactable);
  EXPECT_EQ(panel->giftTip_txt->text, "正在兑换…");
  // The request runs outside the frame loop, so the test waits for it in real time, ten seconds at
  // most; the frames that follow let the game take in the result and update the panel.
  ASSERT_TRUE(TapTapManager::ins->http().WaitIdle(std::chrono::seconds(10)));
  ASSERT_TRUE(game().Run("frames 3\n"));
  EXPECT_TRUE(panel->send_btn->interactable);
  EXPECT_EQ(panel->giftTip_txt->text, "网络连接失败，兑换码没有送达");
}

TEST(GiftCodeMessage, TellsThePlayerWhatTheServiceSaid) {
  struct Case {
    const char* what;
    // An empty optional stands for a request that got no answer at all, as opposed to an answer
    // with an error status.
    std::optional<sdk::net::HttpResponse> response;
    bool success;
    std::string message;
  };
  // Builds a reply with status 200 and the given body; the error page case starts from it and
  // changes the status.
  auto answer = [](std::string body) {
    sdk::net::HttpResponse r;
    r.status = 200;
    r.body = std::move(body);
    return std::optional<sdk::net::HttpResponse>(r);
  };
  const Case cases[] = {
      {"no answer", std::nullopt, false, "网络连接失败，兑换码没有送达"},
      {"not JSON", answer("<html>"), false, "服务器的答复无法读取"},
      {"taken, with a message", answer(R"({"success":true,"content":"获得 100 金币"})"), true,
       "获得 100 金币"},
      {"taken, silent", answer(R"({"success":true})"), true, "兑换成功"},
      {"refused, with a message", answer(R"({"success":false,"content":"礼包码已使用"})"), false,
       "礼包码已使用"},
      {"refused, silent", answer(R"({"success":false})"), false, "兑换失败"},
      // A megabyte of words is cut to what a dialog can show, on a whole character.
      {"refused, at length", answer(R"({"success":false,"content":")" + std::string(1 << 20, 'x') + "\"}"),
       false, std::string(200, 'x') + "…"},
      {"refused, at length in Chinese",
       answer(R"({"success":false,"content":")" + [] {
         std::string s;
         for (int i = 0; i < 300; ++i) s += "错";
         return s;
       }() + "\"}"),
       false,
       [] {
         // The limit counts characters, not bytes: 300 characters of three bytes each are cut to
         // 200, which is 600 bytes, and then the ellipsis is added. Cutting at byte 200 would
         // split the 67th character.
         std::string s;
         for (int i = 0; i < 200; ++i) s += "错";
         return s + "…";
       }()},
      {"an error page",
       [&] {
         // The body claims success but the status is 502, and the expected result is a failure:
         // the status outweighs the body.
         auto r = answer(R"({"success":true})");
         r->status = 502;
         return r;
       }(),
       false, "兑换失败：服务器出错 (HTTP 502)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [success, message] = TapTapManager::GiftCodeMessage(c.response);
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(Screens, NoticeBoardRedDotFollowsThePlatform) {
  Open(EnumUIType::SettingPanel);
  // The badge depends on the platform's answer, which gets these extra frames to arrive.
  game().Frames(5);
  auto* panel = Shown<SettingPanel>(EnumUIType::SettingPanel);
  ASSERT_NE(panel, nullptr);
  // Either answer is accepted, so the test learns from the log which one came and holds the dot to
  // it. Opening the notices must leave the dot off in both cases.
  const bool dot = game().LogContains("有新的公告信息  获取小红点信息成功");
  ASSERT_TRUE(dot || game().LogContains("没有新的公告信息")) << "the badge was asked for";
  EXPECT_EQ(panel->redDot->node()->activeSelf(), dot);
  ASSERT_TRUE(game().Run("wait 0.2\ntap NoticeButton\nframes 5\n"));
  EXPECT_FALSE(panel->redDot->node()->activeSelf());
  EXPECT_TRUE(game().LogContains("打开公告"));
}

// --- the data check

TEST(DataCheck, ReportsASlotTableWithoutTheHubsNativeRow) {
  const std::string header = "id,五大类型,细分类型,广告位id,广告名字,宽,高,比例,掉落池1,掉落池2\n";
  // Loads only the slot table from memory, so other complaints about the data may be reported too;
  // keeping just the messages that mention the main hub isolates the rule under test.
  auto problems = [&](const std::string& rows) {
    TableAssetLoader loader(
        std::make_unique<MemoryDataLoader>(Sheets{{"Ads_广告位类型_Sheet", header + rows}}));
    loader.LoadAll();
    std::vector<std::string> out;
    for (auto& p : ValidateTables(loader))
      if (p.message.find("main hub") != std::string::npos) out.push_back(p.Format());
    return out;
  };
  // The second and third columns decide: a native row (4) of sub-type 1 does not serve the hub and
  // gives one problem, while 4 with sub-type 5 gives none.
  EXPECT_EQ(problems("44101,4,1,n1|n2,a,1080,360,3,1,1\n").size(), 1u);
  EXPECT_EQ(problems("44302,4,5,n1|n2,a,1080,830,1.3,1,1\n").size(), 0u);
}

}  // namespace
