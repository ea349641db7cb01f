// Natives: the layouts inside their frames, video controls and events, cleaning.
#include <cmath>

#include "AdTestSupport.h"
#include "engine/Node.h"
#include "engine/text/TextEngine.h"
#include "sdk/ads/AdViewUtil.h"
#include "sdk/ads/NativeRenderView.h"

using namespace sdk::ads;
using adtest::AdFixture;
using adtest::Call;
using adtest::GameTemplate;

namespace {

bool Inside(const engine::Rect& r, const engine::Rect& f) {
  return r.x >= f.x - 0.01f && r.y >= f.y - 0.01f && r.right() <= f.right() + 0.01f &&
         r.bottom() <= f.bottom() + 0.01f;
}
bool Empty(const engine::Rect& r) { return r.w <= 0 || r.h <= 0; }
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  engine::Rect i = a.Intersect(b);
  return i.w > 0.01f && i.h > 0.01f;
}

// A headline fitted into a box of two lines. One that would leave one or two ideographs alone on
// the last line is set a step or so smaller; other headlines keep the largest size that fits.
TEST(HeadlineFitTest, NoLoneIdeographsOnTheLastLine) {
  engine::TextEngine& te = engine::TextEngine::Get();
  engine::TextStyle style;
  style.bold = true;
  style.wrap = true;
  style.richText = false;
  style.fontSize = 40;
  auto lines = [&](std::string_view text, int size, float width) {
    engine::TextStyle s = style;
    s.fontSize = size;
    return int(std::lround(te.Measure(text, s, width).y / te.Measure("一", s, 1e9f).y));
  };
  struct Case {
    const char* text;
    const char* firstLine;  // the box holds just this in one line at size 40
    bool shrinks;
  };
  const Case cases[] = {
      {"主公 天下等你来取", "主公 天下等你来", true},  // one ideograph alone
      {"天下等你来取主公天下等你来取主公好玩", "天下等你来取主公天下等你来取主公", true},  // two
      // Two alone on a short line would take a far smaller size to mend: the size stays.
      {"一刀满级爆率翻倍好", "一刀满级爆率翻", false},
      {"一刀满级 爆率翻倍好玩极了", "一刀满级 爆率翻", false},  // a full second line
      {"主公 天下等你来 go", "主公 天下等你来", false},         // a Latin word is no ideograph
      {"主公 天下", "主公 天下等你来", false},                  // one line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The narrowest box the wrapped first line still takes in one line.
    float width = te.Measure(c.firstLine, style, 1e9f).x;
    while (lines(c.firstLine, 40, width) > 1) width += 1;
    const engine::Vec2 box{width, 2.2f * te.Measure("一", style, 1e9f).y};
    const int size = sdk::ads::FitFontSize(c.text, 40, 14, box, true);
    if (!c.shrinks) {
      EXPECT_EQ(size, 40);
      continue;
    }
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 32) << "a few steps at most";
    const std::string text = c.text;
    const int n = lines(text, size, width);
    EXPECT_TRUE(n == 1 || lines(text.substr(0, text.size() - 6), size, width) == n)
        << "lone tail at " << size;
  }
}

