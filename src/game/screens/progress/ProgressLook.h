#pragma once
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "game/core/UiFwd.h"
#include "game/data/ItemMap.h"

namespace game {

class 图鉴;
class 成就;

// Colours the collection, achievement, task and ranking screens share.
namespace look {
// A selected tab's label and icon.
inline constexpr engine::Color kTabSelected{79, 116, 246, 255};
// An unselected tab: white in the collection book, grey in the achievement list.
inline constexpr engine::Color kTabIdleBook{255, 255, 255, 255};
inline constexpr engine::Color kGrey{128, 128, 128, 255};  // (0.5, 0.5, 0.5)
inline constexpr engine::Color kWhite{255, 255, 255, 255};
// A reached achievement waiting to be claimed: (190/255, 1, 1).
inline constexpr engine::Color kClaimable{190, 255, 255, 255};
inline constexpr engine::Color kRed{255, 0, 0, 255};
// A state button's label on a bright action face, and on the flat face of a state not reached
// yet (a slate that reads as a note, not as something to press).
inline constexpr engine::Color kActionLabel{255, 255, 255, 255};
inline constexpr engine::Color kNotYetLabel{74, 81, 104, 255};
// A claimed state's label on the light grey face (white there reads at 1.6:1).
inline constexpr engine::Color kClaimedLabel{51, 58, 77, 255};
// Every text of a mid-grey (open) row: nothing lighter keeps 4.5:1 on it.
inline constexpr engine::Color kInkOnGrey{15, 17, 21, 255};
// The faces: bright for an action, flat and outlined for a state not reached yet.
inline constexpr const char* kClaimFace = "UI/btn_orange";
inline constexpr const char* kClaimedFace = "UI/btn_grey";
inline constexpr const char* kNotYetFace = "UI/btn_muted";
}  // namespace look

// The collection row and achievement row of an id, null when the table lacks it.
const 图鉴* PokedexRow(int32_t id);
const 成就* AchievementRow(int32_t id);

// An item-list text as a map; a text that does not read is one error line naming `what` and
// an empty map, so a bad row shows as empty instead of breaking the screen.
ItemMap ReadItemList(std::string_view text, std::string_view what);

// Whether the live record holds the collection entry / at least `count` of an item.
bool OwnsCard(int32_t id);
int32_t HeldCount(int32_t itemId);
// Every (item, count) of the row's synthesis condition is held (true for an empty condition).
bool CanSynthesise(const 图鉴& row);

// Gives `image` the sprite at a resource path (no sprite when the path does not load).
void ShowSprite(engine::Image* image, const std::string& path);

// A row's first reward: the icon of its first item and that item's count (nothing for none).
void ShowFirstReward(const ItemMap& reward, engine::Image* icon, engine::Text* num);

// A row's state button: its label and label colour, the row's tint and the button's face (any
// may be null).
void PaintStateButton(engine::Text* label, engine::Image* rowBg, engine::Image* face, const char* text,
                      engine::Color rowTint, const char* faceSprite,
                      engine::Color labelColor = look::kActionLabel);

}  // namespace game
