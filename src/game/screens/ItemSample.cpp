/*
 * Draws one item tile and fits its texts to the space the tile has. UpdateSample stores the item,
 * then sets icon, amount, chance and name; FitNum sizes the amount's badge and TileName picks a
 * line break for the name. A tap hands the stored item to the detail screen.
 */
#include "game/screens/ItemSample.h"

#include <algorithm>
#include <charconv>

#include "engine/Node.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/ResManager.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/data/ItemLists.h"
#include "game/data/Rows.h"

namespace game {

const 道具* ItemRowOf(const ItemData& data) { return ItemLists::RowOf(data); }

std::string RatioText(float ratio) {
  char buffer[32];
  // The shortest form of a float fits well inside 32 bytes, so the result's error code is not
  // needed; 0.125 gives "12.5".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, ratio * 100.0f);
  return std::string(buffer, result.ptr) + "%";
}

std::vector<ControlRow> ItemSample::Controls() {
  return {
      Control("", moreBtn,
              [this] {
                // data_ is read at the tap, so a tile that was filled again opens the item it
                // shows now.
                if (UIManager* uiManager = Service<UIManager>())
                  uiManager->OpenUI(EnumUIType::ItemInfoPanel, data_);
              }),
      Control("Icon", icon),
      Control("Num", num_txt),
      Control("Ratio", ratio_txt),
      Control("Name", name_txt),
  };
}

void ItemSample::FitNum() {
  engine::Node* badge = num_txt->node()->parent();
  // An amount placed straight on the tile has no badge of its own; going on would resize the tile
  // itself.
  if (!badge || badge == node()) return;
  // The first call keeps the asset's font and badge width, with 0 meaning not yet kept. Later
  // calls start from these, so a tile that showed a long amount can return to its normal size.
  if (numFont_ == 0) {
    numFont_ = num_txt->fontSize;
    badgeWidth_ = badge->rect().sizeDelta.x;
  }
  constexpr float kMargin = 16;  // free space on either side of the number, and of the badge in the tile
  constexpr int kSmallest = 18;
  num_txt->fontSize = numFont_;
  // The badge is anchored at the tile's right edge: a long amount widens it leftwards, within the
  // tile, and only then takes a smaller font.
  float inset = badgeWidth_ - num_txt->node()->Size().x;
  // The max keeps the clamp's upper bound from falling below its lower one on a narrow tile, which
  // std::clamp does not allow.
  float widest = std::max(badgeWidth_, node()->Size().x - kMargin);
  // With a badge of 60, a tile of 200 and an inset of 10, a text 100 wide gives 126; one 250 wide
  // stops at 184 and then needs the smaller font.
  badge->rect().sizeDelta.x = std::clamp(num_txt->preferredWidth() + inset + kMargin, badgeWidth_, widest);
  float room = badge->rect().sizeDelta.x - inset - kMargin;
  while (num_txt->fontSize > kSmallest && num_txt->preferredWidth() > room) num_txt->fontSize -= 2;
}

void ItemSample::UpdateSample(const ItemData& data) {
  if (!EnsureBound()) return;
  data_ = data;
  const 道具* row = ItemRowOf(data);
  std::shared_ptr<engine::Sprite> sprite;
  if (row && Service<ResManager>()) sprite = Service<ResManager>()->LoadSprite(row->Icon());
  icon->SetSprite(sprite);
  icon->node()->SetActive(sprite != nullptr);
  num_txt->text = std::to_string(data.num);
  // Must follow the new amount text, which it measures.
  FitNum();
  ratio_txt->text = RatioText(data.ratio);
  ratio_txt->node()->SetActive(data.isHasRatio);
  name_txt->text = TileName(row ? row->名字() : "", *name_txt);
}

std::string TileName(const std::string& name, const engine::Text& label) {
  engine::TextStyle line = label.Style();
  line.wrap = false;
  auto width = [&line](const std::string& text) {
    return engine::TextEngine::Get().Measure(text, line, 1e9f).x;
  };
  const float room = label.node() ? label.node()->Size().x : 0;
  if (room <= 0 || width(name) <= room) return name;
  // The last place where a Latin letter or digit is followed by a Chinese character.
  size_t at = std::string::npos;
  // A byte below 0x80 is ASCII and one from 0xC0 up starts a longer UTF-8 character, so the cut
  // never splits a character. "Banner600_90碎片" is cut at byte 12.
  for (size_t i = 1; i < name.size(); ++i)
    if (static_cast<unsigned char>(name[i - 1]) < 0x80 && static_cast<unsigned char>(name[i]) >= 0xC0) at = i;
  // If the first part alone is too wide, the break would not help and the name stays whole.
  if (at == std::string::npos || width(name.substr(0, at)) > room) return name;
  return name.substr(0, at) + "\n" + name.substr(at);
}

}  // namespace game
