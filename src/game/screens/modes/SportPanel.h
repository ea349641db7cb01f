#pragma once
#include <string>
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace engine {
class Text;
}

namespace game {

// A 30-second interlude: the time left counts down, a sign beats between 1 and 2, and the
// panel closes itself when the time is up.
class SportPanel : public UiPanel {
 public:
  ButtonEx* back_btn = nullptr;  // leaves early; the timer still runs out on its own
  engine::Text* title_txt = nullptr;
  engine::Text* sign_txt = nullptr;
  engine::Text* time_txt = nullptr;
  std::vector<std::string> names;

  std::vector<ControlRow> Controls() override;
  void OpenPanel() override;
  void Update() override;

  void UpdateSign(int t);
  void UpdateTime(const std::string& t);
  // "剩余" and then "00:0{s}" up to 9 seconds, "00:{s}" above.
  static std::string TimeText(int s);
  static std::string SignText(int s) { return s % 2 != 0 ? "1" : "2"; }
};

}  // namespace game
