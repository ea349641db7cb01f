#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/UiControls.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

// Short lines of text that spring open below the toast anchor and go away after a second.
class ToastManager : public engine::Behaviour {
 public:
  static ToastManager* ins;
  engine::Node* toastNode = nullptr;  // the anchor of every toast (set in the scene)

  void Awake() override;
  void OnDestroy() override;
  void Show(const std::string& content);
  // The bottom band of the screens (their page and mode buttons, kept free of ads), in canvas
  // units, and the gap a toast keeps above it.
  static constexpr float kControlsBand = 250;
  static constexpr float kGap = 16;

  // Every toast text shown this run, oldest first (scenarios check them).
  static std::vector<std::string>& History();
};

// The toast itself (UiSample/ToastSample).
class ToastSample : public UiSample {
 public:
  engine::Text* ValueText = nullptr;

  std::vector<ControlRow> Controls() override;
  void UpdateSample(const std::string& content);
  void Update() override;

 private:
  float openStart_ = 0;
  bool opening_ = false;
};

}  // namespace game
