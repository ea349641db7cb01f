/*
 * Animates a text either by counting a number or by typing a string in, with one shared set of
 * tween fields, so starting one kind replaces the other. SetNum with a range and SetText record
 * the start time and duration, and Update derives the progress from the clock each frame until it
 * reaches 1. A zero duration finishes inside the setter, so Update never divides by it.
 */
#include "game/core/TextEx.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "game/core/Utils.h"

namespace game {
namespace {
// Writes `end` only on success; a '<' that opens no known tag counts as an ordinary letter.
bool IsTagAt(const std::string& s, size_t i, size_t& end) {
  if (s[i] != '<') return false;
  size_t close = s.find('>', i);
  if (close == std::string::npos) return false;
  std::string_view tag(s.data() + i + 1, close - i - 1);
  if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
  if (!(tag.starts_with("color") || tag.starts_with("size") || tag == "b" || tag == "i")) return false;
  end = close + 1;
  return true;
}
// Continuation or invalid bytes count as length 1, so the scanning loops always advance.
size_t Utf8Len(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }
}  // namespace

std::string TextEx::WholeNumberText(float num) {
  // Single precision keeps 7 significant digits; the rest is written as zeros.
  return Utils::ChangeDataToD(Utils::FloatToString(std::floor(num))).ToString();
}

void TextEx::SetNum(float num) {
  localNum = num;
  text = WholeNumberText(num);
}

// From 0 to 50 takes 0.5 s, 0 to 500 also 0.5 s, and 0 to 5000 stops at the 2 s limit.
float TextEx::CountDuration(float startValue, float endValue, float durationTime) {
  if (durationTime >= 0) return durationTime;
  float d = std::fabs(endValue - startValue);
  return d < 100 ? d * 0.01f : std::min(d * 0.001f, 2.f);
}

void TextEx::SetNum(float startValue, float endValue, float durationTime) {
  tween_ = Tween::Count;
  start_ = startValue;
  end_ = endValue;
  duration_ = CountDuration(startValue, endValue, durationTime);
  began_ = engine::Time::time();
  SetNum(startValue);
  if (duration_ <= 0) {
    SetNum(endValue);
    tween_ = Tween::None;
  }
}

size_t TextEx::VisibleLength(const std::string& str) {
  size_t n = 0, end = 0;
  for (size_t i = 0; i < str.size();) {
    if (IsTagAt(str, i, end)) {
      i = end;
      continue;
    }
    i += Utf8Len(static_cast<unsigned char>(str[i]));
    ++n;
  }
  return n;
}

// Tags are skipped before the count is compared: with Hi inside a pair of bold tags, 0 visible
// gives the opening tag, 1 adds the H, and 2 gives the whole string.
std::string TextEx::TypedPrefix(const std::string& str, size_t visible) {
  size_t n = 0, end = 0, i = 0;
  while (i < str.size()) {
    if (IsTagAt(str, i, end)) {
      i = end;
      continue;
    }
    if (n == visible) break;
    i += Utf8Len(static_cast<unsigned char>(str[i]));
    ++n;
  }
  // Tags right after the last letter are kept too, so closing tags are not cut off.
  return str.substr(0, std::min(i, str.size()));
}

void TextEx::SetText(const std::string& str, float durTime) {
  tween_ = Tween::Type;
  typing_ = str;
  typingLength_ = VisibleLength(str);
  duration_ = std::max(0.f, durTime);
  began_ = engine::Time::time();
  text = duration_ > 0 ? TypedPrefix(str, 0) : str;
  if (duration_ <= 0) tween_ = Tween::None;
}

void TextEx::Update() {
  Text::Update();
  if (tween_ == Tween::None) return;
  float t = std::clamp((engine::Time::time() - began_) / duration_, 0.f, 1.f);
  if (tween_ == Tween::Count) {
    // At half time the ease gives 1 - 0.125 = 0.875, so a count from 0 to 100 shows 87.
    float eased = 1 - std::pow(1 - t, 3.f);
    SetNum(t >= 1 ? end_ : start_ + (end_ - start_) * eased);
  } else {
    text = t >= 1 ? typing_ : TypedPrefix(typing_, size_t(std::floor(t * float(typingLength_))));
  }
  if (t >= 1) tween_ = Tween::None;
}

}  // namespace game
