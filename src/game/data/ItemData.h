#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/EnumUIType.h"

namespace game {

class 道具;

// One item line as the screens show it; never saved.
struct ItemData {
  EnumUIType from = EnumUIType::none;  // the panel showing the item
  const 道具* data = nullptr;       // its item row, when the reader attached it
  bool isHasRatio = false;
  int32_t itemId = 0;
  int32_t num = 0;
  float ratio = 0;
};

// What the reward panel shows.
struct RewardData {
  std::string title;
  std::string content;
  std::vector<ItemData> items;
};

}  // namespace game
