#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

const fs::path kSheets = fs::path(AC_BINARY_DIR) / "art-sheets";

// The shipped tables, read the way the game reads them.
class ShippedTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Paths::SetAssetRoot(AC_TEST_ASSETS);
    engine::Resources::ClearCache();
    loader_ = new TableAssetLoader(std::make_unique<GameDataManager::ExampleDataLoaderResources>());
    loader_->LoadAll();
  }
  static void TearDownTestSuite() {
    delete loader_;
    loader_ = nullptr;
    engine::Resources::ClearCache();
  }
  static const TableAssetLoader& tables() { return *loader_; }

  // Every sprite path a table names, each once, in table order.
  static std::vector<std::string> NamedSprites() {
    std::vector<std::string> out;
    std::set<std::string> seen;
    auto add = [&](const std::string& p) {
      if (!p.empty() && seen.insert(p).second) out.push_back(p);
    };
    for (auto* r : tables().GetDataList<职业>()) add(r->头像亮()), add(r->头像灰());
    for (auto* r : tables().GetDataList<广告类型>()) add("Icon/Ads/" + std::to_string(r->id()));
    for (auto* r : tables().GetDataList<图鉴>()) add(r->Icon());
    for (auto* r : tables().GetDataList<技能列表>()) add(r->Icon());
    for (auto* r : tables().GetDataList<成就>()) add(r->Icon());
    for (auto* r : tables().GetDataList<道具>()) add(r->Icon());
    return out;
  }

 private:
  static inline TableAssetLoader* loader_ = nullptr;
};

bool IsItemIcon(const std::string& path) { return path.rfind("Icon/Item/", 0) == 0; }

struct Stats {
  double coverage = 0;    // share of pixels that are more opaque than not
  double luminance = 0;   // mean over those pixels, 0-255
  double saturation = 0;  // mean (max - min) channel over those pixels, 0-255
};

Stats Measure(const engine::PixelBuffer& p) {
  Stats s;
  size_t opaque = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    if (p.rgba[i + 3] < 128) continue;
    int r = p.rgba[i], g = p.rgba[i + 1], b = p.rgba[i + 2];
    ++opaque;
    s.luminance += 0.299 * r + 0.587 * g + 0.114 * b;
    s.saturation += std::max({r, g, b}) - std::min({r, g, b});
  }
  size_t total = p.rgba.size() / 4;
  if (opaque > 0) s.luminance /= double(opaque), s.saturation /= double(opaque);
  s.coverage = total ? double(opaque) / double(total) : 0;
  return s;
}

TEST_F(ShippedTables, NameTheSpritesOfEveryKind) {
  std::vector<std::string> paths = NamedSprites();
  for (const char* folder : {"Icon/Worker/", "Icon/Ads/", "Icon/Skill/", "Icon/Achievement/"})
    EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [&](auto& p) { return p.rfind(folder, 0) == 0; }))
        << "no table names a sprite below " << folder;
}

// Each named sprite is drawable art: it loads, and it is not an empty or near-empty picture (a
// file whose shapes the rasteriser cannot draw comes out blank). Item icons are made apart from
// the others; until one exists it is left out, once it exists it is held to the same rule.
TEST_F(ShippedTables, EverySpriteTheyNameLoadsAndShowsSomething) {
  int checked = 0;
  for (const std::string& path : NamedSprites()) {
    if (IsItemIcon(path) && !engine::Resources::Exists(path, engine::AssetType::Sprite)) continue;
    SCOPED_TRACE(path);
    engine::SpritePtr s = engine::Resources::Load<engine::Sprite>(path);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->size.x, 0);
    EXPECT_EQ(s->size.x, s->size.y) << "icons are square";
    EXPECT_GT(Measure(s->pixels()).coverage, 0.2);
    ++checked;
  }
  EXPECT_GE(checked, 6 * 2 + 21);
}

