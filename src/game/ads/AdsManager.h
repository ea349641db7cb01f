#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/ads/AdsData.h"
#include "game/ads/AdsEnums.h"
#include "game/data/DropTables.h"
#include "game/data/ItemMap.h"

namespace game {

class InterstitialManager;
class BannerManager;
class NativeManager;
class VideoManager;
class 掉落池子;
struct SkillContent;

// The one entry point of the ad system: starts the SDK, owns the four format managers, shows and
// closes ads by kind, decides skips and turns a placement and a watching time into drops. Every
// show, close and skip is counted in the player's action counters.
class AdsManager : public engine::Behaviour {
 public:
  static AdsManager* ins;

  std::string Chanel = "TapTap";
  std::unique_ptr<InterstitialManager> interstitialM;
  std::unique_ptr<BannerManager> bannerM;
  std::unique_ptr<NativeManager> nativeM;
  std::unique_ptr<VideoManager> videoM;

  AdsManager();
  ~AdsManager() override;

  std::string TypeName() const override { return "AdsManager"; }
  void Awake() override;
  void OnDestroy() override;

  // Starts the SDK and creates and subscribes the format managers. The first call does it all;
  // later calls (a second tap on join) change nothing.
  void Init();
  // Loads the placements of every format (the main hub, when it is built).
  void Load();
  bool NativeIsReady(const std::string& id);
  // `data`: where a banner or native goes; absent for video and interstitial kinds.
  void Show(AdsType type, const std::string& id, std::optional<SiziData> data = std::nullopt);
  // One draw r in [0, 100) decides; the windows "30秒跳过广告" and "30秒不可跳过广告" come first.
  bool IsCanSkip();
  void Skip(const std::string& id);
  // Removes a banner or native and loads it again at w x h; every kind counts a closed ad.
  void Close(AdsType type, const std::string& id, int32_t w, int32_t h);
  // The drops for having watched placement `id` for `time` seconds; pays nothing itself.
  ItemMap Reward(const std::string& id, int32_t time);
  // Adds `items` to `out` `倍率` times with the skill bonuses (experience, flat amount, doubling).
  void AddItems(const ItemMap& items, ItemMap& out, int32_t 倍率);

  bool initialised() const { return initialised_; }
  // The pool's multiplier for `time` seconds: 1, or for a time pool (类型 2) time div 需要时长.
  static int32_t PoolMultiplier(const 掉落池子& pool, int32_t time);
  // The skills in force: the live SkillContent, or the start values before the main hub opened.
  static const SkillContent& Skills();

 private:
  void PayFirstShow(AdsType type);
  bool initialised_ = false;
  DropTables drops_;
};

}  // namespace game
