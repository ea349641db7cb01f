// Natives: layout inside the frame, adapted height, video events, cleaning.
#include "AdTestSupport.h"
#include "engine/Node.h"
#include "sdk/ads/NativeRenderView.h"

using namespace sdk::ads;
using adtest::AdFixture;
using adtest::Call;
using adtest::GameTemplate;

namespace {

bool Inside(const engine::Rect& r, const engine::Rect& f) {
  return r.x >= f.x - 0.01f && r.y >= f.y - 0.01f && r.right() <= f.right() + 0.01f && r.bottom() <= f.bottom() + 0.01f;
}

TEST(NativeLayoutTest, TemplateElementsKeepTheirPlacesAndTheHeightFollowsTheContent) {
  NativeLayout l = ComputeNativeLayout(GameTemplate(25, 300, 1030, 686), {{"AdaptiveHeight", "1"}}, {1080, 1920});
  EXPECT_EQ(l.frame, (engine::Rect{25, 300, 1030, 550})) << "the call to action ends at 400 + 150";
  EXPECT_EQ(l.adLogo, (engine::Rect{25, 300, 90, 60}));
  EXPECT_EQ(l.appIcon, (engine::Rect{25, 400, 180, 150}));
  EXPECT_EQ(l.ctaButton, (engine::Rect{25, 700, 900, 150}));
  EXPECT_EQ(l.desc, (engine::Rect{205, 550, 700, 140}));
  EXPECT_EQ(l.mainImage, (engine::Rect{205, 320, 700, 290}));
  EXPECT_EQ(l.title, (engine::Rect{25, 600, 180, 150}));
  EXPECT_EQ(l.dislikeButton, (engine::Rect{850, 300, 75, 75}));
}

TEST(NativeLayoutTest, EveryElementStaysInsideTheFrame) {
  struct Case {
    engine::Vec2i screen;
    NativeConfig config;
    RenderOptions options;
  };
  const Case cases[] = {
      {{1080, 1920}, GameTemplate(25, 150, 1030, 515), {{"AdaptiveHeight", "1"}}},
      {{720, 1280}, GameTemplate(16, 150, 688, 344), {{"AdaptiveHeight", "1"}}},
      {{720, 1280}, GameTemplate(16, 150, 688, 300), {}},
      {{1080, 1920}, GameTemplate(25, 150, 1030, 1716), {{"AdaptiveHeight", "1"}}},
      {{1080, 2340}, GameTemplate(0, 585, 1080, 1170), {{"Position", "Bottom"}}},
  };
  for (const Case& c : cases) {
    NativeLayout l = ComputeNativeLayout(c.config, c.options, c.screen);
    for (const engine::Rect* r : {&l.adLogo, &l.appIcon, &l.ctaButton, &l.desc, &l.mainImage, &l.title,
                                  &l.dislikeButton})
      EXPECT_TRUE(Inside(*r, l.frame)) << r->x << "," << r->y << " " << r->w << "x" << r->h << " frame " << l.frame.w
                                       << "x" << l.frame.h;
  }
}

TEST(NativeLayoutTest, PositionOptionsPlaceTheFrameAtAnEdge) {
  NativeLayout top = ComputeNativeLayout(GameTemplate(25, 700, 1030, 515), {{"Position", "Top"}}, {1080, 1920});
  EXPECT_EQ(top.frame.y, 0);
  EXPECT_EQ(top.frame.w, 1080);
  NativeLayout bottom = ComputeNativeLayout(GameTemplate(25, 700, 1030, 515), {{"Position", "Bottom"}}, {1080, 1920});
  EXPECT_EQ(bottom.frame.bottom(), 1920);
}

TEST(NativeLayoutTest, DensityUnitsAndColours) {
  NativeConfig c = GameTemplate(0, 0, 360, 200);
  c.parentProperty.usesPixel = false;
  NativeLayout l = ComputeNativeLayout(c, {}, {1080, 1920});
  EXPECT_EQ(l.frame.w, 1080);
  EXPECT_EQ(ParseArgb("#ff21bcab", {}), (engine::Color{0x21, 0xbc, 0xab, 0xff}));
  EXPECT_EQ(ParseArgb("#00000000", {}).a, 0);
  EXPECT_EQ(ParseArgb("#777777", {}), (engine::Color{0x77, 0x77, 0x77, 255}));
  EXPECT_EQ(ParseArgb("red", engine::Color::White()), engine::Color::White());
}

class Native : public AdFixture {
 protected:
  void Load(const std::string& id, int w, int h) {
    net_.native().LoadNativeAd(id, {{extra::kNativeAdSize, AdSize{w, h, false}}});
  }
  NativeAd& N() { return net_.native(); }
};

TEST_F(Native, RendersIntoTheFrameAndReportsTheImpression) {
  Load("n1", 1030, 686);
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdLoaded", "n1"), 1);
  EXPECT_TRUE(N().HasAdReady("n1"));
  NativeAdView view(GameTemplate(25, 300, 1030, 686));
  {
    Call c;
    N().RenderAdToScene("n1", view, {{"AdaptiveHeight", "1"}});
  }
  ASSERT_TRUE(view.rendered());
  EXPECT_FALSE(N().HasAdReady("n1"));
  engine::Rect r = view.node()->WorldRect();
  EXPECT_NEAR(r.x, 25, 0.5);
  EXPECT_NEAR(r.y, 300, 0.5);
  EXPECT_NEAR(r.w, 1030, 0.5);
  EXPECT_NEAR(r.h, 550, 0.5);
  EXPECT_NE(view.node()->FindDeep("AdClose_n1"), nullptr);
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdImpressed", "n1"), 1);
  EXPECT_EQ(rec_.reentrant, 0);
}

TEST_F(Native, CleanedViewFreesEverythingItHeld) {
  size_t before = engine_.overlay().FindDeep("AdViews") ? engine_.overlay().FindDeep("AdViews")->childCount() : 0;
  Load("n1", 1030, 515);
  Frames(1);
  auto view = std::make_unique<NativeAdView>(GameTemplate(25, 150, 1030, 515));
  N().RenderAdToScene("n1", *view, {{"AdaptiveHeight", "1"}});
  ASSERT_TRUE(view->rendered());
  N().CleanAdView("n1", *view);
  EXPECT_FALSE(view->rendered());
  EXPECT_FALSE(N().IsShowing("n1"));
  Frames(1);
  EXPECT_EQ(engine_.overlay().FindDeep("AdView_n1"), nullptr);
  EXPECT_EQ(engine_.overlay().FindDeep("AdViews")->childCount(), before);
  EXPECT_EQ(engine::Graveyard::Size(), 0u);
  // A view dropped without cleaning frees its nodes too.
  Load("n1", 1030, 515);
  Frames(1);
  N().RenderAdToScene("n1", *view, {});
  ASSERT_TRUE(N().IsShowing("n1"));
  view.reset();
  Frames(1);
  EXPECT_FALSE(N().IsShowing("n1"));
  EXPECT_EQ(engine_.overlay().FindDeep("AdView_n1"), nullptr);
}

TEST_F(Native, RenderBeforeTheLoadShowsOnceLoadedUnlessCleaned) {
  NativeAdView a(GameTemplate(25, 150, 1030, 515));
  Load("n1", 1030, 515);
  N().RenderAdToScene("n1", a, {});
  EXPECT_FALSE(a.rendered());
  Frames(1);
  EXPECT_TRUE(a.rendered());
  NativeAdView b(GameTemplate(25, 700, 1030, 515));
  Load("n2", 1030, 515);
  N().RenderAdToScene("n2", b, {});
  N().CleanAdView("n2", b);
  Frames(1);
  EXPECT_FALSE(b.rendered());
  EXPECT_TRUE(N().HasAdReady("n2"));
}

TEST_F(Native, VideoCreativesPlayAndReportStartQuartersAndEnd) {
  net_.SetPlacementConfig("nv", PlacementConfig{false, CreativeKind::Video});
  Load("nv", 1030, 515);
  Frames(1);
  NativeAdView view(GameTemplate(25, 150, 1030, 515));
  N().RenderAdToScene("nv", view, {{"AdaptiveHeight", "1"}});
  Seconds(net_.settings().nativeVideoLength + 0.1);
  Seconds(30);  // then it loops without more events
  std::vector<std::string> video;
  for (auto& n : rec_.Names("nv"))
    if (n.find("Video") != std::string::npos) video.push_back(n);
  EXPECT_EQ(video, (std::vector<std::string>{"onAdVideoStart", "onAdVideoProgress", "onAdVideoProgress",
                                             "onAdVideoProgress", "onAdVideoEnd"}));
}

TEST_F(Native, PortraitSizesGetPortraitVideos) {
  Load("feed", 1030, 1716);
  Frames(1);
  NativeAdView view(GameTemplate(25, 150, 1030, 1716));
  N().RenderAdToScene("feed", view, {});
  EXPECT_EQ(N().ViewOf("feed")->ad().creative.kind, CreativeKind::PortraitVideo);
}

TEST_F(Native, CloseButtonReportsOncePerRender) {
  Load("n1", 1030, 515);
  Frames(1);
  NativeAdView view(GameTemplate(25, 150, 1030, 515));
  N().RenderAdToScene("n1", view, {});
  N().ViewOf("n1")->TapClose();
  N().ViewOf("n1")->TapClose();
  N().ViewOf("n1")->TapAd();
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdCloseButtonClicked", "n1"), 1);
  EXPECT_EQ(rec_.Count("onAdClicked", "n1"), 1);
  EXPECT_TRUE(view.rendered()) << "the caller cleans it";
}

}  // namespace