// The fitted size is found by halving the range of sizes, not by trying each: it is the largest
// size in steps of two from the size asked that fits the box (as trying each from the top finds),
// at most a few steps smaller for a lone tail, and the smallest allowed when none fits.
TEST(HeadlineFitTest, TheLargestSizeThatFitsTheBox) {
  engine::TextEngine& te = engine::TextEngine::Get();
  engine::TextStyle style;
  style.wrap = true;
  style.richText = false;
  auto fits = [&](const std::string& text, int size, engine::Vec2 box, bool bold) {
    engine::TextStyle s = style;
    s.fontSize = size;
    s.bold = bold;
    const engine::Vec2 m = te.Measure(text, s, box.x);
    return m.y <= box.y && m.x <= box.x + 0.5f;
  };
  struct Case {
    std::string text;
    int fontSize, minSize;
    engine::Vec2 box;
    bool bold;
  };
  const Case cases[] = {
      {"Play now and win", 64, 20, {300, 80}, false},  {"Play now and win", 64, 20, {900, 200}, true},
      {"一刀满级爆率翻倍好玩极了", 48, 14, {400, 120}, true}, {"一刀满级爆率翻倍好玩极了", 48, 14, {120, 30}, false},
      {"主公 天下等你来取", 40, 14, {260, 100}, true},        {"x", 36, 14, {2, 2}, false},
      {"广告", 15, 14, {200, 200}, false},                    {"广告", 14, 14, {200, 200}, false},
      {"免费领取 VIP 礼包，限时三天", 61, 18, {520, 150}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.fontSize) + " in " + std::to_string(c.box.x) + "x" +
                 std::to_string(c.box.y));
    int largest = 0;
    for (int size = c.fontSize; size > c.minSize && largest == 0; size -= 2)
      if (fits(c.text, size, c.box, c.bold)) largest = size;
    const int got = FitFontSize(c.text, c.fontSize, c.minSize, c.box, c.bold);
    if (largest == 0) {
      EXPECT_EQ(got, c.minSize);
      continue;
    }
    EXPECT_TRUE(fits(c.text, got, c.box, c.bold));
    EXPECT_LE(got, largest);
    EXPECT_GE(got, largest - 8);
    EXPECT_EQ((c.fontSize - got) % 2, 0) << "a size of the steps tried";
  }
}

// Fitted sizes are kept by their question: asked again, the answer is the one measured, without
// measuring; another box or size is a question of its own; the answers kept are bounded; and
// they are forgotten once the text engine's measurements may have changed.
TEST(HeadlineFitTest, AnswersAreKeptPerTextAndBoxBoundedAndForgottenWithTheFont) {
  engine::TextEngine& te = engine::TextEngine::Get();
  te.ClearCache();
  const std::string text = "一刀满级爆率翻倍好玩极了";
  const int first = FitFontSize(text, 48, 14, {400, 120}, true);
  FitCacheCounts c = FitFontSizeCounts();
  EXPECT_EQ(FitFontSize(text, 48, 14, {400, 120}, true), first);
  EXPECT_EQ(FitFontSizeCounts().hits, c.hits + 1);
  EXPECT_EQ(FitFontSizeCounts().misses, c.misses);
  const size_t measured = te.counts().widthsMeasured;
  struct Other {
    int fontSize;
    engine::Vec2 box;
    bool bold;
  } others[] = {{48, {120, 30}, true}, {40, {400, 120}, true}, {48, {400, 120}, false}, {48, {400, 60}, true}};
  for (const Other& o : others) {
    c = FitFontSizeCounts();
    FitFontSize(text, o.fontSize, 14, o.box, o.bold);
    EXPECT_EQ(FitFontSizeCounts().misses, c.misses + 1) << o.fontSize << " " << o.box.x << "x" << o.box.y;
  }
  EXPECT_GT(te.counts().widthsMeasured, measured);
  // Many more questions than are kept: the answers kept stay within their bound, and the
  // answers still kept are right.
  for (int i = 0; i < int(kFitsKept) * 2; ++i) FitFontSize("广告", 30, 14, {float(100 + i), 40});
  EXPECT_LE(FitFontSizeCounts().kept, kFitsKept);
  c = FitFontSizeCounts();
  const int kept = FitFontSize("广告", 30, 14, {float(100 + 2 * kFitsKept - 1), 40});
  EXPECT_EQ(FitFontSizeCounts().hits, c.hits + 1);
  te.ClearCache();
  c = FitFontSizeCounts();
  EXPECT_EQ(FitFontSize("广告", 30, 14, {float(100 + 2 * kFitsKept - 1), 40}), kept);
  EXPECT_EQ(FitFontSizeCounts().misses, c.misses + 1) << "forgotten with the engine's caches";
  EXPECT_EQ(FitFontSize(text, 48, 14, {400, 120}, true), first);
}

