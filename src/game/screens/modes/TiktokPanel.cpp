#include "game/screens/modes/TiktokPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeManager.h"
#include "game/ads/Sizi.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/UIManager.h"
#include "game/data/AdCatalogueManagers.h"
#include "game/data/GameDataManager.h"
#include "game/screens/modes/ModesSupport.h"

namespace game {
namespace {
// Channels tried in one search for a ready native.
constexpr int kMaxTries = 100;

bool NativeReady(const std::string& id) {
  AdsManager* ads = Service<AdsManager>();
  return ads && ads->nativeM && ads->nativeM->IsReady(id);
}
}  // namespace

std::vector<ControlRow> TiktokPanel::Controls() {
  return {
      Control("backButton", back_btn, Closes(EnumUIType::TiktokPanel)),
      Control("NextButton", next_btn, [this] { NextVido(); }),
      Control("TitleText", title_txt),
  };
}

void TiktokPanel::InitPanel() {
  UiPanel::InitPanel();
  hasShow.clear();
  GameDataManager* g = Service<GameDataManager>();
  if (g && g->广告位类型Data) {
    auto [row, placements] =
        g->广告位类型Data->GetData(int32_t(BaseAdsType::原生), int32_t(NativeAds::竖屏原生));
    typeData = row;
    if (placements) ids = *placements;
  }
  if (ids.empty()) engine::Log::Error("TiktokPanel: 没有竖屏原生广告位, 沉浸模式无广告可放");
  if (Service<AdsManager>() && Service<AdsManager>()->nativeM) {
    std::weak_ptr<bool> alive = alive_;
    Service<AdsManager>()->nativeM->ListenClosedByButton(this, [this, alive](const std::string& placement) {
      if (alive.lock()) ClosedByButton(placement);
    });
  }
}

void TiktokPanel::OnDestroy() {
  *alive_ = false;
  if (Service<AdsManager>() && Service<AdsManager>()->nativeM)
    Service<AdsManager>()->nativeM->ForgetClosedByButton(this);
  UiPanel::OnDestroy();
}

void TiktokPanel::ClosedByButton(const std::string& placement) {
  // The player closed the ad on the feed with its own ×: its time ends there and is recorded
  // once; the native manager has already cleaned and reloaded it. The feed's placeholder asks
  // for "下一个" until the player moves on.
  if (shownId_.empty() || placement != shownId_) return;
  hasShow.push_back({shownId_, modes::Seconds(TimerNames::Tiktok)});
  shownId_.clear();
  if (TimerManager* t = Service<TimerManager>()) t->Destroy(TimerNames::Tiktok);
}

void TiktokPanel::OpenPanel() {
  UiPanel::OpenPanel();
  ShowVideo();
}

void TiktokPanel::ClosePanel() {
  UiPanel::ClosePanel();
  CleanVideo();
  modes::PayOut(hasShow);
}

void TiktokPanel::ShowVideo() {
  if (TimerManager* t = Service<TimerManager>()) t->Destroy(TimerNames::Tiktok);
  if (ids.empty() || !typeData) return;
  if (index < 0 || size_t(index) >= ids.size()) index = 0;
  const int W = Sizi::AdWidth();
  const int h = Sizi::NativeHeight(*typeData);
  std::string id;
  for (int tries = 0; tries < kMaxTries; ++tries) {
    id = ids[size_t(index)];
    if (NativeReady(id)) break;
    index = (index + 1) % int(ids.size());
  }
  title_txt->text = fmt::format("X - {}  ", index);
  shownId_ = id;
  // However tall the row's ratio makes it, the video ends on the screen, the side margin kept
  // below it too (on a 720-wide screen it would run 16 pixels past the bottom edge).
  const int shownH = std::max(0, std::min(h, modes::ScreenHeight() - Sizi::left - Sizi::top));
  modes::ShowAd(AdsType::竖屏大视频, id, SiziData{Sizi::left, Sizi::top, W, shownH});
  PlaceHint(Sizi::top, Sizi::top + shownH);
  if (TimerManager* t = Service<TimerManager>()) t->AddTimer(TimerNames::Tiktok);
}

void TiktokPanel::PlaceHint(int videoTop, int videoBottom) {
  engine::Engine* e = TheEngine();
  if (!hint_) {
    hint_ = node()->FindDeep("Hint");
    if (hint_) hintUnder_ = hint_->rect();
  }
  if (!hint_ || !e) return;
  const float unitsPerPixel = 1.f / e->canvasScale();
  const float height = hintUnder_.sizeDelta.y;
  constexpr float kTitleBar = 148, kGap = 6;
  const float below = float(e->screenSize().y - videoBottom) * unitsPerPixel;
  const float bandBottom = float(videoTop) * unitsPerPixel;
  if (below >= height + kGap) {
    hint_->rect() = hintUnder_;
    hint_->SetActive(true);
  } else if (bandBottom - kTitleBar >= height) {
    hint_->rect().Place({0.5f, 0}, {0.5f, 0.5f}, {0, (kTitleBar + bandBottom) / 2}, hintUnder_.sizeDelta);
    hint_->SetActive(true);
  } else {
    hint_->SetActive(false);  // no free band: the line would sit under the video
  }
}

void TiktokPanel::CleanVideo() {
  if (!shownId_.empty() && typeData) {
    hasShow.push_back({shownId_, modes::Seconds(TimerNames::Tiktok)});
    AdsManager* ads = Service<AdsManager>();
    if (ads && ads->nativeM) ads->nativeM->Delete(shownId_, Sizi::AdWidth(), Sizi::NativeHeight(*typeData));
    shownId_.clear();
  }
  if (TimerManager* t = Service<TimerManager>()) t->Destroy(TimerNames::Tiktok);
}

void TiktokPanel::Update() {
  engine::Engine* e = TheEngine();
  if (!e) return;
  // Only the feed on top reads the finger: a dialog or the reward screen over it keeps it.
  const bool onTop = Service<UIManager>() && Service<UIManager>()->ShowUi() == EnumUIType::TiktokPanel;
  bool next = false;
  for (const engine::PointerEvent& p : e->input().pointerEvents()) {
    switch (p.type) {
      case engine::PointerEvent::Type::Down:
        pressed_ = onTop;
        pressAt_ = p.position;
        break;
      case engine::PointerEvent::Type::Up: {
        if (!pressed_) break;
        pressed_ = false;
        const engine::Vec2 d = p.position - pressAt_;
        if (-d.y >= kSwipeUnits * e->canvasScale() && -d.y > std::abs(d.x)) next = true;
        break;
      }
      case engine::PointerEvent::Type::Wheel:
        if (onTop && p.wheel.y != 0) next = true;
        break;
      case engine::PointerEvent::Type::Move:
        break;
    }
  }
  // However many steps came in one frame, the feed moves on by one channel.
  if (next && onTop) NextVido();
}

void TiktokPanel::NextVido() {
  CleanVideo();
  if (!ids.empty()) index = (index + 1) % int(ids.size());
  ShowVideo();
}

}  // namespace game
