#pragma once
#include <cstdint>

namespace game {

// The action counters, kept in PlayerData::actionDic under their decimal codes. There is no
// 5014 or 5015.
enum class ActionEnum : int32_t {
  累计看广告总数量 = 5001,
  累计关闭广告数量 = 5002,
  累计跳过广告数量 = 5003,
  累计收集图鉴数量 = 5004,
  累计完成任务数量 = 5005,
  累计闯关关卡数量 = 5006,
  一次性开出最高品质物品数量 = 5007,
  累计解锁闪耀图鉴数量 = 5008,
  累计解锁金色图鉴数量 = 5009,
  累计观看视频广告数量 = 5010,
  累计观看图文广告数量 = 5011,
  关闭30个广告最短时间 = 5012,
  连续看广告时间 = 5013,
  解锁欺诈者 = 5016,
  解锁黑客 = 5017,
  解锁欺冤种 = 5018,
  解锁肝帝 = 5019,
  解锁gg大师 = 5020,
  全部排行榜第一 = 5021,
  当日看广告数量 = 5022,
};

}  // namespace game
