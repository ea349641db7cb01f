/*
 * Reads the advertisers from JSON and draws random creatives from them. A faulty entry is reported
 * in the error list and left out while the rest are kept. When none is usable the built-in house
 * ad takes their place, so a catalogue from Parse or Load has at least one advertiser with at
 * least one copy. Choose depends on that.
 */
#include "sdk/ads/AdCatalogue.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Paths.h"

namespace sdk::ads {

namespace {
namespace creative_kind {
using E = CreativeKind;
constexpr engine::EnumName<E> kNames[] = {AC_CREATIVE_KINDS(AC_ENUM_LABEL)};
}  // namespace creative_kind
}  // namespace

// An unknown value is shown as a picture.
const char* CreativeKindName(CreativeKind kind) {
  const std::string_view name = engine::NameIn<CreativeKind>(creative_kind::kNames, kind);
  return name.empty() ? "image" : name.data();
}

std::optional<CreativeKind> CreativeKindFromName(std::string_view name) {
  return engine::ValueIn<CreativeKind>(creative_kind::kNames, name);
}

bool IsVideo(CreativeKind kind) { return kind == CreativeKind::Video || kind == CreativeKind::PortraitVideo; }

namespace {

// Takes only "#" and six hex digits, in either case: "#2084E6" gives 32, 132, 230, opaque. On
// failure `out` is untouched.
bool ParseRgb(const std::string& s, engine::Color& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned v = 0;
  for (size_t i = 1; i < 7; ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + unsigned(d);
  }
  out = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
  return true;
}

// A value of another type reads as empty, just like an absent key, so an id given as a number is
// reported as missing.
std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

AdCatalogue AdCatalogue::Parse(const std::string& json, std::vector<std::string>& errors) {
  AdCatalogue cat;
  // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("advertisers") || !root["advertisers"].is_array()) {
    errors.push_back("广告主目录无法读取: 需要一个含 \"advertisers\" 数组的 JSON 对象");
    cat.AddHouseAd();
    return cat;
  }
  int index = 0;
  for (const auto& e : root["advertisers"]) {
    // The number counts from 0 and includes skipped entries, so it matches the position in the
    // array.
    std::string where = "广告主 #" + std::to_string(index++);
    if (!e.is_object()) {
      errors.push_back(where + ": 不是对象");
      continue;
    }
    Advertiser a;
    a.id = Text(e, "id");
    a.name = Text(e, "name");
    a.category = Text(e, "category");
    a.icon = Text(e, "icon");
    a.image = Text(e, "image");
    a.portrait = Text(e, "portrait");
    if (!a.id.empty()) where += " (" + a.id + ")";
    std::vector<std::string> missing;
    // The category is not in this list, so an entry without one is still accepted.
    for (auto [field, value] : {std::pair{"id", &a.id}, {"name", &a.name}, {"icon", &a.icon}, {"image", &a.image},
                                {"portrait", &a.portrait}})
      if (value->empty()) missing.push_back(field);
    if (!ParseRgb(Text(e, "color"), a.color)) missing.push_back("color");
    // The accent is optional and falls back to the main colour, which therefore has to be parsed
    // first.
    if (!ParseRgb(Text(e, "accent"), a.accent)) a.accent = a.color;
    if (e.contains("gallery") && e["gallery"].is_array())
      for (const auto& g : e["gallery"])
        if (g.is_string()) a.gallery.push_back(g.get<std::string>());
    if (e.contains("creatives") && e["creatives"].is_array())
      for (const auto& c : e["creatives"]) {
        if (!c.is_object()) continue;
        AdCopy copy{Text(c, "headline"), Text(c, "body"), Text(c, "cta")};
        // A copy lacking any of its three texts is dropped without a message. The entry fails only
        // when no copy is left.
        if (!copy.headline.empty() && !copy.body.empty() && !copy.cta.empty()) a.copies.push_back(copy);
      }
    if (a.copies.empty()) missing.push_back("creatives");
    if (!missing.empty()) {
      std::string list;
      for (auto& m : missing) list += (list.empty() ? "" : ", ") + m;
      errors.push_back(where + ": 缺少或无效的字段 " + list);
      continue;
    }
    while (a.gallery.size() < 3) a.gallery.push_back(a.image);
    cat.advertisers_.push_back(std::move(a));
  }
  if (cat.advertisers_.empty()) {
    errors.push_back("广告主目录没有可用的广告主, 改用内置广告");
    cat.AddHouseAd();
  }
  return cat;
}

AdCatalogue AdCatalogue::Load(const std::string& resourcePath, std::vector<std::string>& errors) {
  auto file = engine::Paths::AssetRoot() / "Resources" / resourcePath;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back("找不到广告主目录: " + file.string());
    AdCatalogue cat;
    cat.AddHouseAd();
    return cat;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), errors);
}

// Needs no file or parsing, so it works when both have failed. It fills three gallery places, the
// minimum Parse also keeps.
void AdCatalogue::AddHouseAd() {
  Advertiser a;
  a.id = "house";
  a.name = "广告联盟";
  a.category = "house";
  a.color = {32, 132, 230, 255};
  a.accent = {255, 170, 40, 255};
  a.copies.push_back({"成为我们的广告主", "在这里投放你的品牌, 触达千万玩家。", "了解更多"});
  a.gallery.assign(3, "");
  advertisers_.push_back(std::move(a));
}

// The ranges include both ends, hence size() - 1, which would wrap round on an empty list. The
// creative points into this catalogue's own list, so the catalogue must outlive it.
Creative AdCatalogue::Choose(CreativeKind kind, std::mt19937_64& rng) const {
  Creative c;
  c.kind = kind;
  std::uniform_int_distribution<size_t> pick(0, advertisers_.size() - 1);
  c.advertiser = &advertisers_[pick(rng)];
  std::uniform_int_distribution<size_t> copy(0, c.advertiser->copies.size() - 1);
  c.copy = int(copy(rng));
  // The id joins advertiser, copy index and kind: the house ad's first copy gives "house-0-" and
  // the kind's name.
  c.id = c.advertiser->id + "-" + std::to_string(c.copy) + "-" + CreativeKindName(kind);
  return c;
}

}  // namespace sdk::ads
