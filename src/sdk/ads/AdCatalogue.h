#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Math.h"

namespace sdk::ads {

// The words of one creative of an advertiser.
struct AdCopy {
  std::string headline;  // short, fits a title line
  std::string body;      // one or two sentences
  std::string cta;       // the call to action, e.g. "立即下载"
};

// A fictional advertiser and its art (sprite paths below the Resources folder).
struct Advertiser {
  std::string id;
  std::string name;
  std::string category;
  engine::Color color;   // brand colour
  engine::Color accent;  // second brand colour
  std::string icon;      // square
  std::string image;     // landscape 2:1
  std::string portrait;  // 9:16
  std::vector<std::string> gallery;  // three squares
  std::vector<AdCopy> copies;
};

// What fills an ad's picture area.
#define AC_CREATIVE_KINDS(X)      \
  X(Image, "image")               \
  X(ThreeImages, "three_images")  \
  X(TextOverlay, "text_overlay")  \
  X(Video, "video")               \
  X(PortraitVideo, "portrait_video")
enum class CreativeKind { AC_CREATIVE_KINDS(AC_ENUM_MEMBER) };
const char* CreativeKindName(CreativeKind kind);
std::optional<CreativeKind> CreativeKindFromName(std::string_view name);
bool IsVideo(CreativeKind kind);

// One creative chosen for a load.
struct Creative {
  const Advertiser* advertiser = nullptr;
  int copy = 0;
  CreativeKind kind = CreativeKind::Image;
  std::string id;  // stable text naming advertiser, copy and kind
  const AdCopy& words() const { return advertiser->copies[size_t(copy)]; }
};

// The network's inventory: advertisers read from a JSON file. Bad entries are reported and
// left out; with nothing usable a built-in house ad keeps the network serving.
class AdCatalogue {
 public:
  // Parses `json`; each problem is a line in `errors` naming the entry and the field.
  static AdCatalogue Parse(const std::string& json, std::vector<std::string>& errors);
  // Reads a file below the asset root's Resources folder.
  static AdCatalogue Load(const std::string& resourcePath, std::vector<std::string>& errors);

  const std::vector<Advertiser>& advertisers() const { return advertisers_; }
  bool empty() const { return advertisers_.empty(); }
  Creative Choose(CreativeKind kind, std::mt19937_64& rng) const;

 private:
  void AddHouseAd();
  std::vector<Advertiser> advertisers_;
};

}  // namespace sdk::ads
