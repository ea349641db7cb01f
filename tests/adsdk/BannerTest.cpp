// Banners: size of the extras, show in a rectangle, close button, refresh while shown.
#include <set>

#include "AdTestSupport.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdViewUtil.h"
#include "sdk/ads/BannerView.h"

using namespace sdk::ads;
using adtest::AdFixture;
using adtest::Call;

namespace {

// Takes banners through loading, showing, hiding, refreshing and cleaning, and checks the recorded
// events together with the view's node in the overlay. Load only starts a request, so tests
// advance a frame before reading the loaded size, while a show asked for earlier waits for the
// load. Refresh tests advance simulated seconds and compare callback times. The last test swaps
// the renderer and reads the counters of the font fitting cache to see whether the headline was
// prepared before the show.
class Banner : public AdFixture {
 protected:
  void Load(const std::string& id, int w, int h) {
    // The size goes in under several keys, so these tests do not depend on which one is read
    // first; the fallbacks have a test of their own.
    LoadExtras extras{{extra::kWidth, w},
                      {extra::kHeight, h},
                      {extra::kBannerAdSize, AdSize{w, h, false}},
                      {extra::kInlineAdaptiveWidth, w},
                      {extra::kInlineAdaptiveOrientation, int(AdOrientation::Current)}};
    net_.banner().LoadBannerAd(id, extras);
  }
  BannerAd& B() { return net_.banner(); }
};

TEST_F(Banner, LoadsAtTheSizeOfTheExtrasAndShowsInTheRectangle) {
  Load("b1", 1030, 154);
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdLoad", "b1"), 1);
  // Stops the test here if there is no size, because the next lines dereference it.
  ASSERT_TRUE(B().LoadedSize("b1"));
  EXPECT_EQ(B().LoadedSize("b1")->width, 1030);
  EXPECT_EQ(B().LoadedSize("b1")->height, 154);
  {
    Call c;
    B().ShowBannerAd("b1", AdRect{25, 150, 1030, 154});
  }
  ASSERT_TRUE(B().IsShowing("b1"));
  engine::Node* view = net_.ViewOf("b1");
  ASSERT_NE(view, nullptr);
  engine::Rect r = view->WorldRect();
  EXPECT_NEAR(r.x, 25, 0.5);
  EXPECT_NEAR(r.y, 150, 0.5);
  EXPECT_NEAR(r.w, 1030, 0.5);
  EXPECT_NEAR(r.h, 154, 0.5);
  EXPECT_NE(view->FindDeep("AdClose_b1"), nullptr);
  EXPECT_TRUE(view->IsChildOf(&engine_.overlay()));
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdImpress", "b1"), 1);
  EXPECT_EQ(rec_.reentrant, 0);
}

TEST_F(Banner, RectanglesAreScreenPixelsOnANarrowScreenToo) {
  // The rectangle must come back unscaled at this width too: 688 is 720 less a margin of 16 on
  // each side, as 1030 is 1080 less 25 on each side.
  engine_.SetScreenSize({720, 1280});
  Load("b1", 688, 103);
  Frames(1);
  B().ShowBannerAd("b1", AdRect{16, 150, 688, 103});
  engine::Rect r = net_.ViewOf("b1")->WorldRect();
  EXPECT_NEAR(r.x, 16, 0.5);
  EXPECT_NEAR(r.w, 688, 0.5);
  EXPECT_NEAR(r.h, 103, 0.5);
}

TEST_F(Banner, ABannerStillLoadingAppearsOnceLoaded) {
  Load("b1", 1030, 154);
  // The load has not finished, so the show and its rectangle are kept until it does.
  B().ShowBannerAd("b1", AdRect{25, 300, 1030, 154});
  EXPECT_FALSE(B().IsShowing("b1"));
  Frames(1);
  EXPECT_TRUE(B().IsShowing("b1"));
  EXPECT_EQ(rec_.Count("onAdImpress", "b1"), 1);
}

TEST_F(Banner, CleanRemovesTheViewAndForgetsAPendingShow) {
  Load("b1", 1030, 154);
  B().ShowBannerAd("b1", AdRect{25, 300, 1030, 154});
  B().CleanBannerAd("b1");
  // The load completes in these frames and would bring up the banner if the earlier show were
  // still pending.
  Frames(2);
  EXPECT_FALSE(B().IsShowing("b1"));
  // Cleaning drops the view and the pending show but not the ad, so the next show works without
  // another load.
  EXPECT_TRUE(B().HasAdReady("b1"));
  B().ShowBannerAd("b1", AdRect{25, 300, 1030, 154});
  EXPECT_TRUE(B().IsShowing("b1"));
  B().CleanBannerAd("b1");
  Frames(1);
  EXPECT_EQ(net_.ViewOf("b1"), nullptr);
  EXPECT_EQ(engine_.overlay().FindDeep("AdView_b1"), nullptr);
}

TEST_F(Banner, CloseButtonReportsOncePerBannerShown) {
  Load("b1", 1030, 154);
  Frames(1);
  B().ShowBannerAd("b1", AdRect{25, 300, 1030, 154});
  BannerView* v = B().ViewOf("b1");
  {
    Call c;
    v->TapClose();
    v->TapClose();
  }
  Frames(1);
  EXPECT_EQ(rec_.Count("onAdCloseButtonTapped", "b1"), 1);
  EXPECT_TRUE(B().IsShowing("b1")) << "the caller removes it";
  EXPECT_EQ(rec_.reentrant, 0);
}

TEST_F(Banner, RefreshesEveryThirtySecondsWhileShownOnly) {
  // Without jitter the refreshes fall at about 30, 60 and 90 s, so 95 s hold exactly three.
  Settings([](AdSettings& s) { s.bannerRefreshJitter = 0; });
  Load("b1", 1030, 154);
  Frames(1);
  B().ShowBannerAd("b1", AdRect{25, 300, 1030, 154});
  Seconds(95);
  EXPECT_EQ(rec_.Count("onAdAutoRefresh", "b1"), 3);
  std::vector<double> t = rec_.Times("onAdAutoRefresh");
  EXPECT_NEAR(t[1] - t[0], 30, 2.0 / 60);
  B().HideBannerAd("b1");
  Seconds(120);
  EXPECT_EQ(rec_.Count("onAdAutoRefresh", "b1"), 3);
  B().ReshowBannerAd("b1");
  // The banner had been shown for about 5 s since its third refresh, so 30 more seconds bring one
  // refresh and not two.
  Seconds(30);
  EXPECT_EQ(rec_.Count("onAdAutoRefresh", "b1"), 4);
  B().CleanBannerAd("b1");
  Seconds(120);
  EXPECT_EQ(rec_.Count("onAdAutoRefresh", "b1"), 4);
  EXPECT_EQ(rec_.Count("onAdAutoRefreshFail", "b1"), 0);
}

// The game hides the views while a dialog lies over the screen that placed them.
TEST_F(Banner, HiddenViewsStayTheSameShowsAndComeBackAsTheyWere) {
  Settings([](AdSettings& s) { s.bannerRefreshJitter = 0; });
  Load("b1", 1030, 154);
  Load("b2", 1030, 154);
  Frames(1);
  B().ShowBannerAd("b1", AdRect{25, 300, 1030, 154});
  Frames(1);
  // Identifies this show, so that a banner quietly replaced while hidden would be noticed later.
  const std::string shown = B().ViewOf("b1")->ad().info.id;
  // The middle of the first rectangle: 25 + 1030 / 2 = 540 and 300 + 154 / 2 = 377.
  const engine::Vec2 centre{540, 377};
  auto b1UnderCentre = [&] {
    engine::Node* hit = engine_.ui().HitTest(centre);
    // The hit may be the banner's root or any node inside it, and it is null when nothing lies
    // there.
    return hit && (hit == net_.ViewOf("b1") || hit->IsChildOf(net_.ViewOf("b1")));
  };
  ASSERT_TRUE(b1UnderCentre());

  net_.SetViewsHidden(true);
  B().ShowBannerAd("b2", AdRect{25, 600, 1030, 154});  // placed while hidden: hidden too
  // Longer than the 30 s interval, so a refresh timer still running while hidden would fire here.
  Seconds(45);
  for (const char* id : {"b1", "b2"}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(B().IsShowing(id)) << "still shown as far as the game knows";
    EXPECT_FALSE(net_.ViewOf(id)->activeInHierarchy());
  }
  EXPECT_EQ(engine_.ui().HitTest(centre), nullptr) << "a finger there reaches what lies below";
  EXPECT_EQ(rec_.Count("onAdAutoRefresh", "b1"), 0) << "a hidden banner does not refresh";

  net_.SetViewsHidden(false);
  Frames(1);
  EXPECT_TRUE(net_.ViewOf("b1")->activeInHierarchy());
  EXPECT_TRUE(net_.ViewOf("b2")->activeInHierarchy());
  EXPECT_EQ(B().ViewOf("b1")->ad().info.id, shown) << "the same show, not a new one";
  EXPECT_EQ(rec_.Count("onAdImpress", "b1"), 1);
  EXPECT_EQ(rec_.Count("onAdImpress", "b2"), 1);
  EXPECT_EQ(rec_.Count("onAdCloseButtonTapped"), 0);
  EXPECT_TRUE(b1UnderCentre());
  // Shown time passes 30 s once. Had the 45 hidden seconds counted as well, the total of about 76
  // s would have brought two refreshes.
  Seconds(31);
  EXPECT_EQ(rec_.Count("onAdAutoRefresh", "b1"), 1) << "its refresh counts the shown time only";
}

TEST_F(Banner, BannersShownTogetherRefreshEachInAFrameOfItsOwn) {
  // Without jitter all ten banners fall due in the same frame, which is the hardest case for
  // keeping them apart.
  for (double jitter : {0.0, 1.5}) {
    SCOPED_TRACE(jitter);
    Settings([&](AdSettings& s) { s.bannerRefreshJitter = jitter; });
    // The second round reuses the same ids, so events of the first must not be counted again.
    rec_.seen.clear();
    const int n = 10;
    for (int i = 0; i < n; ++i) Load("b" + std::to_string(i), 1030, 154);
    Frames(1);
    double shown = Now();
    for (int i = 0; i < n; ++i) B().ShowBannerAd("b" + std::to_string(i), AdRect{25, 150 + i * 160, 1030, 154});
    // The extra second easily holds the delays, since ten banners taking a frame each need only
    // about 0.17 s.
    Seconds(30 + jitter + 1);
    std::vector<double> t = rec_.Times("onAdAutoRefresh");
    ASSERT_EQ(t.size(), size_t(n));
    // The set merges equal times, so it keeps ten entries only if no two refreshes shared a frame.
    EXPECT_EQ(std::set<double>(t.begin(), t.end()).size(), size_t(n)) << "no frame rebuilds two banners";
    // Each waits its own 30 s and its jitter; a frame taken by another only delays it a frame.
    for (double at : t) {
      EXPECT_GE(at - shown, 30 - 1e-6);
      // Eleven frames of slack: the last of ten banners may wait for nine others, and two frames
      // cover rounding.
      EXPECT_LE(at - shown, 30 + jitter + (n + 1) / 60.0);
    }
    for (int i = 0; i < n; ++i) B().CleanBannerAd("b" + std::to_string(i));
  }
}

TEST_F(Banner, FailedRefreshKeepsTheBannerAndReports) {
  Load("b1", 1030, 154);
  Frames(1);
  B().ShowBannerAd("b1", AdRect{25, 300, 1030, 154});
  std::string before = B().ViewOf("b1")->ad().creative.id;
  // Lowered only after the first load, so the banner is on screen when its refresh finds no ad.
  Settings([](AdSettings& s) { s.fillRate = 0; });
  Seconds(31);
  EXPECT_EQ(rec_.Count("onAdAutoRefreshFail", "b1"), 1);
  ASSERT_TRUE(B().IsShowing("b1"));
  EXPECT_EQ(B().ViewOf("b1")->ad().creative.id, before);
}

TEST_F(Banner, ASecondLoadAtTheSameSizeWhileLoadingIsIgnored) {
  Settings([](AdSettings& s) { s.latencyMin = s.latencyMax = 1; });
  Load("b1", 1030, 154);
  Load("b1", 1030, 154);
  Seconds(1.1);
  EXPECT_EQ(rec_.Count("onAdLoad", "b1"), 1);
  // The first load is done by now, so the same size is accepted again and starts a second one.
  Load("b1", 1030, 154);
  Frames(10);
  Load("b1", 1030, 90);  // a new size takes the running load's place
  // Long enough for the replaced load to finish too. Had it not been dropped, the total would be
  // three.
  Seconds(1.1);
  EXPECT_EQ(rec_.Count("onAdLoad", "b1"), 2);
  EXPECT_EQ(B().LoadedSize("b1")->height, 90);
}

TEST_F(Banner, SizeFallsBackToPlainKeysThenTheAdaptiveWidth) {
  net_.banner().LoadBannerAd("a", {{extra::kWidth, 600}, {extra::kHeight, 90}});
  // Only a width is given here, so the height of 100 is worked out from it.
  net_.banner().LoadBannerAd("b", {{extra::kInlineAdaptiveWidth, 640}});
  Frames(1);
  EXPECT_EQ(B().LoadedSize("a")->width, 600);
  EXPECT_EQ(B().LoadedSize("a")->height, 90);
  EXPECT_EQ(B().LoadedSize("b")->height, 100);
}

// The adaptive height is a share of the width, worked out without overflowing at any width.
TEST_F(Banner, AdaptiveHeightHoldsAtEveryWidth) {
  // The heights fit 5/32 of the width, rounded down but at least 1: 1080 gives 168.75 and so 168,
  // while 6 gives 0.94 and so 1. For INT32_MAX the product with 5 no longer fits in 32 bits, which
  // is why that width is among the cases.
  const std::pair<int, int> cases[] = {{640, 100}, {1, 1}, {6, 1}, {1080, 168}, {INT32_MAX, 335544319}};
  for (auto [width, height] : cases) {
    std::string id = "w" + std::to_string(width);
    net_.banner().LoadBannerAd(id, {{extra::kInlineAdaptiveWidth, width}});
    Frames(1);
    SCOPED_TRACE(id);
    ASSERT_TRUE(B().LoadedSize(id));
    EXPECT_EQ(B().LoadedSize(id)->width, width);
    EXPECT_EQ(B().LoadedSize(id)->height, height);
  }
}

TEST_F(Banner, NamedPositionsSpanTheScreenWidth) {
  Load("b1", 640, 100);
  Frames(1);
  // A named position ignores the loaded width: 640 was loaded, yet the view spans 1080, with its
  // lower edge at 1920.
  B().ShowBannerAd("b1", std::string("bottom"));
  engine::Rect r = net_.ViewOf("b1")->WorldRect();
  EXPECT_NEAR(r.w, 1080, 0.5);
  EXPECT_NEAR(r.y + r.h, 1920, 0.5);
}

}  // namespace

