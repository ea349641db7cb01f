#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RectTransform.h"
#include "game/ads/AdsData.h"
#include "game/ads/AdsEnums.h"
#include "game/core/EnumUIType.h"
#include "game/core/SharedValues.h"

namespace engine {
class Node;
}

namespace game {

class 广告类型;

// Registers the catalogue, the banner and native lists, the selection screens and the
// full-screen ad screens with their list item.
void RegisterAdBrowseScreens();

// What a catalogue row opens: the screen, and whether it takes the kind, the row or nothing.
struct AdScreenTarget {
  enum class Data { none, kind, row };
  EnumUIType ui = EnumUIType::none;
  Data data = Data::none;
};
// The screen of ad kind `adTypeId` (601 ... 621); none for any other.
AdScreenTarget AdScreenFor(int32_t adTypeId);
// Opens the screen of the row's kind with its data; a kind without a screen opens nothing.
void OpenAdScreen(const 广告类型& row);

// Pays the drops of every record at once through one reward screen, then forgets them.
void PayShown(std::vector<AdsShowInfo>& hasShow);
// Whole seconds a stopwatch has run (0 when it does not run).
int32_t StopwatchSeconds(std::string_view name);
// Starts the stopwatch `name` (from zero) and removes it again.
void StartStopwatch(std::string_view name);
void StopStopwatch(std::string_view name);
// The logical screen in pixels (1080 x 1920 when no engine runs).
int32_t ScreenWidth();
int32_t ScreenHeight();
// Pages of the lists run 1 ... 8: above 8 wraps to 1, 0 or below to 8.
int32_t WrapPage(int32_t index);
// trunc(v) as a 32-bit integer; 0 for what no integer holds (a slot of width 0).
inline int32_t TruncPixels(float v) { return Trunc(v); }

// While a screen is open, hears the player close one of its ads with the ad's own ×: a banner's
// AdsClose (the banner manager has closed and counted it) or a native closed by its button (the
// native manager has cleaned it, counting nothing). The screen records that ad then and takes it
// off its page, so the page's end neither closes nor counts it again.
class PlayerCloses {
 public:
  PlayerCloses() = default;
  PlayerCloses(const PlayerCloses&) = delete;
  PlayerCloses& operator=(const PlayerCloses&) = delete;
  ~PlayerCloses();
  void Listen(std::function<void(const std::string& placementId)> closed);
  void Forget();

 private:
  void OnAdsClose(std::string id);
  std::function<void(const std::string&)> closed_;
  bool listening_ = false;
};
// Takes every `id` off `shown`, recording each with `seconds`.
void TakeOffPage(std::vector<std::string>& shown, std::vector<AdsShowInfo>& records, const std::string& id,
                 int32_t seconds);

// A button of the bottom band that moves into the title bar's right end while an ad covers the
// band, and back when it does not. Its parent spans the screen's width below the title bar (the
// panel's root or the frame's content); the prefab places it in the band.
class BandButton {
 public:
  void Attach(engine::Node* button);
  void Place(bool bottomCovered);
  bool inTopBand() const { return top_; }

 private:
  engine::Node* node_ = nullptr;
  engine::RectTransform bottom_;
  bool top_ = false;
};

}  // namespace game
