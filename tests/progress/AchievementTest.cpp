// The achievement list, its rows and the achievement detail.
#include <algorithm>

#include "engine/ui/Image.h"
#include "game/core/ButtonEx.h"
#include "game/core/ToggleEx.h"
#include "game/screens/progress/AchievementInfoPanel.h"
#include "game/screens/progress/AchievementPanel.h"
#include "game/screens/progress/AchievementSample.h"
#include "game/screens/progress/ProgressLook.h"
#include "progress/ProgressFixture.h"

using namespace game;

namespace {

// 1001 初次看广告: 5001 >= 10, reward 10020 x25 and 10030 x1.
constexpr int kFirst = 1001;

// Looks rows up by achievement id among the items now in the list. Row gives null when the current
// tab does not list the id, and tests fetch the row again after a redraw instead of keeping the
// old pointer.
class Achievements : public progresstest::ProgressTest {
 protected:
  AchievementPanel* List() { return Shown<AchievementPanel>(EnumUIType::AchievementPanel); }
  AchievementSample* Row(int code) {
    for (AchievementSample* r : Items<AchievementSample>(List()->rect))
      if (r->code() == code) return r;
    return nullptr;
  }
};

TEST_F(Achievements, AReachedOneIsOwnedClaimedOncePayingEveryEntryThenSaysClaimed) {
  // The dictionary is keyed by the id as text and has three states: no entry means not reached,
  // false means reached but unclaimed, true means claimed.
  record().achivementDic.insert_or_assign("1001", false);
  Open(EnumUIType::AchievementPanel);
  ASSERT_NE(List(), nullptr);
  // The panel opens on the tab of owned achievements, so the one reached entry is all it lists.
  EXPECT_EQ(List()->achivementList, std::vector<int32_t>{kFirst});
  AchievementSample* row = Row(kFirst);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->btn_txt->text, "领取");
  EXPECT_EQ(row->bg->color, look::kClaimable);
  EXPECT_EQ(row->btn->node()->GetComponent<engine::Image>()->spritePath(), look::kClaimFace);
  EXPECT_EQ(row->btn_txt->color, look::kActionLabel);
  EXPECT_EQ(row->name_txt->text, "初次看广告");
  EXPECT_EQ(row->content->text, "累计观看10个广告");
  EXPECT_EQ(row->rewardNum->text, "25");  // only the first of the two rewards is shown

  // One tap pays both rewards, flips the entry to true and opens the reward screen. That screen is
  // closed again below so the row can be tapped a second time.
  TapNode(row->btn->node());
  EXPECT_EQ(Held(10020), 25);
  EXPECT_EQ(Held(10030), 1);
  EXPECT_EQ(*record().achivementDic.find("1001"), true);
  EXPECT_EQ(Top(), EnumUIType::RewardPanel);
  UIManager::Instance->CloseUI(EnumUIType::RewardPanel);
  game().Frames(1);

  row = Row(kFirst);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->btn_txt->text, "已领取");
  EXPECT_EQ(row->bg->color, look::kWhite);
  // The second tap is answered with a message only; the unchanged amounts show that nothing was
  // paid twice.
  TapNode(row->btn->node());
  EXPECT_EQ(Popups().back(), "已领取");
  EXPECT_EQ(Held(10020), 25);
  EXPECT_EQ(Held(10030), 1);
}

// A row drawn as claimable whose achievement has meanwhile been claimed (the record changed
// under it, no redraw yet) pays nothing and says it was claimed.
TEST_F(Achievements, AClaimOnAStaleRowPaysNothing) {
  record().achivementDic.insert_or_assign("1001", false);
  Open(EnumUIType::AchievementPanel);
  AchievementSample* row = Row(kFirst);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->btn_txt->text, "领取");
  // Writes the record without broadcasting a change, so the row keeps its claim label. The tap
  // therefore has to consult the record and not what the row shows.
  record().achivementDic.insert_or_assign("1001", true);
  TapNode(row->btn->node());
  EXPECT_EQ(Held(10020), 0);
  EXPECT_EQ(Held(10030), 0);
  EXPECT_NE(Top(), EnumUIType::RewardPanel);
  // Checked first because back() on an empty list is undefined.
  ASSERT_FALSE(Popups().empty());
  EXPECT_EQ(Popups().back(), "已领取");
}

