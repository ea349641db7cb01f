/*
 * Draws one achievement as a list row and pays its reward when the button is tapped. UpdateSample
 * looks up the table row, fills texts, reward and progress, then picks the button's look and tap
 * handler from StateOfAchievement. A claim writes the player's record, pays and broadcasts
 * AchievementChange, on which AchievementPanel rebuilds its list. A row can be given another code
 * later, so each drawing must undo what the last one left: listeners, ink colours and hidden
 * reward pairs.
 */
#include "game/screens/progress/AchievementSample.h"

#include <algorithm>
#include <iterator>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/HudManager.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/core/UiSounds.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/feel/BadgeManager.h"
#include "game/screens/progress/AchievementInfoPanel.h"
#include "game/screens/progress/ProgressLook.h"

namespace game {

// A missing key means not reached, a key with false means reached and unpaid, and true means paid.
// Without player data an achievement counts as open.
AchievementState StateOfAchievement(int32_t code) {
  if (!LocalData::playerData) return AchievementState::Open;
  const bool* claimed = LocalData::playerData->achivementDic.find(std::to_string(code));
  if (!claimed) return AchievementState::Open;
  return *claimed ? AchievementState::Claimed : AchievementState::Claimable;
}

std::vector<ControlRow> AchievementSample::Controls() {
  return {
      Control("", bg),
      Control("Name", name_txt),
      Control("IconBg", iconBg),
      Control("IconBg", iconBtn,
              [this] {
                // code_ is read at the tap, so the detail opens for the achievement the row shows
                // by then.
                if (Service<UIManager>())
                  Service<UIManager>()->OpenUI(EnumUIType::AchievementInfoPanel, int(code_));
              }),
      Control("icon", icon),
      Control("奖励Image", rewardIcon),
      Control("奖励Num", rewardNum),
      Control("GetButton", btn),
      Control("BtnText", btn_txt),
      Control("InfoTxt", content),
      Control("ProgressText", progress_txt),
      Control("奖励Image2", rewardIcons[0]),
      Control("奖励Num2", rewardNums[0]),
      Control("奖励Image3", rewardIcons[1]),
      Control("奖励Num3", rewardNums[1]),
      Control("RewardLabel", rewardLabel),
  };
}

void AchievementSample::ShowRewards(const ItemMap& reward) {
  ShowFirstReward(reward, rewardIcon, rewardNum);
  // Every item the claim pays, one after another: icon, count, a gap.
  constexpr float kIcon = 52, kGap = 18;
  engine::Image* icons[] = {rewardIcon, rewardIcons[0], rewardIcons[1]};
  engine::Text* nums[] = {rewardNum, rewardNums[0], rewardNums[1]};
  // The first icon's x is written back unchanged below, so repeated drawings don't drift. With x
  // at 0 and a count 40 wide, w is 44 and the second icon starts at 52 + 44 + 18 = 114.
  float x = rewardIcon->node()->rect().anchoredPosition.x;
  size_t i = 0;
  GameDataManager* g = Service<GameDataManager>();
  for (const auto& [item, count] : reward) {
    if (i >= std::size(icons)) break;
    // ShowFirstReward has already filled the first pair; only the later ones need their icon and
    // count here.
    if (i > 0) {
      const 道具* itemRow = g && g->道具Data ? g->道具Data->GetData(item) : nullptr;
      ShowSprite(icons[i], itemRow ? itemRow->Icon() : std::string());
      nums[i]->text = std::to_string(count);
    }
    icons[i]->node()->SetActive(true);
    icons[i]->node()->rect().anchoredPosition.x = x;
    nums[i]->node()->SetActive(true);
    nums[i]->node()->rect().anchoredPosition.x = x + kIcon;
    const float w = nums[i]->preferredWidth() + 4;
    nums[i]->node()->rect().sizeDelta.x = w;
    x += kIcon + w + kGap;
    ++i;
  }
  // Pairs beyond this reward's items are hidden, as an earlier, longer reward may have left them
  // showing.
  for (; i < std::size(icons); ++i) {
    if (i == 0) continue;  // the first pair stays as the asset has it
    icons[i]->node()->SetActive(false);
    nums[i]->node()->SetActive(false);
  }
}

void AchievementSample::Ink(bool onGrey) {
  // The texts' own colours are recorded once, before the first recolouring; taken any later they
  // could be the dark ink itself.
  if (inks_.empty())
    for (engine::Text* t :
         {name_txt, content, progress_txt, rewardNum, rewardNums[0], rewardNums[1], rewardLabel})
      inks_.emplace_back(t, t->color);
  // Mid grey leaves no colour readable but nearly black.
  for (auto& [text, own] : inks_) text->color = onGrey ? look::kInkOnGrey : own;
}

void AchievementSample::Popup(const std::string& text) {
  // At the row's centre: list items have a top-left pivot, and the text centred on that corner
  // would run off the left edge of the screen.
  if (HudManager* hudManager = Service<HudManager>())
    hudManager->HUDPopup(node(), text, look::kRed, node()->WorldRect().center());
  PlayFeelSound(FeelSound::Refused);
}

void AchievementSample::UpdateSample(int code) {
  if (!EnsureBound()) return;
  const 成就* row = AchievementRow(code);
  // An unknown code leaves the row, and code_ with it, as last drawn.
  if (!row) return;
  code_ = code;
  content->text = row->介绍();
  name_txt->text = row->名字();
  ShowSprite(icon, row->Icon());
  ItemMap reward = ReadItemList(row->奖励(), "成就奖励");
  ShowRewards(reward);
  const AchievementState state = StateOfAchievement(code);
  // Reached or claimed, the row says the whole need: the counter may have gone past it.
  const AchievementProgress p = ProgressOfAchievement(code);
  // With a need of 10, an open row at 7 shows 7/10, and a claimable or claimed one at 14 shows
  // 10/10.
  const int32_t shown = state == AchievementState::Open ? std::clamp(p.counter, 0, p.need) : p.need;
  progress_txt->text = std::to_string(shown) + "/" + std::to_string(p.need);
  Ink(state == AchievementState::Open);
  // Without this the handlers of earlier drawings would stay on the button and run along with the
  // new one.
  btn->onClick.RemoveAllListeners();
  engine::Image* face = btn->node()->GetComponent<engine::Image>();
  const std::string key = std::to_string(code);
  switch (state) {
    case AchievementState::Open: {
      PaintStateButton(btn_txt, bg, face, kOpenText, look::kGrey, look::kNotYetFace, look::kNotYetLabel);
      std::string text = std::string(kOpenText) + row->介绍();
      btn->onClick.AddListener([this, text] { Popup(text); });
      break;
    }
    case AchievementState::Claimable:
      PaintStateButton(btn_txt, bg, face, kClaimText, look::kClaimable, look::kClaimFace);
      btn->onClick.AddListener([this, code, key, reward] {
        if (!LocalData::playerData) return;
        // The record decides, not the row's last drawing: a reward is paid once.
        if (StateOfAchievement(code) != AchievementState::Claimable) {
          Popup(kClaimedText);
          return;
        }
        // The record is marked before paying and before the broadcast, so whoever redraws on the
        // event finds it claimed and a further tap is refused.
        LocalData::playerData->achivementDic.insert_or_assign(key, true);
        LocalData::playerData->GetReward(reward);
        EventCenter::Broadcast(EventType::AchievementChange);
      });
      break;
    case AchievementState::Claimed:
      PaintStateButton(btn_txt, bg, face, kClaimedText, look::kWhite, look::kClaimedFace, look::kClaimedLabel);
      btn->onClick.AddListener([this] { Popup(kClaimedText); });
      break;
  }
  ShowBadge(btn->node(), StateOfAchievement(code) == AchievementState::Claimable);
}

}  // namespace game
