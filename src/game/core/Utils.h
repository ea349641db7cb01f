#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/NodeFwd.h"
#include "game/core/DataError.h"
#include "game/core/Decimal.h"
#include "game/core/OrderedMap.h"

namespace game {

// A calendar date and wall-clock time in the player's local time zone, to the second.
using DateTime = std::chrono::local_seconds;

// Helpers shared by every screen and manager: child lookup by name, the item-list texts of the
// design tables, identifiers, and number and time formatting.
class Utils {
 public:
  // --- child lookup
  // The node Node::FindDeep finds: `_childName` (or a path "a/b" of direct children) followed
  // from `_target`, else from each child's subtree in child order, depth first. Inactive nodes
  // count; null for nothing.
  static engine::Node* FindDeepChild(const engine::Node* _target, std::string_view _childName);
  // The component T on the node found as above, or null.
  template <class T>
  static T* FindDeepChild(const engine::Node* _target, std::string_view _childName) {
    engine::NodeT<T>* found = FindDeepChild(_target, _childName);
    return found ? found->template GetComponent<T>() : nullptr;
  }

  // --- item-list texts ("1001_5|1002_1"); a text that does not parse throws DataError
  static OrderedMap<int, int> StrToNumDic(std::string_view str);
  // Pairs with a chance, "1001_5#0.25|1002_1#0.5". As item lines with their item rows, the same
  // texts are read by ItemLists (game/data/ItemLists.h).
  struct AmountAndChance {
    int num = 0;
    float ratio = 0;
  };
  static OrderedMap<int, AmountAndChance> StrToNumRatioDic(std::string_view str);
  // "609|610|611"
  static std::vector<int> StrToItemList(std::string_view str);

  // --- identifiers
  // A new random 128-bit identifier, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lowercase hex.
  static std::string GetGuid();
  // 16 lowercase hex digits of a new identifier.
  static std::string GuidTo16String();
  // 64 bits of a new identifier as a number.
  static int64_t GuidToLongID();

  // --- numbers and time as text
  // Elapsed time: "00:07", "00:42", "01:05", "12:05", and "1:02:03" from one hour on.
  static std::string 秒数计时(float num);
  // The number a text shows, exactly, in plain or exponent form; throws DataError otherwise.
  static Decimal ChangeDataToD(std::string_view strData);
  // A float as the game's number texts write it: seven significant digits, exponent form from
  // 10^7 on ("1.234568E+07") and below 10^-4 ("1E-05").
  static std::string FloatToString(float value);
  // 1234 with 1 digit gives "1.2K"; units "", "K", "M", "B", "T".
  static std::string FormatCurrency(int64_t num, int digit);
  // Rounds half up to `digits` decimals.
  static float Round(float value, int digits);

  // --- dates
  static DateTime GetStrToTime(std::string_view dateString);  // "yyyyMMdd"; DataError when malformed
  static std::string GetTimeToStr(DateTime time);             // "yyyyMMdd"
  static int GetTimeToInt(DateTime time);                     // yyyyMMdd as a number
  // An RFC 1123 date ("Tue, 05 Mar 2024 08:00:00 GMT", or with "+0800") in local time. Other
  // texts go to a general date reader; anything unreadable gives MinDate().
  static DateTime GMT2Local(std::string_view gmt);
  static DateTime MinDate();
  // Local date and time to seconds since 1970-01-01 00:00 UTC, and back (whole seconds).
  static int64_t ConvertDateTimeInt(DateTime time);
  static DateTime ConvertIntDateTime(double d);
  static DateTime LocalNow();

  // --- random numbers (the game's seeded generator)
  static int GetR(int min, int max);        // bounds in either order, the larger excluded
  static float GetR(float min, float max);  // bounds in either order, steps of 0.0001
  static bool 成功获得(float ratio);        // a draw from 0.01 to 1 below `ratio`

  // --- small conversions
  static int 数字正负一化(float cNum);
  // Text to number; 0 for empty text, DataError for text that is not a number.
  static int Str2Int(std::string_view str);
  static double Str2Dob(std::string_view str);
  static float Str2Float(std::string_view str);
  // "1,2,3" to {1, 2, 3}; empty text gives an empty list.
  static std::vector<int> Str2IntParse(std::string_view str);
  static engine::Vec2 GetBezierPoint(float t, engine::Vec2 start, engine::Vec2 center, engine::Vec2 end);
  static engine::Vec2 Bezier_3(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t);
  static float 将角度转化为0_360区间内(float c当前角度);
  static std::string RemovePNG(std::string_view st);

  // Reads a decimal 32-bit integer with optional spaces around it and a leading sign.
  static bool TryParseInt(std::string_view text, int& out);
  // Removes spaces (and tabs, line breaks, no-break and ideographic spaces) at both ends.
  static std::string_view Trim(std::string_view text);
};

}  // namespace game
