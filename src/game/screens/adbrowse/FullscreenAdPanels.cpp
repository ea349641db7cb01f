/*
 * Runs the screens that play a single full-screen ad on request. InitPanel collects the placements
 * of the screen's slot, UpdateData fills in the texts and icon of the kind, and ShowOne plays one
 * placement picked at random. Payment does not follow from ShowOne directly: it arrives as
 * PayingEvent with the placement's id, heard between OpenPanel and ClosePanel, and goes through
 * Reward to Pay.
 */
#include "game/screens/adbrowse/FullscreenAdPanels.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/ResManager.h"
#include "game/core/Services.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"

namespace game {

std::vector<ControlRow> FullscreenAdPanel::Controls() {
  return {
      Control("backButton", backBtn, [this] { Closes(OwnType())(); }),
      Control("ShowButton", showBtn, [this] { ShowOne(); }),
      Control("TitleText", titleTxt),
      Control("NameTxt", nameTxt),
      Control("ContentTxt", contentTxt),
      Control("Icon", icon),
  };
}

void FullscreenAdPanel::InitPanel() {
  UiPanel::InitPanel();
  // Cleared before the early return, so without a table the screen has no placements and ShowOne
  // just logs.
  typeData = nullptr;
  Ids.clear();
  GameDataManager* g = Service<GameDataManager>();
  if (!g || !g->广告位类型Data) return;
  auto [row, placements] = g->广告位类型Data->GetData(int32_t(Base()), SubKind());
  typeData = row;
  if (placements) Ids = *placements;
}

void FullscreenAdPanel::OpenPanel() {
  UiPanel::OpenPanel();
  EventCenter::AddListener(PayingEvent(), CallBack<std::string>(this, &FullscreenAdPanel::Reward));
}

void FullscreenAdPanel::ClosePanel() {
  UiPanel::ClosePanel();
  // Names the same object and method as the AddListener in OpenPanel; the two must stay paired, or
  // a closed screen would go on paying.
  EventCenter::RemoveListener(PayingEvent(), CallBack<std::string>(this, &FullscreenAdPanel::Reward));
}

void FullscreenAdPanel::UpdateData(const AdsType& kind) {
  type = kind;
  const 广告类型* row = nullptr;
  if (GameDataManager* g = Service<GameDataManager>(); g && g->广告类型Data)
    row = g->广告类型Data->GetData(int32_t(kind)).first;
  // Without a table row the enum's own name serves as caption and the description stays blank.
  const std::string name = row ? row->类型名() : std::string(ToString(kind));
  if (titleTxt) titleTxt->text = name;
  if (nameTxt) nameTxt->text = name;
  if (contentTxt) contentTxt->text = row ? row->介绍() : "";
  if (icon) {
    std::shared_ptr<engine::Sprite> sprite;
    if (Service<ResManager>())
      sprite = Service<ResManager>()->LoadSprite("Icon/Ads/" + std::to_string(int32_t(kind)));
    icon->SetSprite(sprite);
    icon->node()->SetActive(sprite != nullptr);
  }
}

void FullscreenAdPanel::ShowOne() {
  if (Ids.empty()) {
    // A slot without placements has nothing to show: said, not shown.
    engine::Log::Error(TypeName() + ": 广告位类型没有广告位, 无法展示");
    return;
  }
  // With three placements the call is Range(0, 3) and the index has to come out as 0, 1 or 2. The
  // check above rules out picking from an empty list.
  const std::string& id = Ids[size_t(engine::Random::Range(0, int(Ids.size())))];
  if (AdsManager* adsManager = Service<AdsManager>()) adsManager->Show(type, id);
}

void FullscreenAdPanel::Pay(const std::string& id) {
  // Without an ads manager or player data nothing is paid, and the reward is not kept for later.
  if (!Service<AdsManager>() || !LocalData::playerData) return;
  LocalData::playerData->GetReward(Service<AdsManager>()->Reward(id, 1));
}

void FullscreenAdPanel::Reward(const std::string& id) { Pay(id); }

// The callback holds its own copy of id, since the reference may be gone when the timer fires, and
// it does not capture the panel, so the payment still works after the screen has closed. Without a
// timer manager the reward is paid at once.
void VideoPanel::Reward(const std::string& id) {
  // The reward screen waits for the video's own window to go; a later reward replaces this one.
  if (Service<TimerManager>())
    Service<TimerManager>()->AddTimer(TimerNames::VideoReward, TimerDurations::VideoReward,
                                      [id] { Pay(id); });
  else
    Pay(id);
}

}  // namespace game
