#pragma once
// The ad screens in the ad system's fixture: the real prefabs, the shipped tables, an instant
// network that always fills, panels opened through the panel manager as the catalogue does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/runner/UiQuery.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/screens/adbrowse/AdBrowse.h"
#include "game/screens/adbrowse/AdListPanels.h"
#include "game/screens/adbrowse/AdsPanel.h"
#include "game/screens/adbrowse/AdsSelectPanel.h"
#include "game/screens/adbrowse/FullscreenAdPanels.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/NativeAd.h"
#include "sdk/ads/NativeRenderView.h"

namespace adbrowse_test {

class AdBrowseFixture : public ads_test::AdsFixture {
 protected:
  void Start(engine::Vec2i screen = {1080, 1920}) {
    Boot(screen);
    // The fixture's fade layer lies over the panels; taps go to the panels as in the game.
    if (engine::Node* black = engine().canvas().FindDeep("BlackPanel"))
      if (auto* image = black->GetComponent<engine::Image>()) image->raycastTarget = false;
    Ready();
  }
  // Opens `ui` and runs frames until its prefab has loaded.
  template <class Panel>
  Panel* Open(game::EnumUIType ui, std::any data = {}) {
    ui_()->OpenUI(ui, std::move(data));
    Frames(3);
    return Shown<Panel>(ui);
  }
  template <class Panel>
  Panel* Shown(game::EnumUIType ui) {
    auto it = ui_()->ShowUiList.find(ui);
    return it == ui_()->ShowUiList.end() ? nullptr : dynamic_cast<Panel*>(it->second);
  }
  void Close(game::EnumUIType ui) {
    ui_()->CloseUI(ui);
    Frames(3);
  }
  // Taps the first active control named `name` as a player would (overlay first), then lets the
  // double-tap guard run out.
  bool Tap(std::string_view name) {
    engine::Node* n = engine::FindActiveControl(engine(), name);
    if (!n) return false;
    engine::Vec2 p = engine::ScreenCentre(*n);
    engine().input().PushPointer({engine::PointerEvent::Type::Move, p, {}});
    engine().input().PushPointer({engine::PointerEvent::Type::Down, p, {}});
    engine().Step();
    engine().input().PushPointer({engine::PointerEvent::Type::Up, p, {}});
    engine().Step();
    Seconds(0.2);
    return true;
  }
  static const game::广告类型* KindRow(int id) {
    return game::GameDataManager::ins->广告类型Data->GetData(id).first;
  }
  // Reward screens opened since the test began.
  static int RewardScreens() { return LogLines("打开界面RewardPanel"); }
  // Placements of `ids` the network has on screen.
  int OnScreen(const std::vector<std::string>& ids) const {
    int n = 0;
    for (auto& id : ids) n += net->IsShowing(id);
    return n;
  }
  static std::string TextOf(engine::Node* root, const char* name) {
    engine::Node* n = root ? root->FindDeep(name) : nullptr;
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }

 private:
  game::UIManager* ui_() { return ui; }
};

}  // namespace adbrowse_test
