// Pictures of the ads as a player sees them, written to <build>/ad-screens/ for a look.
#include <filesystem>

#include "AdTestSupport.h"
#include "engine/Node.h"
#include "engine/platform/Window.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/FullscreenAdView.h"
#include "sdk/ads/NativeRenderView.h"

using namespace sdk::ads;
using adtest::AdFixture;
using adtest::GameTemplate;

namespace {

// Draws the fixture's engine into an offscreen renderer. A test brings the ads to the state it
// wants by running frames, then calls Shoot, which saves the picture and checks it roughly; the
// pictures are not compared with stored ones.
class Screens : public AdFixture {
 protected:
  explicit Screens(engine::Vec2i screen = {1080, 1920}) : AdFixture(3, screen) {
    renderer_ = engine::CreateOffscreenRenderer(engine_.screenSize());
    // A plain game screen beneath the ads.
    engine::Node* bg = engine_.canvas().AddChild("Background");
    bg->rect().Stretch();
    // The channels differ by at most 7, far below the 40 that Shoot counts as colour, so the
    // background adds nothing to the count.
    bg->AddComponent<engine::Image>()->color = engine::Color{236, 238, 243, 255};
  }
  // Draws the screen, saves it and checks that the ads put colour on it.
  void Shoot(const std::string& name, bool colourful = true) {
    engine_.RenderTo(*renderer_);
    engine::PixelBuffer px;
    // A fatal failure here leaves only Shoot; the calling test goes on.
    ASSERT_TRUE(renderer_->ReadPixels(px));
    auto dir = std::filesystem::path(AC_BINARY_DIR) / "ad-screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::SavePng(px, dir / (name + ".png")));
    size_t coloured = 0;
    for (size_t i = 0; i + 3 < px.rgba.size(); i += 4) {
      int r = px.rgba[i], g = px.rgba[i + 1], b = px.rgba[i + 2];
      // The gap between the strongest and weakest channel tells colour from grey: any grey gives
      // 0, while 33, 188, 171 gives 155.
      if (std::max({r, g, b}) - std::min({r, g, b}) > 40) ++coloured;
    }
    if (colourful) {
      // Four bytes make a pixel, and a twentieth of the pixels must be coloured: 103,680 of the
      // 2,073,600 on a 1080x1920 screen.
      EXPECT_GT(coloured, px.rgba.size() / 4 / 20) << name << " shows hardly any colour";
    }
  }
  std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(Screens, BannerStacks) {
  const std::pair<int, int> slots[] = {{600, 90},  {640, 100}, {600, 150}, {600, 260},
                                       {600, 300}, {690, 388}, {600, 400}, {600, 500}};
  int i = 0;
  for (auto [w, h] : slots) {
    // Scales the slot's proportions to a width of 1030: 600x90 becomes 154.5, cut to 154.
    int bh = int(1030.f / float(w) * float(h));
    net_.banner().LoadBannerAd("b" + std::to_string(i++), {{extra::kBannerAdSize, AdSize{1030, bh, false}}});
  }
  Frames(1);
  auto stack = [&](int from, int to) {
    int y = 150;
    for (int k = from; k < to; ++k) {
      // The size is dereferenced unchecked, so the banner has to be loaded by now; the frame run
      // above sees to that.
      auto size = *net_.banner().LoadedSize("b" + std::to_string(k));
      net_.banner().ShowBannerAd("b" + std::to_string(k), AdRect{25, y, size.width, size.height});
      y += size.height + 20;
    }
  };
  stack(0, 5);
  Frames(2);
  Shoot("banners-small");
  // The second stack starts at the same height as the first, so the first is cleaned away before
  // it is shown.
  for (int k = 0; k < 5; ++k) net_.banner().CleanBannerAd("b" + std::to_string(k));
  stack(5, 8);
  Frames(2);
  Shoot("banners-large");
}

// Each native layout as the native list stacks it (from 150 px down, 20 px apart, 250 px kept
// free at the bottom) and the portrait layout in the feed's frame, on both common screens. Every
// text of every ad fits its box.
// The parameter is the screen's width; the screen is 16:9.
engine::Vec2i ScreenOf(int width) { return {width, width * 16 / 9}; }

class NativeScreens : public Screens, public ::testing::WithParamInterface<int> {
 protected:
  // GetParam is static and is set before the fixture is built, so it can be used while the base is
  // still being constructed. A width of 720 gives 720 * 16 / 9 = 1280.
  NativeScreens() : Screens(ScreenOf(GetParam())) {}
  std::string Size() const {
    return std::to_string(GetParam()) + "x" + std::to_string(ScreenOf(GetParam()).y);
  }
  void ExpectTextsFit(engine::Node& ad, const std::string& what) {
    std::vector<engine::Text*> texts;
    ad.GetComponentsInChildren<engine::Text>(texts);
    for (engine::Text* t : texts) {
      engine::Vec2 box = t->node()->Size();
      // Measured in the text's own style and wrapped at the box's width, so text that is too long
      // shows up as extra height. One unit is allowed for rounding.
      engine::Vec2 m = engine::TextEngine::Get().Measure(t->text, t->Style(), box.x);
      EXPECT_LE(m.y, box.y + 1) << what << ": \"" << t->text << "\" runs out of " << t->node()->name();
    }
  }
};

const char* Slug(NativeStyle s) {
  // The result goes into placement ids and file names, so it has to differ for each style; two
  // styles with the same slug would overwrite each other's pictures.
  switch (s) {
    case NativeStyle::TextLeftImageRight:
      return "text-left";
    case NativeStyle::ImageLeftTextRight:
      return "image-left";
    case NativeStyle::ThreeImages:
      return "three-images";
    case NativeStyle::TextAboveImage:
      return "text-above";
    case NativeStyle::ImageAboveText:
      return "image-above";
    case NativeStyle::TextOverlay:
      return "text-overlay";
    case NativeStyle::Standard:
      return "standard";
    case NativeStyle::Portrait:
      return "portrait";
  }
  return "";
}

// The creatives the game's console gives each layout.
std::optional<CreativeKind> ConsoleKind(NativeStyle s) {
  switch (s) {
    case NativeStyle::TextLeftImageRight:
    case NativeStyle::ImageLeftTextRight:
      return CreativeKind::Image;
    case NativeStyle::ThreeImages:
      return CreativeKind::ThreeImages;
    case NativeStyle::TextAboveImage:
    case NativeStyle::ImageAboveText:
    case NativeStyle::TextOverlay:
      return CreativeKind::Video;
    case NativeStyle::Portrait:
      return CreativeKind::PortraitVideo;
    case NativeStyle::Standard:
      return std::nullopt;
  }
  return std::nullopt;
}

TEST_P(NativeScreens, EachLayoutInAListAndThePortraitInTheFeed) {
  const engine::Vec2i S = ScreenOf(GetParam());
  // The content is 1030 wide on the wide screen and 688 on the other. Any width but 1080 gets the
  // narrow screen's margin.
  const int margin = S.x == 1080 ? 25 : 16, W = S.x - 2 * margin;
  std::vector<std::unique_ptr<NativeAdView>> views;
  auto show = [&](const std::string& id, engine::Rect frame) {
    views.push_back(
        std::make_unique<NativeAdView>(GameTemplate(int(frame.x), int(frame.y), int(frame.w), int(frame.h))));
    net_.native().RenderAdToScene(id, *views.back(), {{"AdaptiveHeight", "1"}});
  };
  for (NativeStyle style : kNativeStyles) {
    const int h = int(float(W) / NaturalRatio(style));
    std::vector<std::string> ids;
    // Counts how many fit above the free strip, and takes at least one even if it does not fit. On
    // a 1920 high screen the limit is 1670: at a height of 515 the first ends at 665 and the
    // second at 1200, while a third would end at 1735, so two are loaded.
    for (int y = 150; ids.empty() || y + h <= S.y - 250; y += h + 20) {
      std::string id = std::string("n_") + Slug(style) + "_" + std::to_string(ids.size());
      // Set before the load, so that the request is made with this style and kind of creative.
      net_.SetPlacementConfig(id, PlacementConfig{false, ConsoleKind(style), style});
      net_.native().LoadNativeAd(id, {{extra::kNativeAdSize, AdSize{W, h, false}}});
      ids.push_back(id);
    }
    Frames(1);
    // Dropping the views of the previous layout frees their nodes, so they do not show beneath the
    // next one.
    views.clear();
    for (size_t i = 0; i < ids.size(); ++i)
      show(ids[i], {float(margin), 150.f + float(i) * float(h + 20), float(W), float(h)});
    Seconds(3);
    std::string name = std::string("native-") + Slug(style) + "-" + Size();
    for (auto& v : views) {
      // Fatal, because the view's node is dereferenced next.
      ASSERT_TRUE(v->rendered()) << name;
      ExpectTextsFit(*v->node(), name);
    }
    Shoot(name);
  }
  // The feed: one portrait native in the frame the feed gives it.
  engine::Rect feed = S.x == 1080 ? engine::Rect{25, 150, 1030, 1716} : engine::Rect{16, 100, 688, 1144};
  net_.SetPlacementConfig("feed", PlacementConfig{false, CreativeKind::PortraitVideo, NativeStyle::Portrait});
  net_.native().LoadNativeAd("feed", {{extra::kNativeAdSize, AdSize{int(feed.w), int(feed.h), false}}});
  Frames(1);
  views.clear();
  show("feed", feed);
  Seconds(5);
  ExpectTextsFit(*views.back()->node(), "feed");
  Shoot("native-feed-" + Size());
}

// A third width would need its own margin and feed frame in the test above, which tells only 1080
// from the rest.
INSTANTIATE_TEST_SUITE_P(Widths, NativeScreens, ::testing::Values(1080, 720));

TEST_F(Screens, RewardedVideoInProgressAndItsEndCard) {
  net_.rewardedVideo().AddAutoLoadPlacements({"rv1", "rv2"});
  Frames(1);
  net_.rewardedVideo().ShowAutoAd("rv1");
  Seconds(6);
  // The name includes the kind of creative served, so a change in what is picked writes a
  // different file.
  Shoot(std::string("rewarded-") + CreativeKindName(net_.fullscreen()->ad().creative.kind));
  // Closing before the end brings up a question instead of ending the ad. Resume then lets the
  // video go on, and ten more seconds take it to its end card, where the same tap closes it.
  net_.fullscreen()->TapClose();
  Frames(1);
  Shoot("rewarded-confirm");
  net_.fullscreen()->Resume();
  Seconds(10);
  Shoot("rewarded-endcard");
  net_.fullscreen()->TapClose();
  Frames(2);
  net_.rewardedVideo().ShowAutoAd("rv2");
  Seconds(4);
  net_.fullscreen()->TapAd();
  Frames(1);
  Shoot(std::string("rewarded-") + CreativeKindName(net_.fullscreen()->ad().creative.kind) + "-click");
}

TEST_F(Screens, Interstitials) {
  net_.SetPlacementConfig("pop", PlacementConfig{true, std::nullopt, std::nullopt});
  net_.interstitial().AddAutoLoadPlacements({"full", "pop"});
  Frames(1);
  net_.interstitial().ShowAutoAd("full");
  Seconds(1);
  Shoot("interstitial-full");
  // The first ad is removed, and two frames run, before the popup is asked for, as both are shown
  // full screen through the same network.
  net_.AbandonFullscreen();
  Frames(2);
  net_.interstitial().ShowAutoAd("pop");
  Seconds(3.5);
  Shoot("interstitial-popup");
}

TEST_F(Screens, ConsentDialog) {
  net_.ShowConsentDialog();
  Frames(1);
  // The colour check is off, so this picture is only saved.
  Shoot("consent", false);
}

}  // namespace
