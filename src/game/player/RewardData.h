#pragma once
#include <cstdint>
#include <string>
#include <vector>

class 道具;
// The panel identifiers; the panel framework gives the enumerators.
enum class EnumUIType : int32_t;

// One item line as the screens show it; never saved.
struct ItemData {
  EnumUIType from = EnumUIType(0);  // the panel showing the item (none)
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
