#include "game/core/Utils.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <random>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace game {
namespace {

using namespace std::chrono;

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

[[noreturn]] void ItemListError(std::string_view text, const std::string& reason) {
  throw DataError(std::string(text), "道具列表文本无法解析：\"" + std::string(text) + "\"（" + reason + "）");
}

[[noreturn]] void IdListError(std::string_view text, const std::string& reason) {
  throw DataError(std::string(text), "编号列表文本无法解析：\"" + std::string(text) + "\"（" + reason + "）");
}

std::string PieceName(size_t index) { return "第" + std::to_string(index + 1) + "段"; }

std::array<uint8_t, 16> NewGuidBytes() {
  std::array<uint8_t, 16> bytes{};
  for (size_t i = 0; i < bytes.size(); i += 8) {
    uint64_t v = engine::Random::NextId();
    for (size_t k = 0; k < 8; ++k) bytes[i + k] = uint8_t(v >> (8 * k));
  }
  bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return bytes;
}

std::string TwoDigits(int64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}

// A UTC instant to the local wall-clock time.
DateTime ToLocal(sys_seconds utc) {
  std::time_t t = std::time_t(utc.time_since_epoch().count());
  std::tm tm{};
  localtime_r(&t, &tm);
  local_days date{year(tm.tm_year + 1900) / month(unsigned(tm.tm_mon + 1)) / day(unsigned(tm.tm_mday))};
  return date + hours(tm.tm_hour) + minutes(tm.tm_min) + seconds(tm.tm_sec);
}

// A local wall-clock time to the UTC instant, by the system's time-zone rules.
sys_seconds ToUtc(DateTime local) {
  local_days date = floor<days>(local);
  year_month_day ymd{date};
  auto tod = local - date;
  std::tm tm{};
  tm.tm_year = int(ymd.year()) - 1900;
  tm.tm_mon = int(unsigned(ymd.month())) - 1;
  tm.tm_mday = int(unsigned(ymd.day()));
  tm.tm_hour = int(duration_cast<hours>(tod).count());
  tm.tm_min = int(duration_cast<minutes>(tod).count() % 60);
  tm.tm_sec = int(tod.count() % 60);
  tm.tm_isdst = -1;
  return sys_seconds{seconds{int64_t(std::mktime(&tm))}};
}

bool ParseFixedInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

bool MakeDate(int y, int mo, int d, int h, int mi, int s, DateTime& out) {
  year_month_day ymd{year(y) / month(unsigned(mo)) / day(unsigned(d))};
  if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  out = local_days{ymd} + hours(h) + minutes(mi) + seconds(s);
  return true;
}

// "Tue, 05 Mar 2024 08:00:00" followed by "GMT" or a zone offset ("+0800", "+08:00").
bool ParseRfc1123(std::string_view text, DateTime& local) {
  static constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  text = Utils::Trim(text);
  if (text.size() < 27 || text[3] != ',' || text[4] != ' ' || text[7] != ' ' || text[11] != ' ' ||
      text[16] != ' ' || text[19] != ':' || text[22] != ':' || text[25] != ' ')
    return false;
  int d, y, h, mi, s;
  if (!ParseFixedInt(text.substr(5, 2), d) || !ParseFixedInt(text.substr(12, 4), y) ||
      !ParseFixedInt(text.substr(17, 2), h) || !ParseFixedInt(text.substr(20, 2), mi) ||
      !ParseFixedInt(text.substr(23, 2), s))
    return false;
  int mo = 0;
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (text.substr(8, 3) == kMonths[i]) mo = int(i) + 1;
  if (mo == 0) return false;
  DateTime wall;
  if (!MakeDate(y, mo, d, h, mi, s, wall)) return false;
  std::string_view zone = Utils::Trim(text.substr(26));
  int offsetMinutes = 0;
  if (zone == "GMT" || zone == "UTC") {
    offsetMinutes = 0;
  } else if (zone.size() >= 5 && (zone[0] == '+' || zone[0] == '-')) {
    std::string_view rest = zone.substr(1);
    int zh, zm;
    if (rest.size() == 4 && ParseFixedInt(rest.substr(0, 2), zh) && ParseFixedInt(rest.substr(2, 2), zm)) {
    } else if (rest.size() == 5 && rest[2] == ':' && ParseFixedInt(rest.substr(0, 2), zh) &&
               ParseFixedInt(rest.substr(3, 2), zm)) {
    } else {
      return false;
    }
    offsetMinutes = (zh * 60 + zm) * (zone[0] == '-' ? -1 : 1);
  } else {
    return false;
  }
  sys_seconds utc{wall.time_since_epoch() - minutes(offsetMinutes)};
  local = ToLocal(utc);
  return true;
}

// "yyyy-MM-dd", "yyyy/MM/dd", each optionally followed by " HH:mm[:ss]" or "THH:mm[:ss]", as local time.
bool ParseGeneralDate(std::string_view text, DateTime& local) {
  text = Utils::Trim(text);
  if (text.size() < 10 || (text[4] != '-' && text[4] != '/') || text[7] != text[4]) return false;
  int y, mo, d, h = 0, mi = 0, s = 0;
  if (!ParseFixedInt(text.substr(0, 4), y) || !ParseFixedInt(text.substr(5, 2), mo) ||
      !ParseFixedInt(text.substr(8, 2), d))
    return false;
  std::string_view rest = text.substr(10);
  if (!rest.empty()) {
    if ((rest[0] != ' ' && rest[0] != 'T') || (rest.size() != 6 && rest.size() != 9) || rest[3] != ':')
      return false;
    if (!ParseFixedInt(rest.substr(1, 2), h) || !ParseFixedInt(rest.substr(4, 2), mi)) return false;
    if (rest.size() == 9 && (rest[6] != ':' || !ParseFixedInt(rest.substr(7, 2), s))) return false;
  }
  return MakeDate(y, mo, d, h, mi, s, local);
}

}  // namespace

