/*
 * Animates a number on a text: Set chooses start and target, Update writes the eased values
 * between them, and Finish lands on the exact target.
 */
#include "game/screens/feel/CountUpText.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/screens/feel/Celebrations.h"

namespace game {

CountUpText* CountUpText::On(engine::Text* text) {
  if (!text || !text->node()) return nullptr;
  auto* c = text->node()->GetComponent<CountUpText>();
  if (!c) c = text->node()->AddComponent<CountUpText>();
  c->text_ = text;
  return c;
}

void CountUpText::Write(int64_t value) {
  shown_ = value;
  if (text_) text_->text = std::to_string(value);
}

void CountUpText::Set(int64_t value) {
  if (known_ && value == to_) return;
  // Growth is measured from the number on show: at 60 on the way to 100, a Set(80) counts on from
  // 60 to 80.
  const bool grows = known_ && value > shown_;
  known_ = true;
  to_ = value;
  if (!grows || !CelebrationManager::Animated()) {
    running_ = false;
    Write(value);
    return;
  }
  from_ = shown_;
  start_ = engine::Time::time();
  running_ = true;
}

void CountUpText::Finish() {
  running_ = false;
  Write(to_);
}

void CountUpText::Update() {
  if (!running_) return;
  float t = std::clamp((engine::Time::time() - start_) / kSeconds, 0.f, 1.f);
  // Fast at first, easing into the new value.
  float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  // Adding 0.5 rounds to the nearest: from 100 to 200 at t = 0.5, eased is 0.875 and 188 is
  // written.
  Write(from_ + int64_t(double(to_ - from_) * double(eased) + 0.5));
  if (t >= 1) Finish();
}

}  // namespace game
