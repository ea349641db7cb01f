#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "game/core/OrderedMap.h"
#include "game/player/RewardData.h"

namespace game {

class PlayerData;

// The star rule and the star rewards of the timed levels. Placed once in the start-up scene;
// it keeps no state, so its operations need no instance.
class HurdleManager : public engine::Behaviour {
 public:
  static HurdleManager* ins;

  std::string TypeName() const override { return "HurdleManager"; }
  void Awake() override;
  void OnDestroy() override;

  // Stars earned on level `hurdle` with `closeNum` closed ads: the highest inclusive threshold
  // met, tested from three stars down. 0 (and an error line) for a level the table lacks.
  static int32_t GetState(int32_t hurdle, int32_t closeNum);
  // The reward of tier `star` (1, 2 or 3) of level `code`, each line with its item row; empty
  // for any other tier, and (with an error line) for a missing level or an unreadable reward.
  static OrderedMap<int, ItemData> GetReward(int32_t code, int32_t star);
  // The stars shown for a level: the highest tier paid, 0 for a level never played.
  static int32_t ShownStars(const PlayerData& record, int32_t level);
};

}  // namespace game