TEST(NativeLayoutTest, TheFrameIsFilledAtTheHeightAskedOrTakesTheLayoutsProportions) {
  for (NativeStyle style : kNativeStyles) {
    NativeLayout l =
        ComputeNativeLayout(GameTemplate(25, 300, 1030, 686), {{"AdaptiveHeight", "1"}}, {1080, 1920}, style);
    EXPECT_EQ(l.frame, (engine::Rect{25, 300, 1030, 686})) << NativeStyleName(style);
    NativeLayout free =
        ComputeNativeLayout(GameTemplate(25, 300, 1030, 0), {{"AdaptiveHeight", "1"}}, {1080, 1920}, style);
    EXPECT_NEAR(free.frame.h, 1030 / NaturalRatio(style), 1) << NativeStyleName(style);
  }
}

// Every layout of the ad-slot table at its loading size on both common widths, a video and a
// still creative, and the feed's portrait frame: every part inside the frame, no two parts on
// top of each other except the badges and buttons that lie on the picture (and, in the layouts
// that write over their picture, the words).
TEST(NativeLayoutTest, EveryLayoutKeepsItsPartsInsideTheFrameAndApart) {
  struct Case {
    NativeStyle style;
    engine::Vec2i screen;
    engine::Rect frame;
  };
  std::vector<Case> cases;
  for (NativeStyle style : kNativeStyles)
    for (auto [screen, margin] :
         {std::pair{engine::Vec2i{1080, 1920}, 25}, std::pair{engine::Vec2i{720, 1280}, 16}}) {
      float w = float(screen.x - 2 * margin);
      cases.push_back({style, screen, {float(margin), 150, w, float(int(w / NaturalRatio(style)))}});
    }
  cases.push_back({NativeStyle::Portrait, {1080, 1920}, {25, 150, 1030, 1716}});
  cases.push_back({NativeStyle::Portrait, {720, 1280}, {16, 100, 688, 1144}});
  for (const Case& c : cases)
    for (bool video : {false, true}) {
      NativeConfig config = GameTemplate(int(c.frame.x), int(c.frame.y), int(c.frame.w), int(c.frame.h));
      NativeLayout l = ComputeNativeLayout(config, {{"AdaptiveHeight", "1"}}, c.screen, c.style, video);
      std::string what = std::string(NativeStyleName(c.style)) + " " + std::to_string(c.screen.x) + "x" +
                         std::to_string(int(c.frame.h)) + (video ? " video" : "");
      EXPECT_EQ(l.frame, c.frame) << what;
      struct Part {
        const char* name;
        engine::Rect r;
        bool onPicture;  // may lie on the main image
      };
      const bool words = l.overlaid;
      const Part parts[] = {
          {"icon", l.appIcon, words},         {"title", l.title, words},   {"desc", l.desc, words},
          {"source", l.source, words},        {"cta", l.ctaButton, words}, {"logo", l.adLogo, true},
          {"dislike", l.dislikeButton, true}, {"mute", l.mute, true},      {"progress", l.progress, true}};
      ASSERT_FALSE(Empty(l.mainImage)) << what;
      for (const char* must : {"icon", "title", "desc", "cta", "logo", "dislike"})
        for (const Part& p : parts)
          if (std::string(p.name) == must) {
            EXPECT_FALSE(Empty(p.r)) << what << ": no " << must;
          }
      EXPECT_EQ(Empty(l.mute), !video) << what;
      EXPECT_EQ(Empty(l.progress), !video) << what;
      EXPECT_TRUE(Inside(l.mainImage, l.frame)) << what;
      for (const Part& p : parts) {
        if (Empty(p.r)) continue;
        EXPECT_TRUE(Inside(p.r, l.frame)) << what << ": " << p.name << " leaves the frame";
        if (p.onPicture)
          EXPECT_TRUE(!Overlap(p.r, l.mainImage) || Inside(p.r, l.mainImage)) << what << ": " << p.name;
        else
          EXPECT_FALSE(Overlap(p.r, l.mainImage)) << what << ": " << p.name << " on the picture";
        for (const Part& q : parts)
          if (&q < &p && !Empty(q.r)) {
            EXPECT_FALSE(Overlap(p.r, q.r)) << what << ": " << p.name << " on " << q.name;
          }
      }
      // Buttons a thumb can hit: at least 44 canvas units.
      EXPECT_GE(l.dislikeButton.h, 44 * l.unit - 0.01f) << what;
      EXPECT_GE(l.ctaButton.h, 44 * l.unit - 0.01f) << what;
      // The picture keeps a fair share of the frame.
      EXPECT_GE(l.mainImage.w * l.mainImage.h, 0.25f * l.frame.w * l.frame.h) << what;
    }
}

