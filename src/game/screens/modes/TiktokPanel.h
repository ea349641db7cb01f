#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "game/ads/AdsData.h"
#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace engine {
class Text;
}

namespace game {

class 广告位类型;

// The immersive feed: one tall portrait native at a time, like a vertical video feed.
// "NextButton" moves on to the next ready channel; leaving pays the time every ad stayed.
class TiktokPanel : public UiPanel {
 public:
  ButtonEx* back_btn = nullptr;
  ButtonEx* next_btn = nullptr;
  engine::Text* title_txt = nullptr;
  const 广告位类型* typeData = nullptr;
  std::vector<std::string> ids;
  std::vector<AdsShowInfo> hasShow;
  int index = 0;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;
  void OnDestroy() override;
  // An upward swipe anywhere on the feed, or a turn of the wheel, moves on as "NextButton" does.
  void Update() override;
  // How far a finger must travel upwards, in canvas units, to count as a swipe.
  static constexpr float kSwipeUnits = 120;

  void ShowVideo();
  void NextVido();
  void CleanVideo();

  // The placement on screen now (empty when none is): the one recorded and cleaned next,
  // which is not always ids[index] (a search that finds nothing ready moves index past it).
  const std::string& shownId() const { return shownId_; }

 private:
  void ClosedByButton(const std::string& placement);
  // Puts the hint line under the video where the screen leaves room for it, otherwise in the band
  // between the title bar and the video (on narrower screens the video reaches the bottom).
  void PlaceHint(int videoTop, int videoBottom);

  std::string shownId_;
  bool pressed_ = false;
  engine::Vec2 pressAt_;
  // Listeners outlive nothing: they check this before touching the panel.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::Node* hint_ = nullptr;
  engine::RectTransform hintUnder_;  // the hint's place in the asset, under the video
};

}  // namespace game
