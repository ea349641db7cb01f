#pragma once
#include <cstdint>

namespace game {

class 时间关卡;

// What the level-select screen hands the play screen: the level and the stars shown for it.
struct HurdleData {
  const 时间关卡* hurdle = nullptr;
  int32_t curStar = 0;
};

}  // namespace game
