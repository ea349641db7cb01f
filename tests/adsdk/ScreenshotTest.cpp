// Pictures of the ads as a player sees them, written to <build>/ad-screens/ for a look.
#include <filesystem>

#include "AdTestSupport.h"
#include "engine/Node.h"
#include "engine/platform/Window.h"
#include "engine/ui/Image.h"
#include "sdk/ads/FullscreenAdView.h"
#include "sdk/ads/NativeRenderView.h"

using namespace sdk::ads;
using adtest::AdFixture;
using adtest::GameTemplate;

namespace {

class Screens : public AdFixture {
 protected:
  Screens() : AdFixture(3) {
    renderer_ = engine::CreateOffscreenRenderer(engine_.screenSize());
    // A plain game screen beneath the ads.
    engine::Node* bg = engine_.canvas().AddChild("Background");
    bg->rect().Stretch();
    bg->AddComponent<engine::Image>()->color = engine::Color{236, 238, 243, 255};
  }
  // Draws the screen, saves it and checks that the ads put colour on it.
  void Shoot(const std::string& name, bool colourful = true) {
    engine_.RenderTo(*renderer_);
    engine::PixelBuffer px;
    ASSERT_TRUE(renderer_->ReadPixels(px));
    auto dir = std::filesystem::path(AC_BINARY_DIR) / "ad-screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::SavePng(px, dir / (name + ".png")));
    size_t coloured = 0;
    for (size_t i = 0; i + 3 < px.rgba.size(); i += 4) {
      int r = px.rgba[i], g = px.rgba[i + 1], b = px.rgba[i + 2];
      if (std::max({r, g, b}) - std::min({r, g, b}) > 40) ++coloured;
    }
    if (colourful) {
      EXPECT_GT(coloured, px.rgba.size() / 4 / 20) << name << " shows hardly any colour";
    }
  }
  std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(Screens, BannerStacks) {
  const std::pair<int, int> slots[] = {{600, 90}, {640, 100}, {600, 150}, {600, 260}, {600, 300},
                                       {690, 388}, {600, 400}, {600, 500}};
  int i = 0;
  for (auto [w, h] : slots) {
    int bh = int(1030.f / float(w) * float(h));
    net_.banner().LoadBannerAd("b" + std::to_string(i++), {{extra::kBannerAdSize, AdSize{1030, bh, false}}});
  }
  Frames(1);
  auto stack = [&](int from, int to) {
    int y = 150;
    for (int k = from; k < to; ++k) {
      auto size = *net_.banner().LoadedSize("b" + std::to_string(k));
      net_.banner().ShowBannerAd("b" + std::to_string(k), AdRect{25, y, size.width, size.height});
      y += size.height + 20;
    }
  };
  stack(0, 5);
  Frames(2);
  Shoot("banners-small");
  for (int k = 0; k < 5; ++k) net_.banner().CleanBannerAd("b" + std::to_string(k));
  stack(5, 8);
  Frames(2);
  Shoot("banners-large");
}

TEST_F(Screens, NativeOfEachKind) {
  const CreativeKind kinds[] = {CreativeKind::Image, CreativeKind::ThreeImages, CreativeKind::TextOverlay,
                                CreativeKind::Video, CreativeKind::PortraitVideo};
  std::vector<std::unique_ptr<NativeAdView>> views;
  int i = 0;
  for (CreativeKind k : kinds) {
    std::string id = std::string("n_") + CreativeKindName(k);
    net_.SetPlacementConfig(id, PlacementConfig{false, k});
    net_.native().LoadNativeAd(id, {{extra::kNativeAdSize, AdSize{1030, 515, false}}});
    (void)i;
  }
  Frames(1);
  auto show = [&](std::vector<CreativeKind> which, const std::string& name) {
    views.clear();
    Frames(1);
    int y = 150;
    for (CreativeKind k : which) {
      std::string id = std::string("n_") + CreativeKindName(k);
      views.push_back(std::make_unique<NativeAdView>(GameTemplate(25, y, 1030, 515)));
      net_.native().RenderAdToScene(id, *views.back(), {{"AdaptiveHeight", "1"}});
      y += 570;
    }
    Seconds(2);
    Shoot(name);
  };
  show({CreativeKind::Image, CreativeKind::ThreeImages, CreativeKind::TextOverlay}, "natives-pictures");
  for (CreativeKind k : {CreativeKind::Video, CreativeKind::PortraitVideo}) {
    std::string id = std::string("n_") + CreativeKindName(k);
    net_.native().LoadNativeAd(id, {{extra::kNativeAdSize, AdSize{1030, 515, false}}});
  }
  Frames(1);
  show({CreativeKind::Video, CreativeKind::PortraitVideo}, "natives-videos");
}

TEST_F(Screens, RewardedVideoInProgressAndItsEndCard) {
  net_.rewardedVideo().AddAutoLoadPlacements({"rv1", "rv2"});
  Frames(1);
  net_.rewardedVideo().ShowAutoAd("rv1");
  Seconds(6);
  Shoot(std::string("rewarded-") + CreativeKindName(net_.fullscreen()->ad().creative.kind));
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
  net_.SetPlacementConfig("pop", PlacementConfig{true, std::nullopt});
  net_.interstitial().AddAutoLoadPlacements({"full", "pop"});
  Frames(1);
  net_.interstitial().ShowAutoAd("full");
  Seconds(1);
  Shoot("interstitial-full");
  net_.AbandonFullscreen();
  Frames(2);
  net_.interstitial().ShowAutoAd("pop");
  Seconds(3.5);
  Shoot("interstitial-popup");
}

TEST_F(Screens, ConsentDialog) {
  net_.ShowConsentDialog();
  Frames(1);
  Shoot("consent", false);
}

}  // namespace
