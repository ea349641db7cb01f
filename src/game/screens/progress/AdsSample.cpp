#include "game/screens/progress/AdsSample.h"

#include <nlohmann/json.hpp>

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
  if (engine::fields::Read(j, key, out.color)) out.set = true;
}

void Apply(engine::Image* image, engine::Color base, const CardMaterial& material) {
  if (image) image->color = material.set ? material.color : base;
}

}  // namespace

std::vector<ControlRow> AdsSample::Controls() {
  return {
      Control("", GetBtn, [this] { Open(); }),
      Control("普通", lv1),
      Control("金色", lv2),
      Control("闪耀", lv3),
  };
}

void AdsSample::Open() {
  engine::Log::Debug("AdsSample");
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::AdsInfoPanel, int(id_));
}

void AdsSample::WithOut(int code) {
  if (lv1) lv1->SetActive(code == 1);
  if (lv2) lv2->SetActive(code == 2);
  if (lv3) lv3->SetActive(code == 3);
}

void AdsSample::UpdateSample(int id) {
  EnsureBound();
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
  WithOut(rarity);
  if (!sample) {
    engine::Log::Error("图鉴 " + std::to_string(id) + " 的稀有度 " + std::to_string(rarity) +
                       " 没有对应的卡面");
    return;
  }
  auto find = [this](const char* name) { return sample->FindDeep(name); };
  engine::Node* n = find("adsName");
  nameTxt = n ? n->GetComponent<engine::Text>() : nullptr;
  if (nameTxt && caption && caption->set) nameTxt->color = caption->color;
  n = find("bg");
  bg = n ? n->GetComponent<engine::Image>() : nullptr;
  n = find("icon");
  icon = n ? n->GetComponent<engine::Image>() : nullptr;
  iconEffect = find("PS_Image_Effect_Rotate_0");
  bgEffect = find("PS_fx_star");

  unlocked_ = OwnsCard(id);
  craftable_ = CanSynthesise(*图鉴Data);
  if (icon) ShowSprite(icon, 图鉴Data->Icon());
  engine::Color bgColour = unlocked_ ? look::kWhite : look::kGrey;
  engine::Color iconColour = craftable_ || unlocked_ ? look::kWhite : look::kGrey;
  bool glow = craftable_ && !unlocked_;
  if (iconEffect) iconEffect->SetActive(glow);
  if (bgEffect) bgEffect->SetActive(glow);
  Apply(bg, bgColour, glow ? bg_effect : CardMaterial{});
  Apply(icon, iconColour, glow ? icon_effect : CardMaterial{});
  if (nameTxt) nameTxt->text = 图鉴Data->名字();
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
