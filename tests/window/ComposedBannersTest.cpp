// A window can draw each banner once into a picture of its own and then that picture, one draw a
// banner. On llvmpipe that picture is not the same to the last byte as the banner drawn on the
// screen: the driver interpolates a scaled texture's coordinates from where it lands, and SDL
// draws into a texture upside down against the window, so an edge falling on a pixel's centre
// may take the row on the other side. So it is off by default, and these tests hold what it
// does when on: groups composed once they hold still, kept while drawn, let go when not, and
// frames that differ from every draw carried out in a sliver of their bytes.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Sizi.h"
#include "game/core/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdSettings.h"

using namespace engine;

namespace {

std::unique_ptr<Window> OpenWindow(Vec2i size) {
  WindowOptions options;
  options.vsync = false;
  options.windowSize = size;
  auto w = Window::Open(options);
  if (!w) ADD_FAILURE() << "no window: " << (Log::Lines().empty() ? "" : Log::Lines().back().text);
  return w;
}

// Bytes that differ, and the largest difference of one.
struct Difference {
  size_t bytes = 0;
  int most = 0;
};
Difference Compare(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.width != b.width || a.height != b.height) return {size_t(-1), 255};
  Difference d;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    const int by = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    d.bytes += by != 0;
    d.most = std::max(d.most, by);
  }
  return d;
}

// Groups of draws as a banner makes them: an opaque background, a picture scaled to it, a
// translucent label, a turned badge and a clipped text, some groups overlapping others, some
// not on whole pixels, one whose first draw is not opaque.
struct Groups {
  std::shared_ptr<Sprite> card, glyph;
  Groups() {
    PixelBuffer c{64, 40, std::vector<uint8_t>(64 * 40 * 4, 255)};
    for (size_t i = 0; i < c.rgba.size(); i += 4) c.rgba[i] = uint8_t(i * 7), c.rgba[i + 1] = uint8_t(i / 13);
    PixelBuffer g{16, 16, std::vector<uint8_t>(16 * 16 * 4, 180)};
    for (size_t i = 0; i < g.rgba.size(); i += 4) g.rgba[i + 3] = uint8_t(i * 3);
    card = Sprite::FromPixels("card", c);
    glyph = Sprite::FromPixels("glyph", g);
  }
  // `shift` moves every group by whole logical pixels; `change` alters group 3's label colour.
  void Draw(SdlRenderer& r, float shift, bool change) {
    auto cardTex = card->TextureFor(r, {64, 40});
    auto glyphTex = glyph->TextureFor(r, {16, 16});
    r.FillRect({0, 0, 1080, 1920}, Color{240, 240, 250, 255});
    for (int i = 0; i < 12; ++i) {
      const float x = 20 + float(i % 3) * 22 + (i == 7 ? 0.5f : 0.f) + shift;  // group 7 off whole pixels
      const float y = 60 + float(i) * 131 + (i == 9 ? 1.f : 0.f) + shift;     // 9 on an odd pixel
      r.BeginGroup(uint64_t(100 + i));
      r.PushClip({x, y, 1000, 190});
      if (i == 5)
        r.FillRect({x, y, 1000, 190}, Color{255, 255, 255, 200});  // not opaque: drawn as it is
      else
        r.FillRect({x, y, 1000, 190}, Color{255, 255, 255, 255});
      r.DrawTexture(*cardTex, {0, 0, 64, 40}, {x, y, 613.3f, 190}, Color::White());
      r.DrawTexture(*glyphTex, {0, 0, 16, 16}, {x + 640.25f, y + 30.5f, 301.7f, 48.1f},
                    Color{uint8_t(change && i == 3 ? 20 : 200), 40, 90, 230});
      r.DrawTexture(*glyphTex, {0, 0, 16, 16}, {x + 700, y + 100, 60, 60}, Color::White(), 12.f);
      r.PushClip({x + 630, y + 120, 300, 40});
      r.DrawTexture(*cardTex, {3, 2, 30, 20}, {x + 620, y + 110, 330, 70}, Color{255, 255, 255, 160});
      r.PopClip();
      r.PopClip();
      // Outside the group's background (a badge hanging over its edge): drawn after the picture.
      r.FillRect({x + 980, y - 10, 40, 40}, Color{200, 30, 30, 255});
      r.EndGroup();
    }
  }
};

}  // namespace