// --- child lookup

engine::Node* Utils::FindDeepChild(const engine::Node* _target, std::string_view _childName) {
  return _target ? _target->FindDeep(_childName) : nullptr;
}

// --- text readers

std::string_view Utils::Trim(std::string_view text) {
  auto spaceAtFront = [](std::string_view t) -> size_t {
    if (t.empty()) return 0;
    if (IsAsciiSpace(t[0])) return 1;
    if (t.substr(0, 2) == "\xC2\xA0") return 2;      // no-break space
    if (t.substr(0, 3) == "\xE3\x80\x80") return 3;  // ideographic space
    return 0;
  };
  auto spaceAtBack = [](std::string_view t) -> size_t {
    if (t.empty()) return 0;
    if (IsAsciiSpace(t.back())) return 1;
    if (t.size() >= 2 && t.substr(t.size() - 2) == "\xC2\xA0") return 2;
    if (t.size() >= 3 && t.substr(t.size() - 3) == "\xE3\x80\x80") return 3;
    return 0;
  };
  while (size_t n = spaceAtFront(text)) text.remove_prefix(n);
  while (size_t n = spaceAtBack(text)) text.remove_suffix(n);
  return text;
}

bool Utils::TryParseInt(std::string_view text, int& out) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > int64_t(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = int(value);
  return true;
}

namespace {
// Calls `read(piece, index)` for each trimmed piece of the item-list text `str`; an empty text
// or an empty piece is a data error.
template <class F>
void ForEachItemPiece(std::string_view str, F&& read) {
  std::string_view text = Utils::Trim(str);
  if (text.empty()) ItemListError(str, "文本为空");
  std::vector<std::string_view> pieces = Split(text, '|');
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string_view piece = Utils::Trim(pieces[i]);
    if (piece.empty()) ItemListError(str, PieceName(i) + "为空");
    read(piece, i);
  }
}

// The identifier and amount of `pair` ("1001_5"; anything after a second "_" is ignored), read
// from piece `i` of `str`, which errors name.
void ReadIdAndAmount(std::string_view str, std::string_view piece, std::string_view pair, size_t i, int& id,
                     int& amount) {
  std::vector<std::string_view> parts = Split(pair, '_');
  if (parts.size() < 2) ItemListError(str, PieceName(i) + "“" + std::string(piece) + "”缺少“_”");
  if (!Utils::TryParseInt(parts[0], id))
    ItemListError(str, PieceName(i) + "的编号“" + std::string(parts[0]) + "”不是整数");
  if (!Utils::TryParseInt(parts[1], amount))
    ItemListError(str, PieceName(i) + "的数量“" + std::string(parts[1]) + "”不是整数");
}
}  // namespace

