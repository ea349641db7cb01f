#pragma once
#include <string>

#include "engine/ui/Text.h"

namespace game {

// A text that shows whole numbers (counting up with an ease), and types texts in.
class TextEx : public engine::Text {
 public:
  float localNum = 0;  // the number last shown by SetNum

  // Shows the whole part of `num` (rounded down), after single precision.
  void SetNum(float num);
  // Counts from `startValue` to `endValue` over `durationTime` seconds with a cubic ease-out;
  // a negative duration is worked out from the difference.
  void SetNum(float startValue, float endValue, float durationTime);
  float GetNum() const { return localNum; }
  // Types `str` in over `durTime` seconds; rich-text tags appear whole, never letter by letter.
  void SetText(const std::string& str, float durTime);

  void Update() override;

  // The text SetNum writes for `num`.
  static std::string WholeNumberText(float num);
  // The count's duration for a negative `durationTime`: 0.01 s per unit below 100 units,
  // 0.001 s per unit from 100, at most 2 s. A falling count uses the size of the difference.
  static float CountDuration(float startValue, float endValue, float durationTime);
  // The first `visible` characters of `str` with every tag before them kept.
  static std::string TypedPrefix(const std::string& str, size_t visible);
  static size_t VisibleLength(const std::string& str);

 private:
  enum class Tween { None, Count, Type };
  Tween tween_ = Tween::None;
  float start_ = 0, end_ = 0, duration_ = 0, began_ = 0;
  std::string typing_;
  size_t typingLength_ = 0;
};

}  // namespace game
