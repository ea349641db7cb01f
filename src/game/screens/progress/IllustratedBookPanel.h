#pragma once
#include <cstdint>
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace game {

// The collection book: a tab of the cards owned and a tab of all cards, each a grid of
// AdsSample cards.
class IllustratedBookPanel : public UiPanel {
 public:
  ButtonEx* backBtn = nullptr;
  engine::ScrollList* rect = nullptr;
  ToggleEx* own_tog = nullptr;
  engine::Image* icon_own = nullptr;
  engine::Text* text_own = nullptr;
  ToggleEx* all_tog = nullptr;
  engine::Image* icon_all = nullptr;
  engine::Text* text_all = nullptr;
  std::vector<int32_t> ads;
  engine::Text* emptyTip = nullptr;   // says why the list is empty, in the list's place
  engine::Text* count_txt = nullptr;  // how many of the book's cards are owned

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;

  static constexpr const char* kEmptyToast = "图鉴空了 请努力多看广告";

 private:
  void OnOwn(bool on);
  void OnAll(bool on);
  std::vector<int32_t> GetAdsList() const;
  // Handler of TjChange too: sets the list's count to `ads`, which redraws the visible cards.
  void ChangeAdsList();
};

}  // namespace game
