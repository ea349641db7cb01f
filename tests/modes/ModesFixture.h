#pragma once
// The ad system's headless game (the real panel prefabs, tables and an instant ad network) with
// the play modes opened through the panel manager, as the hub and the menu open them.
#include <any>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/NativeManager.h"
#include "game/ads/Sizi.h"
#include "game/core/ButtonEx.h"
#include "game/core/MessagePanel.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/BannerView.h"

namespace modes_test {

class ModesFixture : public ads_test::AdsFixture {
 protected:
  // Boots, enters the ad system and loads every placement (fill rate 1 unless told).
  void Start(engine::Vec2i screen = {1080, 1920}, const game::Sheets& sheets = {}, double fillRate = 1) {
    Boot(screen, sheets);
    game::Sizi::Init(screen.x);
    Ready(fillRate);
  }

  template <class P>
  P* Open(game::EnumUIType type, std::any data = {}) {
    ui->OpenUI(type, std::move(data));
    Frames(3);
    return PanelOf<P>(type);
  }
  template <class P>
  P* PanelOf(game::EnumUIType type) {
    auto it = ui->ShowUiList.find(type);
    if (it != ui->ShowUiList.end()) return dynamic_cast<P*>(it->second);
    auto p = ui->PooluiList.find(type);
    return p != ui->PooluiList.end() ? dynamic_cast<P*>(p->second) : nullptr;
  }
  bool Shown(game::EnumUIType type) const {
    auto it = ui->ShowUiList.find(type);
    return it != ui->ShowUiList.end() && it->second;
  }
  void Close(game::EnumUIType type) {
    ui->CloseUI(type);
    Frames(2);
  }

  // A button of the shown panels, clicked as its tap would (the double-tap guard aside).
  void Click(game::EnumUIType panel, const std::string& name) {
    auto it = ui->ShowUiList.find(panel);
    ASSERT_TRUE(it != ui->ShowUiList.end() && it->second) << game::EnumUITypeName(panel) << " is not shown";
    engine::Node* n = it->second->node()->FindDeep(name);
    ASSERT_TRUE(n) << name;
    auto* b = n->GetComponent<game::ButtonEx>();
    ASSERT_TRUE(b) << name;
    b->onClick.Invoke();
    Frames(2);
  }
  std::string TextOf(game::EnumUIType panel, const std::string& name) {
    auto it = ui->ShowUiList.find(panel);
    if (it == ui->ShowUiList.end() || !it->second) return "(not shown)";
    engine::Node* n = it->second->node()->FindDeep(name);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(no text)";
  }
  // The message dialog's text, or "" when it is not shown.
  std::string Dialog() {
    return Shown(game::EnumUIType::MessagePanel) ? TextOf(game::EnumUIType::MessagePanel, "ContentText") : "";
  }
  void ConfirmDialog() { Click(game::EnumUIType::MessagePanel, "rightButton"); }

  // Where the ad of a placement is on screen, in pixels, as x, y, w, h.
  std::vector<int> RectOf(const std::string& placement) {
    engine::Node* v = net->ViewOf(placement);
    if (!v || !v->activeInHierarchy()) return {};
    engine::Rect r = v->WorldRect();
    return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)), int(std::lround(r.h))};
  }
  // The frame a native was last asked to show in (its view may fit its height to the content).
  std::vector<int> NativeFrame(const std::string& placement) {
    if (!ads->nativeM || !ads->nativeM->sampleDic) return {};
    auto it = ads->nativeM->sampleDic->find(placement);
    if (it == ads->nativeM->sampleDic->end() || !it->second->nativeAdView) return {};
    const auto& f = it->second->nativeAdView->config().parentProperty;
    return {f.x, f.y, f.width, f.height};
  }
  bool OnScreen(const std::string& placement) { return net->IsShowing(placement); }
  // The player's tap on a banner's close button.
  void PlayerCloses(const std::string& placement) {
    sdk::ads::BannerView* v = net->banner().ViewOf(placement);
    ASSERT_TRUE(v) << placement;
    v->TapClose();
    Frames(2);
  }
};

}  // namespace modes_test
