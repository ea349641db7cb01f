/*
 * Answers what the tables and the live record hold, and paints icons and state buttons, for the
 * progress screens. The lookups tolerate a missing data manager, table or player record by giving
 * null, false or 0, so callers test the result and not the services. Conditions and rewards arrive
 * as text, become an item map in ReadItemList, and are then compared with the backpack or shown as
 * a first reward.
 */
#include "game/screens/progress/ProgressLook.h"

#include <exception>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ResManager.h"
#include "game/core/Services.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"

namespace game {

const 图鉴* PokedexRow(int32_t id) {
  GameDataManager* g = Service<GameDataManager>();
  return g && g->图鉴Data ? g->图鉴Data->GetData(id) : nullptr;
}

const 成就* AchievementRow(int32_t id) {
  GameDataManager* g = Service<GameDataManager>();
  return g && g->成就Data ? g->成就Data->GetData(id) : nullptr;
}

ItemMap ReadItemList(std::string_view text, std::string_view what) {
  try {
    return Utils::StrToNumDic(text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(what) + " 无法读取 \"" + std::string(text) + "\": " + e.what());
    return {};
  }
}

// The record's dictionaries are keyed by the id in decimal text, so card 6011 is looked up as
// "6011".
bool OwnsCard(int32_t id) {
  return LocalData::playerData && LocalData::playerData->pokedexDic.contains(std::to_string(id));
}

int32_t HeldCount(int32_t itemId) {
  if (!LocalData::playerData) return 0;
  const int32_t* held = LocalData::playerData->backpackDic.find(std::to_string(itemId));
  return held ? *held : 0;
}

bool CanSynthesise(const 图鉴& row) {
  // The first item held in too small a number settles it: a need of 3 with 2 held gives false.
  for (const auto& [item, need] : ReadItemList(row.合成条件(), "合成条件"))
    if (HeldCount(item) < need) return false;
  return true;
}

void ShowSprite(engine::Image* image, const std::string& path) {
  if (!image) return;
  std::shared_ptr<engine::Sprite> sprite;
  if (!path.empty() && Service<ResManager>()) sprite = Service<ResManager>()->LoadSprite(path);
  // The null of an empty path or failed lookup is set too, so an earlier picture does not stay.
  image->SetSprite(sprite);
}

void ShowFirstReward(const ItemMap& reward, engine::Image* icon, engine::Text* num) {
  if (reward.empty()) return;
  const auto& [item, count] = *reward.begin();
  GameDataManager* g = Service<GameDataManager>();
  const 道具* itemRow = g && g->道具Data ? g->道具Data->GetData(item) : nullptr;
  // An item without a table row clears the icon through the empty path, while its count is still
  // written.
  ShowSprite(icon, itemRow ? itemRow->Icon() : std::string());
  if (num) num->text = std::to_string(count);
}

void PaintStateButton(engine::Text* label, engine::Image* rowBg, engine::Image* face, const char* text,
                      engine::Color rowTint, const char* faceSprite, engine::Color labelColor) {
  if (label) {
    label->text = text;
    label->color = labelColor;
  }
  if (rowBg) rowBg->color = rowTint;
  if (face) face->SetSpritePath(faceSprite);
}

}  // namespace game
