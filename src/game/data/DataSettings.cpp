#include "game/data/DataSettings.h"

namespace datasettings {
namespace {
std::string& AssetPath() {
  static std::string path = "Assets/Resources/Tables/";
  return path;
}
}  // namespace

std::string GeneratedAssetPath() { return AssetPath(); }
void SetGeneratedAssetPath(std::string path) { AssetPath() = std::move(path); }

}  // namespace datasettings