TEST(Window, GroupsComposedIntoOnePictureGiveTheSameFrame) {
  for (Vec2i size : {Vec2i{540, 960}, Vec2i{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    auto window = OpenWindow(size);
    if (!window) return;
    auto* r = dynamic_cast<SdlRenderer*>(&window->renderer());
    ASSERT_NE(r, nullptr);
    if (r->isSoftware()) GTEST_SKIP() << "no GL in this display";
    Groups groups;
    {  // Off unless asked for: a window's frames are as every draw makes them.
      r->BeginFrame(Color{20, 20, 40, 255});
      groups.Draw(*r, 0, false);
      r->EndFrame();
      r->BeginFrame(Color{20, 20, 40, 255});
      groups.Draw(*r, 0, false);
      r->EndFrame();
      EXPECT_EQ(r->composedDraws(), 0);
      EXPECT_EQ(r->compositesKept(), 0u);
    }
    auto frame = [&](bool compose, float shift, bool change) {
      r->SetComposition(compose);
      r->BeginFrame(Color{20, 20, 40, 255});
      groups.Draw(*r, shift, change);
      PixelBuffer px;
      EXPECT_TRUE(r->ReadPixels(px));
      r->EndFrame();
      return px;
    };
    struct Step {
      const char* what;
      float shift;
      bool change;
      bool composedSome;
    };
    // New groups are drawn as they are, composed once they hold still, moved ones keep their
    // pictures, a changed one is drawn as it is again.
    const Step steps[] = {{"new", 0, false, false},   {"held still", 0, false, true},
                          {"again", 0, false, true},  {"moved by whole pixels", 2, false, true},
                          {"one changed", 2, true, true}, {"changed back", 2, false, true}};
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      PixelBuffer every = frame(false, step.shift, step.change);
      PixelBuffer composed = frame(true, step.shift, step.change);
      EXPECT_EQ(r->composedDraws() > 0, step.composedSome);
      const Difference d = Compare(every, composed);
      EXPECT_LT(double(d.bytes), 0.002 * double(every.rgba.size())) << "bytes that differ";
    }
    // Groups 5 (a translucent background) and 7 (off whole pixels) are never composed.
    EXPECT_GT(r->composedDraws(), 4);
    EXPECT_LE(r->composedDraws(), 10);
    EXPECT_EQ(r->composedBuilt(), 0) << "held still: composed before";
    EXPECT_GT(r->compositeBytes(), 0u);
    // Groups not drawn any more let their pictures go.
    r->BeginFrame(Color{20, 20, 40, 255});
    r->EndFrame();
    r->BeginFrame(Color{20, 20, 40, 255});
    r->EndFrame();
    EXPECT_EQ(r->compositesKept(), 0u);
    EXPECT_EQ(r->compositeBytes(), 0u);
    r->SetComposition(false);
  }
}

// The game's own banners, every size of them, forty on screen: the frame with each banner
// composed is the one with every draw carried out.
TEST(Window, BannersComposedGiveTheSameFrame) {
  for (Vec2i size : {Vec2i{540, 960}, Vec2i{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    auto window = OpenWindow(size);
    if (!window) return;
    auto* r = dynamic_cast<SdlRenderer*>(&window->renderer());
    ASSERT_NE(r, nullptr);
    if (r->isSoftware()) GTEST_SKIP() << "no GL in this display";
    Log::SetConsole(false);
    Resources::ApplySettings();
    Engine engine{EngineOptions{}};
    engine.SetRenderer(r);
    engine.scene().AddChild("TimerManager")->AddComponent<game::TimerManager>();
    engine.scene().AddChild("GameDataManager")->AddComponent<game::GameDataManager>();
    auto* ads = engine.scene().AddChild("AdsManager")->AddComponent<game::AdsManager>();
    engine.Step();
    ads->Init();
    auto& net = sdk::ads::AdNetwork::Get();
    sdk::ads::AdSettings s = net.settings();
    s.latencyMin = s.latencyMax = 0;
    s.fillRate = 1;
    s.bannerRefresh = 0;
    net.SetSettings(s);
    net.SetLogDebug(false);
    ads->Load();
    for (int i = 0; i < 600 && !net.AllSettled(); ++i) engine.Step();
    auto* table = game::GameDataManager::ins->广告位类型Data.get();
    int y = game::Sizi::top, shown = 0;
    for (const auto& [sub, row] : table->GetTypeList(3))
      for (const std::string& id : table->Get广告位类型List(row)) {
        if (shown++ >= 40) break;
        const int h = game::Sizi::BannerHeight(*row);
        if (y + h > 1920 - game::Sizi::bottom) y = game::Sizi::top;
        ads->Show(game::AdsType::Banner, id, game::SiziData{game::Sizi::left, y, game::Sizi::AdWidth(), h});
        y += h + game::Sizi::distance;
      }
    for (int i = 0; i < 30; ++i) {
      engine.Step();
      Sprite::WaitForRasters();
    }
    auto frame = [&](bool compose) {
      r->SetComposition(compose);
      r->BeginFrame(Color{0, 0, 0, 255});
      engine.ui().Draw(*r, engine.canvas(), engine.overlay());
      PixelBuffer px;
      EXPECT_TRUE(r->ReadPixels(px));
      r->EndFrame();
      return px;
    };
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      PixelBuffer every = frame(false);
      frame(true);  // seen: composed in the next frame if it holds still
      PixelBuffer composed = frame(true);
      // At 540x960 a banner on an odd logical pixel is not on a whole output pixel: drawn as it is.
      if (size.x == 1080) {
        EXPECT_GT(r->composedDraws(), 0);
      }
      const Difference d = Compare(every, composed);
      EXPECT_LT(double(d.bytes), 0.002 * double(every.rgba.size())) << "bytes that differ";
    }
    r->SetComposition(false);
    engine.SetRenderer(nullptr);
  }
}
