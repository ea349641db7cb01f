/*
 * Shows achievement ids in a scrolling list with two tabs, one for the ids in the player's record
 * and one for the whole table. The tab handlers and ChangeRect refill achivementList and then call
 * ShowList, which passes only the count on to the list. InitPanel ties that vector to the rows and
 * selects the first tab. While the panel is open, AchievementChange rebuilds the list.
 */
#include "game/screens/progress/AchievementPanel.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/ToggleEx.h"
#include "game/core/UiList.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/feel/BadgeManager.h"
#include "game/screens/progress/AchievementSample.h"
#include "game/screens/progress/ProgressLook.h"

namespace game {

std::vector<ControlRow> AchievementPanel::Controls() {
  return {
      Control("BackButton", back_btn, Closes(EnumUIType::AchievementPanel)),
      Control("AchievementRect", rect),
      Control("OwnTip", own_tog, [this](bool on) { OnOwn(on); }),
      Control("AllTip", all_tog, [this](bool on) { OnAll(on); }),
      Control("Name_own", name_own),
      Control("Icon_own", icon_own),
      Control("Name_all", name_all),
      Control("Icon_all", icon_all),
      Control("EmptyTip", emptyTip),
  };
}

void AchievementPanel::InitPanel() {
  UiPanel::InitPanel();
  if (BadgeManager* badges = Service<BadgeManager>())
    badges->Bind(this, BadgeCause::Achievements, own_tog->node());
  // The rows take their ids from achivementList, so the tie is made before the first tab handler
  // fills and shows it.
  ListOf<AchievementSample>(*rect, achivementList);
  // With the toggle on already there is no change to report, so the handler is called directly to
  // colour the tab and fill the list.
  if (own_tog->isOn()) {
    OnOwn(true);
  } else {
    own_tog->SetIsOn(true);
  }
}

void AchievementPanel::OpenPanel() {
  UiPanel::OpenPanel();
  EventCenter::AddListener(EventType::AchievementChange, CallBack<>(this, &AchievementPanel::ChangeRect));
  // Changes broadcast while the panel was closed were not heard, so the list is rebuilt on
  // opening.
  ChangeRect();
}

void AchievementPanel::ClosePanel() {
  UiPanel::ClosePanel();
  EventCenter::RemoveListener(EventType::AchievementChange, CallBack<>(this, &AchievementPanel::ChangeRect));
}

void AchievementPanel::OnOwn(bool on) {
  engine::Color c = on ? look::kTabSelected : look::kGrey;
  name_own->color = c;
  icon_own->color = c;
  if (!on) return;
  achivementList = GetOwnAchivement();
  ShowList();
}

void AchievementPanel::OnAll(bool on) {
  engine::Color c = on ? look::kTabSelected : look::kGrey;
  name_all->color = c;
  icon_all->color = c;
  if (!on) return;
  achivementList = AllAchievements();
  ShowList();
}

std::vector<int32_t> AchievementPanel::GetOwnAchivement() const {
  std::vector<int32_t> ids;
  if (!LocalData::playerData) return ids;
  // The keys decide and the claimed flag is ignored: a record of 3 false and 5 true gives both
  // ids. A key that doesn't parse as a number is left out.
  for (const auto& [key, claimed] : LocalData::playerData->achivementDic) {
    (void)claimed;
    int id = 0;
    if (Utils::TryParseInt(key, id)) ids.push_back(id);
  }
  return ids;
}

std::vector<int32_t> AchievementPanel::AllAchievements() const {
  GameDataManager* g = Service<GameDataManager>();
  return g && g->成就Data ? g->成就Data->GetList() : std::vector<int32_t>{};
}

void AchievementPanel::ShowList() {
  rect->SetCount(int(achivementList.size()));
  emptyTip->node()->SetActive(achivementList.empty());
}

void AchievementPanel::ChangeRect() {
  achivementList = own_tog && own_tog->isOn() ? GetOwnAchivement() : AllAchievements();
  ShowList();
}

}  // namespace game
