#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "game/core/UiFwd.h"

namespace game {

// A number on a text that counts up to its new value when it grows (over 0.6 s, while the
// interface animates) and is simply set otherwise (a fall, the first value, headless runs).
class CountUpText : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 0.6f;

  // The counter of `text`, added the first time.
  static CountUpText* On(engine::Text* text);

  void Set(int64_t value);
  int64_t target() const { return to_; }
  int64_t shown() const { return shown_; }
  bool counting() const { return running_; }
  void Finish();

  void Update() override;

 private:
  void Write(int64_t value);
  engine::Text* text_ = nullptr;
  int64_t from_ = 0, to_ = 0, shown_ = 0;
  float start_ = 0;
  bool running_ = false;
  bool known_ = false;
};

}  // namespace game