TEST(NativeLayoutTest, PictureSidesOfTheTwoBesideLayoutsAreMirrored) {
  auto left = ComputeNativeLayout(GameTemplate(25, 150, 1030, 343), {}, {1080, 1920},
                                  NativeStyle::ImageLeftTextRight);
  auto right = ComputeNativeLayout(GameTemplate(25, 150, 1030, 343), {}, {1080, 1920},
                                   NativeStyle::TextLeftImageRight);
  EXPECT_LT(left.mainImage.right(), left.title.x);
  EXPECT_GT(right.mainImage.x, right.title.right());
  EXPECT_NEAR(left.mainImage.x - left.frame.x, right.frame.right() - right.mainImage.right(), 0.5);
}

TEST(NativeLayoutTest, ElementsLeftOutOfTheTemplateAreLeftOut) {
  NativeConfig c = GameTemplate(25, 150, 1030, 515);
  c.descProperty.width = 0;
  c.appIconProperty.height = 0;
  NativeLayout l = ComputeNativeLayout(c, {}, {1080, 1920}, NativeStyle::Standard);
  EXPECT_TRUE(Empty(l.desc));
  EXPECT_TRUE(Empty(l.appIcon));
  EXPECT_FALSE(Empty(l.title));
}

TEST(NativeLayoutTest, PositionOptionsPlaceTheFrameAtAnEdge) {
  NativeLayout top =
      ComputeNativeLayout(GameTemplate(25, 700, 1030, 515), {{"Position", "Top"}}, {1080, 1920});
  EXPECT_EQ(top.frame.y, 0);
  EXPECT_EQ(top.frame.w, 1080);
  NativeLayout bottom =
      ComputeNativeLayout(GameTemplate(25, 700, 1030, 515), {{"Position", "Bottom"}}, {1080, 1920});
  EXPECT_EQ(bottom.frame.bottom(), 1920);
}

TEST(NativeLayoutTest, DensityUnitsAndColours) {
  NativeConfig c = GameTemplate(0, 0, 360, 200);
  c.parentProperty.usesPixel = false;
  NativeLayout l = ComputeNativeLayout(c, {}, {1080, 1920});
  EXPECT_EQ(l.frame.w, 1080);
  EXPECT_EQ(l.frame.h, 600) << "200 units of a 360-unit-wide screen";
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
  EXPECT_NEAR(r.h, 686, 0.5) << "a native fills the frame it is shown in";
  EXPECT_NE(view.node()->FindDeep("AdClose_n1"), nullptr);
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdImpressed", "n1"), 1);
  EXPECT_EQ(rec_.reentrant, 0);
}

TEST_F(Native, CleanedViewFreesEverythingItHeld) {
  size_t before =
      engine_.overlay().FindDeep("AdViews") ? engine_.overlay().FindDeep("AdViews")->childCount() : 0;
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
  net_.SetPlacementConfig("nv", PlacementConfig{false, CreativeKind::Video, std::nullopt});
  Load("nv", 1030, 515);
  Frames(1);
  NativeAdView view(GameTemplate(25, 150, 1030, 515));
  N().RenderAdToScene("nv", view, {{"AdaptiveHeight", "1"}});
  NativeRenderView* v = N().ViewOf("nv");
  ASSERT_NE(v, nullptr);
  // It plays under a progress bar, silent until its sound switch is tapped.
  engine::Node* bar = view.node()->FindDeep("AdProgress");
  engine::Node* mute = view.node()->FindDeep("AdMute_nv");
  ASSERT_TRUE(bar && mute);
  EXPECT_TRUE(v->muted());
  Seconds(net_.settings().nativeVideoLength / 2);
  EXPECT_NEAR(bar->FindDeep("Fill")->Size().x / bar->Size().x, 0.5, 0.03);
  mute->GetComponent<AdTap>()->onTap();
  EXPECT_FALSE(v->muted());
  Seconds(net_.settings().nativeVideoLength / 2 + 0.1);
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
