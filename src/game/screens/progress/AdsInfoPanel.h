#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/player/RewardData.h"

namespace game {

class 图鉴;

// The screen a card's watch button opens for ad kind `kind`, and what it is handed; `none`
// for a kind outside 601 .. 621.
struct AdKindScreen {
  EnumUIType ui = EnumUIType::none;
  std::any data;
};
AdKindScreen ScreenOfAdKind(int32_t kind);

// Synthesis progress of a condition against the live inventory: the summed held counts
// (not capped at the need), the summed needs, and whether every pair is met.
struct SynthesisProgress {
  int64_t have = 0;
  int64_t total = 0;
  bool complete = true;
  float Fill() const;
};
SynthesisProgress ProgressOf(const 图鉴& row);

// The detail of one collection card: name, text, the items needed with a progress bar, the
// reward, the synthesise button and the button that plays the card's ad kind.
class AdsInfoPanel : public UiPanelOf<int> {
 public:
  ButtonEx* back_btn = nullptr;
  engine::Text* title_txt = nullptr;
  engine::Node* sliderNode = nullptr;
  engine::Image* sliderValue = nullptr;
  engine::Text* sliderRatioTxt = nullptr;
  engine::Text* contentTxt = nullptr;
  engine::ScrollList* lock_rect = nullptr;
  engine::ScrollList* reward_rect = nullptr;
  ButtonEx* Reached_btn = nullptr;
  ButtonEx* adsWatch_btn = nullptr;
  const 图鉴* 图鉴Data = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* rarity_txt = nullptr;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }

  static constexpr const char* kNotOwnedToast = "需要合成后才可进入";

  // The lines the two lists show (tests read them).
  const std::vector<ItemData>& needed() const { return needed_; }
  const std::vector<ItemData>& rewards() const { return rewards_; }

 protected:
  void UpdateData(const int& id) override;

 private:
  void Synthesise();
  void Watch();
  // Fills a list of item tiles, as narrow as it takes for every tile to stand inside the list;
  // with `held` each tile also says how many of its item the player has.
  void Fill(engine::ScrollList* list, const std::vector<ItemData>* lines, bool held);
  std::map<engine::ScrollList*, std::pair<engine::Vec2, engine::Vec2>> tileLayout_;  // as the asset has it
  void PlaceButtons();
  // An owned card has no progress bar: the rewards move up into its place instead of leaving a hole.
  void PlaceRewards(bool barShown);
  std::vector<ItemData> needed_, rewards_;
  // The prefab's places of the two bottom buttons, used while both show.
  bool buttonsKept_ = false;
  float reachedX_ = 0, watchX_ = 0;
  engine::Node* rewardLabel_ = nullptr;
  float rewardLabelY_ = 0, rewardRectY_ = 0;
  bool rewardsKept_ = false;
};

}  // namespace game