OrderedMap<int, int> Utils::StrToNumDic(std::string_view str) {
  OrderedMap<int, int> result;
  ForEachItemPiece(str, [&](std::string_view piece, size_t i) {
    int id = 0, amount = 0;
    ReadIdAndAmount(str, piece, piece, i, id, amount);
    if (!result.insert(id, amount)) ItemListError(str, "道具" + std::to_string(id) + "重复");
  });
  return result;
}

OrderedMap<int, Utils::AmountAndChance> Utils::StrToNumRatioDic(std::string_view str) {
  OrderedMap<int, AmountAndChance> result;
  ForEachItemPiece(str, [&](std::string_view piece, size_t i) {
    size_t hash = piece.find('#');
    if (hash == std::string_view::npos)
      ItemListError(str, PieceName(i) + "“" + std::string(piece) + "”缺少“#”");
    int id = 0;
    AmountAndChance line;
    ReadIdAndAmount(str, piece, piece.substr(0, hash), i, id, line.num);
    Decimal chance;
    std::string_view chanceText = piece.substr(hash + 1);
    if (!Decimal::Parse(chanceText, true, chance))
      ItemListError(str, PieceName(i) + "的概率“" + std::string(chanceText) + "”不是数字");
    line.ratio = float(chance.ToDouble());
    if (!result.insert(id, line)) ItemListError(str, "道具" + std::to_string(id) + "重复");
  });
  return result;
}

std::vector<int> Utils::StrToItemList(std::string_view str) {
  std::string_view text = Trim(str);
  if (text.empty()) IdListError(str, "文本为空");
  std::vector<int> result;
  std::vector<std::string_view> pieces = Split(text, '|');
  for (size_t i = 0; i < pieces.size(); ++i) {
    int id = 0;
    if (!TryParseInt(pieces[i], id)) {
      if (Trim(pieces[i]).empty()) IdListError(str, PieceName(i) + "为空");
      IdListError(str, PieceName(i) + "“" + std::string(Trim(pieces[i])) + "”不是整数");
    }
    result.push_back(id);
  }
  return result;
}

// --- identifiers

std::string Utils::GetGuid() {
  auto bytes = NewGuidBytes();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  return out;
}

std::string Utils::GuidTo16String() {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(GuidToLongID()));
  return buf;
}

int64_t Utils::GuidToLongID() {
  auto bytes = NewGuidBytes();
  uint64_t v = 0;
  for (size_t k = 0; k < 8; ++k) v |= uint64_t(bytes[k]) << (8 * k);
  return int64_t(v);
}

// --- numbers and time as text

std::string Utils::秒数计时(float num) {
  // Negative and not-a-number counts read as no time at all.
  if (!(num > 0)) num = 0;
  if (num > 1e12f) num = 1e12f;
  const int64_t s = int64_t(num);
  if (num < 10) return "00:0" + std::to_string(s);
  if (num < 60) return "00:" + std::to_string(s);
  if (num < 3600) return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
  return std::to_string(s / 3600) + ":" + TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 60);
}

Decimal Utils::ChangeDataToD(std::string_view strData) {
  bool exponent = strData.find('E') != std::string_view::npos;
  Decimal d;
  if (!Decimal::Parse(strData, exponent, d))
    throw DataError(std::string(strData), "数字文本无法解析：\"" + std::string(strData) + "\"");
  return d;
}

