#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "game/core/UiControls.h"
#include "game/core/UiFwd.h"

namespace game {

class 图鉴;

// A look given to a card's caption or picture: the colour it is drawn in while applied.
// `set` false is no material (the picture keeps the colour the card gives it).
struct CardMaterial {
  engine::Color color = engine::Color::White();
  bool set = false;
};

// One collection card of the book (UiSample/AdsSample): the variant of its rarity, its caption
// in the rarity's colour, grey while locked, and a rotating light with twinkling stars while it
// can be synthesised. A tap opens the card's detail.
class AdsSample : public UiSample {
 public:
  ButtonEx* GetBtn = nullptr;
  engine::Node* lv1 = nullptr;
  engine::Node* lv2 = nullptr;
  engine::Node* lv3 = nullptr;
  engine::Node* sample = nullptr;  // the shown face, and its controls below
  engine::Text* nameTxt = nullptr;
  engine::Image* bg = nullptr;
  engine::Image* icon = nullptr;
  engine::Node* iconEffect = nullptr;  // "PS_Image_Effect_Rotate_0", the rotating light
  engine::Node* bgEffect = nullptr;    // "PS_fx_star", the star burst
  const 图鉴* 图鉴Data = nullptr;
  int32_t id_ = 0;

  // Set in the prefab.
  CardMaterial name_RBG1, name_RBG2, name_RBG3;
  CardMaterial bg_effect, icon_effect;

  std::vector<ControlRow> Controls() override;
  void UpdateSample(int id);
  // Shows only the variant of rarity `code` (1 普通, 2 金色, 3 闪耀).
  void WithOut(int code);

  // What the card showed last (tests read it).
  bool unlocked() const { return unlocked_; }
  bool craftable() const { return craftable_; }

  void ReadFields(const nlohmann::json& fields) override;

 private:
  // One rarity's card face (a child of the card, 普通, 金色 or 闪耀): what the card shows on it.
  struct Face {
    engine::Text* name = nullptr;        // "adsName"
    engine::Image* bg = nullptr;         // "bg"
    engine::Image* icon = nullptr;       // "icon"
    engine::Node* iconEffect = nullptr;  // "PS_Image_Effect_Rotate_0"
    engine::Node* bgEffect = nullptr;    // "PS_fx_star"
  };
  void Open();
  Face faces_[3];
  bool unlocked_ = false;
  bool craftable_ = false;
};

}  // namespace game
