#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Image;
class Node;
class Text;

// The small red dot at a control's top-right corner that says something waits behind it. It
// shows a number only past 1. The dot is a child node of the control, drawn over it and taking no
// taps; whoever knows the cause sets the count, the badge only shows it.
class Badge : public Component {
 public:
  static constexpr const char* kDotName = "BadgeDot";
  static constexpr const char* kSprite = "UI/badge_red";
  static constexpr float kDot = 30;      // units: the dot alone
  static constexpr float kNumber = 46;   // units: the height of a dot holding a number
  static constexpr int kMaxShown = 99;   // more reads "99+"

  // The badge of `control`, added the first time.
  static Badge* On(Node* control);
  // Whether `control` carries a badge that is shown now (after the owner of the causes settled
  // what it still owed this frame).
  static bool ShownOn(const Node* control);
  // What brings the badges up to date before one is looked at (set by whoever keeps them).
  static void SetSettle(std::function<void()> settle);

  // The dot's centre from the control's top-right corner, in units (x to the left, y down).
  Vec2 inset{18, 18};

  void Set(int count);
  void Show(bool on) { Set(on ? 1 : 0); }
  int count() const { return count_; }
  bool shown() const { return count_ > 0; }
  // The text on the dot ("" for a dot alone, "7", "99+").
  static std::string Label(int count);

  // Whether `badge` is still a live badge (its control may have been destroyed since).
  static bool IsLive(const Badge* badge);

  Badge();
  ~Badge() override;
  void OnDestroy() override;

 private:
  void Build();
  void Place();
  Node* dot_ = nullptr;
  Image* image_ = nullptr;
  Text* number_ = nullptr;
  int count_ = 0;
};

}  // namespace engine