// The dim portrait is the bright one dimmed: the same outline, much darker and nearly grey.
TEST_F(ShippedTables, DimPortraitIsTheBrightOneDarkenedAndGreyed) {
  auto rows = tables().GetDataList<职业>();
  ASSERT_FALSE(rows.empty());
  for (auto* r : rows) {
    SCOPED_TRACE(r->名称());
    engine::SpritePtr bright = engine::Resources::Load<engine::Sprite>(r->头像亮());
    engine::SpritePtr dim = engine::Resources::Load<engine::Sprite>(r->头像灰());
    ASSERT_TRUE(bright && dim);
    ASSERT_EQ(bright->size, dim->size);
    const engine::PixelBuffer& b = bright->pixels();
    const engine::PixelBuffer& d = dim->pixels();
    ASSERT_EQ(b.rgba.size(), d.rgba.size());
    size_t differentOutline = 0;
    for (size_t i = 3; i < b.rgba.size(); i += 4)
      differentOutline += std::abs(int(b.rgba[i]) - int(d.rgba[i])) > 8;
    EXPECT_LT(double(differentOutline) / double(b.rgba.size() / 4), 0.01);
    Stats sb = Measure(b), sd = Measure(d);
    EXPECT_LT(sd.luminance, sb.luminance * 0.65);
    EXPECT_LT(sd.saturation, sb.saturation * 0.3);
  }
}

// Contact sheets of the art at the sizes the screens draw it, written below the build folder to
// be looked at (art-sheets/*.png): one row per group, the dim portraits under the bright ones.
void DrawSheet(const std::string& name, const std::vector<std::vector<std::string>>& rows, int cell) {
  const int gap = cell / 8;
  size_t columns = 0;
  for (auto& r : rows) columns = std::max(columns, r.size());
  engine::Vec2i size{int(columns) * (cell + gap) + gap, int(rows.size()) * (cell + gap) + gap};
  auto renderer = engine::CreateOffscreenRenderer(size);
  renderer->BeginFrame(engine::Color{236, 240, 252, 255});
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      engine::SpritePtr s = engine::Resources::Load<engine::Sprite>(rows[y][x]);
      ASSERT_NE(s, nullptr) << rows[y][x];
      engine::TexturePtr t = s->TextureFor(*renderer, {cell, cell});
      ASSERT_NE(t, nullptr);
      engine::Vec2i ts = t->size();
      renderer->DrawTexture(
          *t, {0, 0, float(ts.x), float(ts.y)},
          {float(gap + int(x) * (cell + gap)), float(gap + int(y) * (cell + gap)), float(cell), float(cell)},
          engine::Color::White());
    }
  }
  renderer->EndFrame();
  engine::PixelBuffer px;
  ASSERT_TRUE(renderer->ReadPixels(px));
  ASSERT_TRUE(engine::SavePng(px, kSheets / (name + ".png")));
}

TEST_F(ShippedTables, ContactSheets) {
  std::vector<std::string> light, gray, skills, achievements;
  std::vector<std::vector<std::string>> ads(1);
  for (auto* r : tables().GetDataList<职业>()) light.push_back(r->头像亮()), gray.push_back(r->头像灰());
  for (auto* r : tables().GetDataList<广告类型>()) {
    if (ads.back().size() == 7) ads.emplace_back();
    ads.back().push_back("Icon/Ads/" + std::to_string(r->id()));
  }
  std::vector<std::vector<std::string>> skillRows(1);
  for (auto* r : tables().GetDataList<技能列表>()) {
    if (skillRows.back().size() == 6) skillRows.emplace_back();
    skillRows.back().push_back(r->Icon());
  }
  std::set<std::string> seen;
  for (auto* r : tables().GetDataList<成就>())
    if (seen.insert(r->Icon()).second) achievements.push_back(r->Icon());
  for (int cell : {96, 192}) {
    std::string suffix = "_" + std::to_string(cell);
    DrawSheet("workers" + suffix, {light, gray}, cell);
    DrawSheet("ads" + suffix, ads, cell);
    DrawSheet("skills" + suffix, skillRows, cell);
    DrawSheet("achievements" + suffix, {achievements}, cell);
  }
}

}  // namespace

namespace {

// The window's icon: a square picture, clear in its rounded corners, written out for a look.
TEST(WindowIcon, IsASquareWithClearCorners) {
  std::string svg;
  ASSERT_TRUE(engine::ReadFileBytes(fs::path(AC_TEST_ASSETS) / "Resources" / "UI" / "app_icon.svg", svg));
  engine::PixelBuffer px;
  ASSERT_TRUE(engine::RasteriseSvg(svg, {128, 128}, px));
  ASSERT_EQ(px.width, 128);
  ASSERT_EQ(px.height, 128);
  auto alpha = [&](int x, int y) { return px.rgba[size_t((y * px.width + x) * 4 + 3)]; };
  for (auto [x, y] : {std::pair{1, 1}, std::pair{126, 1}, std::pair{1, 126}, std::pair{126, 126}})
    EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
  EXPECT_EQ(alpha(64, 64), 255);
  ASSERT_TRUE(engine::SavePng(px, kSheets / "app_icon.png"));
}

}  // namespace
