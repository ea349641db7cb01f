/*
 * Draws one card of the collection book on the face that matches its rarity. Controls binds the
 * three faces into faces_; UpdateSample looks up the card, shows one face, points the shared
 * members such as nameTxt and icon at its controls, and colours them by whether the card is owned
 * or can be made. ReadFields loads the optional colours that UpdateSample applies. A tap opens
 * AdsInfoPanel with the id last set.
 */
#include "game/screens/progress/AdsSample.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/data/Rows.h"
#include "game/screens/progress/ProgressLook.h"

namespace game {

namespace {

void ReadMaterial(const nlohmann::json& j, const char* key, CardMaterial& out) {
  // When the key can't be read, set stays as it was, false by default, and the card's own colour
  // is used.
  if (engine::fields::Read(j, key, out.color)) out.set = true;
}

void Apply(engine::Image& image, engine::Color base, const CardMaterial& material) {
  image.color = material.set ? material.color : base;
}

// The card's faces by rarity, 1 to 3.
constexpr const char* kFaces[] = {"普通", "金色", "闪耀"};

}  // namespace

std::vector<ControlRow> AdsSample::Controls() {
  std::vector<ControlRow> rows = {
      Control("", GetBtn, [this] { Open(); }),
      Control(kFaces[0], lv1),
      Control(kFaces[1], lv2),
      Control(kFaces[2], lv3),
  };
  for (size_t i = 0; i < std::size(kFaces); ++i) {
    // The faces use the same child names, so each path starts with its face: 普通/icon, 金色/icon.
    const std::string face = std::string(kFaces[i]) + "/";
    Face& f = faces_[i];
    rows.push_back(Control(face + "adsName", f.name));
    rows.push_back(Control(face + "bg", f.bg));
    rows.push_back(Control(face + "icon", f.icon));
    rows.push_back(Control(face + "PS_Image_Effect_Rotate_0", f.iconEffect));
    rows.push_back(Control(face + "PS_fx_star", f.bgEffect));
  }
  return rows;
}

void AdsSample::Open() {
  engine::Log::Debug("AdsSample");
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::AdsInfoPanel, int(id_));
}

void AdsSample::WithOut(int code) {
  if (!EnsureBound()) return;
  lv1->SetActive(code == 1);
  lv2->SetActive(code == 2);
  lv3->SetActive(code == 3);
}

void AdsSample::UpdateSample(int id) {
  if (!EnsureBound()) return;
  id_ = id;
  图鉴Data = PokedexRow(id);
  if (!图鉴Data) return;
  const int rarity = 图鉴Data->稀有度();
  const CardMaterial* caption = nullptr;
  switch (rarity) {
    case 1:
      sample = lv1, caption = &name_RBG1;
      break;
    case 2:
      sample = lv2, caption = &name_RBG2;
      break;
    case 3:
      sample = lv3, caption = &name_RBG3;
      break;
    default:
      sample = nullptr;
      break;
  }
  // Runs before the rarity check, so a card of unknown rarity hides all three faces and doesn't
  // keep an earlier one.
  WithOut(rarity);
  if (!sample) {
    engine::Log::Error("图鉴 " + std::to_string(id) + " 的稀有度 " + std::to_string(rarity) +
                       " 没有对应的卡面");
    return;
  }
  // sample is set only for rarity 1 to 3, which keeps this index within 0 to 2.
  const Face& face = faces_[rarity - 1];
  nameTxt = face.name;
  if (caption->set) nameTxt->color = caption->color;
  bg = face.bg;
  icon = face.icon;
  iconEffect = face.iconEffect;
  bgEffect = face.bgEffect;

  unlocked_ = OwnsCard(id);
  craftable_ = CanSynthesise(*图鉴Data);
  ShowSprite(icon, 图鉴Data->Icon());
  // An owned card is white throughout. One that can be made but isn't owned has a grey background,
  // a white icon and the glow, and a set effect colour replaces either of the two. A card that is
  // neither is grey in both.
  engine::Color bgColour = unlocked_ ? look::kWhite : look::kGrey;
  engine::Color iconColour = craftable_ || unlocked_ ? look::kWhite : look::kGrey;
  bool glow = craftable_ && !unlocked_;
  iconEffect->SetActive(glow);
  bgEffect->SetActive(glow);
  Apply(*bg, bgColour, glow ? bg_effect : CardMaterial{});
  Apply(*icon, iconColour, glow ? icon_effect : CardMaterial{});
  nameTxt->text = 图鉴Data->名字();
}

void AdsSample::ReadFields(const nlohmann::json& j) {
  UiSample::ReadFields(j);
  ReadMaterial(j, "name_RBG1", name_RBG1);
  ReadMaterial(j, "name_RBG2", name_RBG2);
  ReadMaterial(j, "name_RBG3", name_RBG3);
  ReadMaterial(j, "bg_effect", bg_effect);
  ReadMaterial(j, "icon_effect", icon_effect);
}

}  // namespace game
