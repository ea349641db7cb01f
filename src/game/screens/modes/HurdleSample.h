#pragma once
#include "engine/Component.h"
#include "game/core/UiControls.h"
#include "game/core/UiFwd.h"
#include "game/player/HurdleData.h"

namespace game {

// One level card of the level select: name, stars, and the card itself as the challenge
// button. A level whose predecessor has no star wears the locked look.
class HurdleSample : public UiSample {
 public:
  ButtonEx* challage_btn = nullptr;
  engine::Text* name_txt = nullptr;
  engine::Text* star_txt = nullptr;

  std::vector<ControlRow> Controls() override;
  void UpdateSample(HurdleData data);

  const HurdleData& data() const { return data_; }
  // "★", "★★", "★★★" for 1 to 3 stars, "☆☆☆" for any other value.
  static std::string StarText(int curStar);

 private:
  bool Get上一级有星星(int code) const;
  void OnClick();
  HurdleData data_;
  engine::Text* number_txt_ = nullptr;
  engine::Text* goal_txt_ = nullptr;
  engine::Node* lock_ = nullptr;
  engine::Node* starsBg_ = nullptr;
  engine::Node* tag_ = nullptr;
};

}  // namespace game
