/*
 * Converts the network's loosely typed data: load extras into sizes, enum values to and from
 * names, and callback information into a text map or JSON. The name tables come from the same
 * macro lists as their enums, so a new entry reaches both together.
 */
#include "sdk/ads/AdTypes.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace sdk::ads {

// Strings go through atoi, so "320px" gives 320 and "abc" gives 0. A double is cut towards zero,
// 12.9 to 12, while a bool or a size record gives 0.
int ExtraInt(const ExtraValue& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return int(*d);
  if (auto* s = std::get_if<std::string>(&v)) return std::atoi(s->c_str());
  return 0;
}

// A record with a zero or negative side counts as absent and falls through to the plain keys.
// Those need both sides positive: "320" and 50 give 320 by 50, but a width alone gives nothing.
std::optional<AdSize> RequestedSize(const LoadExtras& extras, const char* sizeKey) {
  auto it = extras.find(sizeKey);
  if (it != extras.end())
    if (auto* s = std::get_if<AdSize>(&it->second); s && s->width > 0 && s->height > 0) return *s;
  auto w = extras.find(extra::kWidth), h = extras.find(extra::kHeight);
  if (w != extras.end() && h != extras.end() && ExtraInt(w->second) > 0 && ExtraInt(h->second) > 0)
    return AdSize{ExtraInt(w->second), ExtraInt(h->second), false};
  return std::nullopt;
}

namespace {
namespace native_style {
using E = NativeStyle;
constexpr engine::EnumName<E> kNames[] = {AC_NATIVE_STYLES(AC_ENUM_LABEL)};
}  // namespace native_style
}  // namespace

// An unknown value is drawn as the standard native.
const char* NativeStyleName(NativeStyle style) {
  const std::string_view name = engine::NameIn<NativeStyle>(native_style::kNames, style);
  return name.empty() ? "普通原生" : name.data();
}

// Matches the exact text by way of NativeStyleName, so the two directions can't drift apart.
// Unlike the reverse lookup, an unknown name has no fallback layout and returns nothing.
std::optional<NativeStyle> NativeStyleFromName(const std::string& name) {
  for (NativeStyle s : kNativeStyles)
    if (name == NativeStyleName(s)) return s;
  return std::nullopt;
}

namespace {
using E = AdFormat;
constexpr engine::EnumName<E> kFormatNames[] = {AC_AD_FORMATS(AC_ENUM_NAME)};
}  // namespace

// The names are literals, so each view ends in a terminating zero.
const char* FormatName(AdFormat format) {
  const std::string_view name = engine::NameIn<E>(kFormatNames, format);
  return name.empty() ? "" : name.data();
}

namespace {
// Both exports use this, so a price reads the same in each: 38.5 becomes "38.50".
std::string Price(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}
}  // namespace

std::map<std::string, std::string> CallbackInfo::ToMap() const {
  std::map<std::string, std::string> m{
      {"id", id},
      {"adunit_id", adunitId},
      {"adunit_format", adunitFormat},
      {"network_firm_id", std::to_string(networkFirmId)},
      {"network_name", networkName},
      {"adsource_id", adsourceId},
      {"adsource_index", std::to_string(adsourceIndex)},
      {"adsource_price", Price(adsourcePrice)},
      {"currency", currency},
      {"precision", precision},
      {"advertiser", advertiser},
      {"creative_id", creativeId},
      {"scenario_id", scenarioId},
  };
  // The map holds only texts, so the extra data is nested as a JSON string. Its key is left out
  // when there is none, whereas ToJson writes an empty object.
  if (!userExtra.empty()) {
    nlohmann::json ex = nlohmann::json::object();
    for (auto& [k, v] : userExtra) ex[k] = v;
    m["user_load_extra_data"] = ex.dump();
  }
  return m;
}

// The ordered type keeps the keys in the order assigned here. Ids and indexes stay numbers, but
// the price is text to hold its two decimals. Invalid UTF-8 is replaced in the dump instead of
// throwing.
std::string CallbackInfo::ToJson() const {
  nlohmann::ordered_json j;
  j["id"] = id;
  j["adunit_id"] = adunitId;
  j["adunit_format"] = adunitFormat;
  j["network_firm_id"] = networkFirmId;
  j["network_name"] = networkName;
  j["adsource_id"] = adsourceId;
  j["adsource_index"] = adsourceIndex;
  j["adsource_price"] = Price(adsourcePrice);
  j["currency"] = currency;
  j["precision"] = precision;
  j["advertiser"] = advertiser;
  j["creative_id"] = creativeId;
  j["scenario_id"] = scenarioId;
  nlohmann::ordered_json ex = nlohmann::ordered_json::object();
  for (auto& [k, v] : userExtra) ex[k] = v;
  j["user_load_extra_data"] = ex;
  // Chinese advertiser names stay readable in the log.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sdk::ads