TEST_F(Achievements, AnOpenOneIsGreyAndSaysWhatItNeeds) {
  Open(EnumUIType::AchievementPanel);
  // An achievement that has not been reached is missing from the owned tab, so the test switches
  // to the full list, which follows the table's order.
  List()->all_tog->SetIsOn(true);
  game().Frames(1);
  EXPECT_EQ(List()->achivementList, tables().成就Data->GetList());
  AchievementSample* row = Row(kFirst);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->btn_txt->text, "暂未达成");
  EXPECT_EQ(row->bg->color, look::kGrey);
  // A note, not an action: the flat face and a muted label, still answering a tap.
  EXPECT_EQ(row->btn->node()->GetComponent<engine::Image>()->spritePath(), look::kNotYetFace);
  EXPECT_EQ(row->btn_txt->color, look::kNotYetLabel);
  TapNode(row->btn->node());
  // The message is the button's label followed directly by the achievement's description.
  EXPECT_EQ(Popups().back(), "暂未达成累计观看10个广告");
  // Tapping must not create an entry, since even a false one would mean the achievement was
  // reached.
  EXPECT_TRUE(record().achivementDic.empty());
}

TEST_F(Achievements, TabsTintTheSelectedBlueAndTheOtherGrey) {
  Open(EnumUIType::AchievementPanel);
  AchievementPanel* p = List();
  EXPECT_EQ(p->name_own->color, look::kTabSelected);
  EXPECT_EQ(p->icon_own->color, look::kTabSelected);
  EXPECT_EQ(p->name_all->color, look::kGrey);
  // Nothing has been reached in this test, so the owned tab is empty and shows its tip. The full
  // tab has rows and hides it.
  EXPECT_TRUE(Active(p->emptyTip->node()));
  p->all_tog->SetIsOn(true);
  game().Frames(1);
  EXPECT_EQ(p->name_own->color, look::kGrey);
  EXPECT_EQ(p->icon_all->color, look::kTabSelected);
  EXPECT_FALSE(Active(p->emptyTip->node()));
}

TEST_F(Achievements, ReachingOneWhileTheListIsOpenListsIt) {
  Open(EnumUIType::AchievementPanel);
  EXPECT_TRUE(List()->achivementList.empty());
  // Ten steps of 1 meet the threshold of 10 exactly. The list is read right after the second event
  // with no frame in between, so the panel has to refresh within the broadcast itself.
  for (int i = 0; i < 10; ++i)
    EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计看广告总数量, 1, false);
  EventCenter::Broadcast(EventType::AchievementChange);
  EXPECT_EQ(List()->achivementList, std::vector<int32_t>{kFirst});
}

TEST_F(Achievements, TheIconOpensTheDetailWithProgressAndReward) {
  // Four of the ten needed views leave the achievement open, which gives the progress text 4/10
  // and again requires the full tab to find its row.
  for (int i = 0; i < 4; ++i)
    EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计看广告总数量, 1, false);
  Open(EnumUIType::AchievementPanel);
  List()->all_tog->SetIsOn(true);
  game().Frames(1);
  AchievementSample* row = Row(kFirst);
  ASSERT_NE(row, nullptr);
  TapNode(row->iconBtn->node());
  auto* info = Shown<AchievementInfoPanel>(EnumUIType::AchievementInfoPanel);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->code, kFirst);
  EXPECT_EQ(info->name_txt->text, "初次看广告");
  EXPECT_EQ(info->info_txt->text, "累计观看10个广告");
  EXPECT_EQ(info->progress_txt->text, "进度 4/10");
  // The detail lists both rewards, whereas the row in the list shows just the first.
  EXPECT_EQ(info->reward_rect->count(), 2);
}

TEST_F(Achievements, AnIdWithoutARowLeavesTheItemAsItWas) {
  Open(EnumUIType::AchievementPanel);
  List()->all_tog->SetIsOn(true);
  game().Frames(1);
  // Any row will do here. Its name is remembered so that an update with an id the table lacks can
  // be seen to change nothing.
  AchievementSample* row = Items<AchievementSample>(List()->rect).front();
  std::string before = row->name_txt->text;
  row->UpdateSample(424242);
  EXPECT_EQ(row->name_txt->text, before);
}

}  // namespace
