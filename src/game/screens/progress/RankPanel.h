#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/screens/progress/RankSample.h"
#include "sdk/publisher/Leaderboards.h"

namespace game {

// One of the game's leaderboards: its name on the platform, its tab and the unit of its figure.
struct RankBoard {
  const char* name;
  const char* title;
  const char* unit;
};
// Level, cards collected, ads closed.
const std::vector<RankBoard>& RankBoards();
// The player's own figure on board `index` of RankBoards().
double PlayerFigure(size_t index);

// The board's entries as rows: rank numbers from 1 where equal figures share a number (1, 2,
// 2, 4), the player's own row marked and named "我" when the platform knows no nickname.
std::vector<RankRow> RankRows(const std::vector<sdk::publisher::RankingEntry>& entries,
                              const std::string& myObjectId);

// The ranking screen: a tab per board, the players in order with the player's row highlighted,
// and the player's own place below. The player's figures are sent to the platform on opening.
class RankPanel : public UiPanel {
 public:
  ButtonEx* backBtn = nullptr;
  engine::ScrollList* rect = nullptr;
  std::vector<ToggleEx*> tabs;
  engine::Text* mine_txt = nullptr;
  engine::Text* tip_txt = nullptr;

  static constexpr int kLimit = 100;
  static constexpr const char* kLoadingText = "正在读取排行榜…";
  static constexpr const char* kFailedText = "排行榜暂时无法读取，请稍后再试";

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;
  // The list's item render: row `index` of the board shown.
  void RectTransform(int index, engine::Node* sample);

  size_t board() const { return board_; }
  const std::vector<RankRow>& rows() const { return rows_; }

 private:
  void Select(size_t index);
  void TintTab(size_t index, bool on);
  void Read();
  void Show(const std::vector<RankRow>& rows);
  void Fail();
  size_t board_ = 0;
  std::vector<RankRow> rows_;
  uint64_t request_ = 0;
  uint64_t session_ = 0;
  bool submitted_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool open_ = false;
};

}  // namespace game
