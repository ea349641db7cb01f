#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/core/UiControls.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

// Shows coloured pop-up texts that grow, shrink, rise and fade.
class HudManager : public engine::Behaviour {
 public:
  static HudManager* ins;
  // Where the pop-ups are drawn (above the ads); set in the scene. Without it they go under the
  // parent they are shown for.
  engine::Node* hudNode = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void HUDPopup(engine::Node* parent, const std::string& content, engine::Color textColor, engine::Vec2 pos);

  // Every pop-up text shown this run, oldest first (scenarios check them).
  static std::vector<std::string>& History();
};

// The pop-up text itself (UiSample/HudSample). Its steps are counted per frame.
class HudSample : public UiSample {
 public:
  engine::Text* ValueText = nullptr;
  float 第几秒后开始_上升 = 0;
  float 第几秒后开始_渐隐 = 0;
  float 激活Time = 0;
  float r = 1, g = 1, b = 1, a = 1;
  float 原始大小 = 1;
  int ls_放大缩小type = 3;  // 1 growing, 2 shrinking, 3 still
  bool 是否上升 = false;

  engine::Node* plate = nullptr;  // the backing plate behind the text, sized to it

  void Set(const std::string& cValue, engine::Color color, engine::Vec2 发生地, float cScale, bool c是否上升,
           float c第几秒后开始_上升, float c第几秒后开始_渐隐, bool c是否需要放大);
  std::vector<ControlRow> Controls() override;
  void Update() override;
  void ReadFields(const nlohmann::json& fields) override;
};

}  // namespace game
