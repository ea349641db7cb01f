#include "game/screens/progress/AchievementSample.h"

#include "game/screens/feel/BadgeManager.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/HudManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/progress/ProgressLook.h"

namespace game {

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
                if (UIManager::Instance)
                  UIManager::Instance->OpenUI(EnumUIType::AchievementInfoPanel, int(code_));
              }),
      Control("icon", icon),
      Control("奖励Image", rewardIcon),
      Control("奖励Num", rewardNum),
      Control("GetButton", btn),
      Control("BtnText", btn_txt),
      Control("InfoTxt", content),
  };
}

void AchievementSample::Popup(const std::string& text) {
  if (HudManager::ins) HudManager::ins->HUDPopup(node(), text, look::kRed, node()->WorldPosition());
}

void AchievementSample::UpdateSample(int code) {
  EnsureBound();
  const 成就* row = AchievementRow(code);
  if (!row) return;
  code_ = code;
  if (content) content->text = row->介绍();
  if (name_txt) name_txt->text = row->名字();
  ShowSprite(icon, row->Icon());
  ItemMap reward = ReadItemList(row->奖励(), "成就奖励");
  ShowFirstReward(reward, rewardIcon, rewardNum);
  if (!btn) return;
  btn->onClick.RemoveAllListeners();
  engine::Image* face = btn->node()->GetComponent<engine::Image>();
  const std::string key = std::to_string(code);
  switch (StateOfAchievement(code)) {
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
        LocalData::playerData->achivementDic.insert_or_assign(key, true);
        LocalData::playerData->GetReward(reward);
        EventCenter::Broadcast(EventType::AchievementChange);
      });
      break;
    case AchievementState::Claimed:
      PaintStateButton(btn_txt, bg, face, kClaimedText, look::kWhite, look::kClaimedFace);
      btn->onClick.AddListener([this] { Popup(kClaimedText); });
      break;
  }
  ShowBadge(btn->node(), StateOfAchievement(code) == AchievementState::Claimable);
}

}  // namespace game