std::string Utils::FloatToString(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.6e", double(value));
  std::string text = buf;
  size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  int exponent = std::atoi(text.c_str() + e + 1);
  bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < 7) {
    if (exponent >= 0) {
      if (digits.size() <= size_t(exponent) + 1) {
        out += digits;
        out.append(size_t(exponent) + 1 - digits.size(), '0');
      } else {
        out.append(digits, 0, size_t(exponent) + 1);
        out += '.';
        out.append(digits, size_t(exponent) + 1);
      }
    } else {
      out += "0.";
      out.append(size_t(-exponent - 1), '0');
      out += digits;
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1);
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

float Utils::Round(float value, int digits) {
  float factor = std::pow(10.f, float(digits));
  return std::floor(value * factor + 0.5f) / factor;
}

std::string Utils::FormatCurrency(int64_t num, int digit) {
  static constexpr std::array<const char*, 5> kUnits{"", "K", "M", "B", "T"};
  double value = double(num);
  size_t unit = 0;
  while (value >= 1000) {
    value /= 1000;
    ++unit;
  }
  if (unit >= kUnits.size()) {
    engine::Log::Error("超出单位表中的最大单位");
    return std::to_string(num);
  }
  return FloatToString(Round(float(value), digit)) + kUnits[unit];
}

// --- dates

DateTime Utils::GetStrToTime(std::string_view dateString) {
  std::string_view t = Trim(dateString);
  int y, m, d;
  DateTime out;
  if (t.size() != 8 || !ParseFixedInt(t.substr(0, 4), y) || !ParseFixedInt(t.substr(4, 2), m) ||
      !ParseFixedInt(t.substr(6, 2), d) || !MakeDate(y, m, d, 0, 0, 0, out))
    throw DataError(std::string(dateString), "日期文本无法解析：\"" + std::string(dateString) + "\"");
  return out;
}

std::string Utils::GetTimeToStr(DateTime time) {
  year_month_day ymd{floor<days>(time)};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02u%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
  return buf;
}

int Utils::GetTimeToInt(DateTime time) { return std::stoi(GetTimeToStr(time)); }

DateTime Utils::MinDate() { return local_days{year(1) / 1 / 1}; }

DateTime Utils::GMT2Local(std::string_view gmt) {
  DateTime out;
  bool rfc = gmt.find("GMT") != std::string_view::npos || gmt.find("+0") != std::string_view::npos;
  if (rfc ? ParseRfc1123(gmt, out) : ParseGeneralDate(gmt, out)) return out;
  return MinDate();
}

int64_t Utils::ConvertDateTimeInt(DateTime time) { return ToUtc(time).time_since_epoch().count(); }

DateTime Utils::ConvertIntDateTime(double d) {
  if (!std::isfinite(d)) return MinDate();
  return ToLocal(sys_seconds{seconds{int64_t(std::floor(d))}});
}

DateTime Utils::LocalNow() { return ToLocal(floor<seconds>(engine::WallClock::Now())); }

// --- random numbers

int Utils::GetR(int min, int max) {
  if (min > max) std::swap(min, max);
  return engine::Random::Range(min, max);
}

float Utils::GetR(float min, float max) {
  if (min > max) std::swap(min, max);
  return float(engine::Random::Range(int(min * 10000), int(max * 10000))) / 10000.f;
}

bool Utils::成功获得(float ratio) { return engine::Random::Range(0.01f, 1.f) < ratio; }

// --- small conversions

int Utils::数字正负一化(float cNum) { return cNum > 0 ? 1 : -1; }

int Utils::Str2Int(std::string_view str) {
  if (str.empty()) return 0;
  int v = 0;
  if (!TryParseInt(str, v))
    throw DataError(std::string(str), "整数文本无法解析：\"" + std::string(str) + "\"");
  return v;
}

double Utils::Str2Dob(std::string_view str) {
  if (str.empty()) return 0;
  Decimal d;
  if (!Decimal::Parse(str, true, d))
    throw DataError(std::string(str), "数字文本无法解析：\"" + std::string(str) + "\"");
  return d.ToDouble();
}

float Utils::Str2Float(std::string_view str) { return float(Str2Dob(str)); }

std::vector<int> Utils::Str2IntParse(std::string_view str) {
  std::vector<int> out;
  if (str.empty()) return out;
  for (std::string_view piece : Split(str, ',')) out.push_back(Str2Int(piece));
  return out;
}

engine::Vec2 Utils::GetBezierPoint(float t, engine::Vec2 start, engine::Vec2 center, engine::Vec2 end) {
  float u = 1 - t;
  return start * (u * u) + center * (2 * t * u) + end * (t * t);
}

engine::Vec2 Utils::Bezier_3(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

float Utils::将角度转化为0_360区间内(float c当前角度) {
  float a = std::fmod(c当前角度, 360.f);
  if (a < 0) a += 360.f;
  return a >= 360.f ? 0.f : a;
}

std::string Utils::RemovePNG(std::string_view st) {
  std::string out(st);
  for (size_t at; (at = out.find(".png")) != std::string::npos;) out.erase(at, 4);
  return out;
}

}  // namespace game
