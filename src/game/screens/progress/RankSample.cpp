/*
 * Fills one row of the ranking list: rank, name, figure with its unit, and the colours that set
 * apart the player's row and the first three places. Show does the whole row and leaves the first
 * two texts to UpdaRankSample; both return early when the controls cannot be bound.
 */
#include "game/screens/progress/RankSample.h"

#include <cmath>
#include <cstdint>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr engine::Color kMine{221, 230, 255, 255};
constexpr engine::Color kOther{255, 255, 255, 255};
constexpr engine::Color kGold{255, 200, 40, 255};
constexpr engine::Color kSilver{176, 186, 204, 255};
constexpr engine::Color kBronze{222, 140, 84, 255};
constexpr engine::Color kPlain{79, 116, 246, 40};
constexpr engine::Color kInk{51, 58, 77, 255};
}  // namespace

std::vector<ControlRow> RankSample::Controls() {
  return {
      Control("RankTxt", rankNum),     Control("RankContent", rankContent),
      Control("RankValue", rankValue), Control("", bg),
      Control("RankBadge", badge),
  };
}

void RankSample::UpdaRankSample(int index, const std::string& content) {
  if (!EnsureBound()) return;
  rankNum->text = std::to_string(index);
  rankContent->text = content;
}

void RankSample::Show(const RankRow& row, const std::string& unit) {
  if (!EnsureBound()) return;
  UpdaRankSample(row.rank, row.name);
  // A figure from the cloud store may be anything: past what 64 bits hold it shows the limit.
  double v = std::floor(row.value);
  // The tests come before the cast because converting NaN or an out-of-range double to int64_t is
  // undefined. 0x1p63 is one past the largest value, hence >=, while -0x1p63 is exactly INT64_MIN
  // and still fits.
  int64_t shown = std::isnan(v) ? 0 : v >= 0x1p63 ? INT64_MAX : v < -0x1p63 ? INT64_MIN : int64_t(v);
  rankValue->text = std::to_string(shown) + unit;
  bg->color = row.mine ? kMine : kOther;
  // The badge follows the rank and not the position, so two players tied for first both get gold
  // and the next, ranked 3, gets bronze.
  switch (row.rank) {
    case 1:
      badge->color = kGold;
      break;
    case 2:
      badge->color = kSilver;
      break;
    case 3:
      badge->color = kBronze;
      break;
    default:
      badge->color = kPlain;
      break;
  }
  rankNum->color = row.rank <= 3 ? engine::Color{255, 255, 255, 255} : kInk;
}

}  // namespace game