namespace {

// Takes its art from the rasterising workers, as a window's renderer does.
class WindowLike : public engine::NullRenderer {
 public:
  WindowLike() : NullRenderer({1080, 1920}) {}
  // The only difference from NullRenderer, so the preparation tested below hinges on this answer.
  bool rastersInBackground() const override { return true; }
};

// What a banner shows, node by node: names and texts at their sizes.
std::vector<std::string> Shown(const engine::Node& n, const std::string& path = "") {
  std::vector<std::string> out{path + n.name()};
  if (auto* t = n.GetComponent<engine::Text>()) out.back() += " \"" + t->text + "\" " + std::to_string(t->fontSize);
  for (auto& c : n.children()) {
    auto more = Shown(*c, path + n.name() + "/");
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace

// In a window, a loaded banner is prepared in the frames' spare time: the frame that shows it
// fits no headline of its own, and it is built as a banner prepared nowhere is. Elsewhere
// nothing is prepared.
TEST_F(Banner, ALoadedBannerIsPreparedAheadInAWindowAndBuiltTheSame) {
  WindowLike window;
  engine_.SetRenderer(&window);
  struct Case {
    int w, h;  // a strip, a picture with its offer over it, a tall one
  } cases[] = {{1030, 154}, {1030, 420}, {600, 700}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string id = "b" + std::to_string(++n);
    SCOPED_TRACE(id);
    Load(id, c.w, c.h);
    Frames(3);
    EXPECT_EQ(engine_.warmUpsWaiting(), 0u);
    // The counters run on across shows, so only the difference between two readings says what one
    // show did.
    const FitCacheCounts before = FitFontSizeCounts();
    B().ShowBannerAd(id, AdRect{25, 150, c.w, c.h});
    const FitCacheCounts after = FitFontSizeCounts();
    EXPECT_EQ(after.misses, before.misses) << "its headline was fitted ahead";
    EXPECT_EQ(after.hits, before.hits + 1);
    BannerView* view = B().ViewOf(id);
    ASSERT_TRUE(view);
    const std::vector<std::string> prepared = Shown(*view->node());
    // Built again from nothing kept: the same nodes, texts and sizes.
    engine::TextEngine::Get().ClearCache();
    view->SetAd(view->ad());
    EXPECT_EQ(FitFontSizeCounts().misses, after.misses + 1);
    EXPECT_EQ(Shown(*view->node()), prepared);
  }
  // The window is a local of this test while the engine belongs to the fixture, so it must be
  // detached before it goes out of scope.
  engine_.SetRenderer(nullptr);
  // The next banner has the size of the first case, and a fit kept from there could hide the
  // expected miss.
  engine::TextEngine::Get().ClearCache();
  Load("headless", 1030, 154);
  Frames(3);
  const FitCacheCounts before = FitFontSizeCounts();
  B().ShowBannerAd("headless", AdRect{25, 150, 1030, 154});
  EXPECT_EQ(FitFontSizeCounts().misses, before.misses + 1) << "nothing was prepared";
}
