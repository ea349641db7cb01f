#pragma once
#include "engine/Math.h"
#include "engine/text/TextStyle.h"
#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/player/RewardData.h"

namespace game {

// The reward screen: a title, the reward text and the won items as tiles.
class RewardPanel : public UiPanelOf<RewardData> {
 public:
  ButtonEx* closeBtn = nullptr;
  engine::Text* title_txt = nullptr;
  engine::Text* content_txt = nullptr;
  engine::ScrollList* rect = nullptr;
  RewardData data;
  // The card, the list's frame and the hint under it, sized to the list.
  engine::Image* card = nullptr;
  engine::Image* listWell = nullptr;
  engine::Text* scrollHint = nullptr;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;
  void Update() override;

  // The tiles come in one after another, each popping in and counting up to its amount; all of it
  // in well under two seconds, ended by a tap, and shown whole at once when nothing animates.
  static constexpr float kTileSeconds = 0.35f;   // one tile's pop and count
  static constexpr float kRevealSeconds = 1.5f;  // the last tile done by then
  bool revealing() const { return revealing_; }
  // Whether a reward screen is bringing its tiles in now (other moments wait for it).
  static bool AnyRevealing() { return revealingPanel_ != nullptr; }
  // The seconds between two tiles for `count` tiles.
  static float TileGap(int count);
  void FinishReveal();

 protected:
  void UpdateData(const RewardData& reward) override;
  // Anything but a RewardData shows an empty reward.
  void OnWrongData() override;

 private:
  void Show();
  // A few tiles sit centred in a frame and a card that shrink to them; more lines than the frame
  // holds scroll, showing part of the next line and the hint under the frame.
  void FitList(int count);
  // A long reward text gets a smaller font rather than running out of its box; what still does not
  // fit is cut after its last whole line.
  void FitContent();
  engine::RectTransform& ContentBox();  // the reward text's clipping box
  engine::Vec2 listSize_{0, 0}, wellSize_{0, 0}, cardSize_{0, 0};
  float hintBand_ = 0;     // what the hint adds below the frame
  float contentRoom_ = 0;  // the reward text's box as the asset has it
  int contentFont_ = 0;
  engine::TextAlign contentAlign_ = engine::TextAlign::MiddleCenter;
  void StepReveal(float t);
  void SetRevealing(bool on);
  void OnDestroy() override;
  void OnDisable() override;
  bool revealing_ = false;
  float revealStart_ = 0;
  static inline RewardPanel* revealingPanel_ = nullptr;
};

}  // namespace game
