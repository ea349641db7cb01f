#pragma once

namespace game {

// The summed skill effects of the current occupation; rates are fractions (0.25 = 25 %).
struct SkillContent {
  float 经验加成 = 0;
  float 物品掉落率 = 0;
  float 物品掉落数量 = 0;
  float 广告跳过概率 = 0;
  float 被发现概率 = 1;
  float 当日物品掉落率 = 0;
  float 终身物品掉落率 = 0;
  float 跳过广告数量 = 0;
  float 看广告翻倍概率 = 0;
  float 跳过广告概率 = 0;
  float 插屏触发概率 = 0;
  float 触发重新掉落概率 = 0;
  float 指定修改为其他物品概率 = 0;
  float 掉落数量额外获得1个最高品质物品 = 2147483648.0f;  // the largest 32-bit integer as a float
  float 每分钟获得若干点经验 = 0;
  float 游戏模式经验加成 = 0;
  float 沉浸模式经验加成 = 0;
  float 稀有度5掉落概率 = 0;
};

}  // namespace game
