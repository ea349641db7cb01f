#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsData.h"
#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace engine {
class Text;
}

namespace game {

// The refusal mode: a screenful of random banners or natives stacked down the screen;
// "RefuseButton" refuses them all and deals a new screenful; leaving pays every screenful.
class RefusePanel : public UiPanel {
 public:
  ButtonEx* back_btn = nullptr;
  ButtonEx* refuse_btn = nullptr;
  int32_t BottomSizi = 350;  // pixels kept free at the bottom, for the clock and the button
  engine::Text* timeTxt = nullptr;
  std::vector<AdsShowInfo> hasShowList;
  std::vector<std::string> ShowList;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;
  void Update() override;

  void ShowRefuseList();
  void DeleteRefuseShow();
  // A random placement of `广告位所有的ID` not on screen yet; after 100 draws that all were,
  // the first placement.
  static std::string Get合适的ID(const std::vector<std::string>& 正在展示的List,
                                 const std::vector<std::string>& 广告位所有的ID);

  // Deals a screenful of format `format` (3 banners, 4 natives): ShowRefuseList after its draw.
  void ShowRefuseList(int32_t format);
  void OnDestroy() override;

 private:
  void ClosedByPlayer(std::string id);
  // Listeners outlive nothing: they check this before touching the panel.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
