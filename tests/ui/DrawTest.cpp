/*
 * Checks what the UI sends to a renderer: which nodes are drawn, in what order, where and in which
 * colour. A recording renderer keeps the draw calls of the latest frame, and the tests compare
 * them with worked-out rectangles and tints. Many tests give each node a number in its red channel
 * and read the drawing order back from there. Render() draws the tree into the recorder without
 * stepping the engine, so tests that destroy nodes between cases step it themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Records what is drawn, in order, with the clip in force.
class RecordingRenderer : public NullRenderer {
 public:
  RecordingRenderer() : NullRenderer({1080, 1920}) {}
  // For a plain fill, texture is false, src stays empty and color is the fill. For a texture,
  // color is its tint.
  struct Op {
    bool texture;
    Rect dst, src;
    Color color;
  };
  std::vector<Op> ops;
  // Unlike ops, this is not cleared at the start of a frame, so clips pile up over renders. A test
  // that counts them should render once.
  std::vector<Rect> clips;
  float density = 1;  // output pixels per logical pixel, as a window's letterbox gives
  float pixelScale() const override { return density; }
  bool exact = false;  // textures land exactly on their rectangles, as a GPU's do
  bool drawsExactRects() const override { return exact; }
  bool pixels = false;  // takes pixels, so sprites learn whether their art is opaque
  bool drawsPixels() const override { return pixels; }
  void BeginFrame(Color c) override {
    NullRenderer::BeginFrame(c);
    // Starting each frame empty lets a test render several times and look only at the last one.
    ops.clear();
  }
  void FillRect(const Rect& r, Color c) override {
    NullRenderer::FillRect(r, c);
    ops.push_back({false, r, {}, c});
  }
  void DrawTexture(const Texture& t, const Rect& src, const Rect& dst, Color c, float rot) override {
    NullRenderer::DrawTexture(t, src, dst, c, rot);
    // Op holds the destination before the source, the reverse of the parameters here. The rotation
    // is not recorded.
    ops.push_back({true, dst, src, c});
  }
  void PushClip(const Rect& r) override {
    NullRenderer::PushClip(r);
    clips.push_back(r);
  }
};

SpritePtr Pixels(int w, int h, SpriteBorder border = {}) {
  PixelBuffer p;
  p.width = w;
  p.height = h;
  // Four bytes per pixel, all 255, make the sprite opaque white.
  p.rgba.assign(size_t(w * h * 4), 255);
  auto s = Sprite::FromPixels("test", std::move(p));
  s->border = border;
  return s;
}

}  // namespace

class Draw : public UiFixture {
 protected:
  RecordingRenderer rec;
  void Render() { engine().RenderTo(rec); }
  // The tag is the red value, with full alpha, so a test can tell nodes apart by color.r and the
  // fills count as opaque unless the test lowers the alpha.
  Color ColorOf(uint8_t tag) { return {tag, 0, 0, 255}; }
  Node* Colored(Node& parent, const char* name, Rect r, uint8_t tag) {
    Node* n = Panel(parent, name, r);
    n->GetComponent<Image>()->color = ColorOf(tag);
    return n;
  }
};

// The child a1 comes straight after its parent and before the sibling b. The overlay's node
// follows the whole canvas, and tag 5 must be missing because its node is inactive.
TEST_F(Draw, ParentsBeforeChildrenSiblingsInOrderCanvasThenOverlay) {
  Node* a = Colored(canvas(), "a", {0, 0, 100, 100}, 1);
  Colored(*a, "a1", {0, 0, 10, 10}, 2);
  Colored(canvas(), "b", {0, 0, 100, 100}, 3);
  Colored(overlay(), "ad", {0, 0, 100, 100}, 4);
  Node* hidden = Colored(canvas(), "hidden", {0, 0, 100, 100}, 5);
  hidden->SetActive(false);
  Render();
  std::vector<int> order;
  for (auto& op : rec.ops) order.push_back(op.color.r);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Draw, CanvasGroupAlphaMultipliesThroughTheSubtree) {
  Node* g = Box(canvas(), "group", {0, 0, 100, 100});
  g->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* inner = Box(*g, "inner", {0, 0, 100, 100});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* img = Colored(*inner, "img", {0, 0, 10, 10}, 1);
  img->GetComponent<Image>()->color.a = 200;
  Render();
  ASSERT_EQ(rec.ops.size(), 1u);
  // The alphas multiply down the tree: 200 x 0.5 x 0.5 = 50.
  EXPECT_EQ(rec.ops[0].color.a, 50);
  g->GetComponent<CanvasGroup>()->alpha = 0;
  Render();
  // At zero alpha the subtree is skipped altogether, not drawn with a clear colour.
  EXPECT_TRUE(rec.ops.empty());
}

TEST_F(Draw, RectMaskClipsAndCullsItsChildren) {
  Node* view = Box(canvas(), "view", {100, 100, 200, 200});
  view->AddComponent<RectMask>();
  Colored(*view, "inside", {0, 0, 50, 50}, 1);
  // Relative to the view, so it lies at y 600 on the screen while the view ends at 300. It must
  // give no draw call, not merely a clipped one.
  Colored(*view, "outside", {0, 500, 50, 50}, 2);
  Render();
  ASSERT_EQ(rec.clips.size(), 1u);
  EXPECT_EQ(rec.clips[0], (Rect{100, 100, 200, 200}));
  ASSERT_EQ(rec.ops.size(), 1u);
  EXPECT_EQ(rec.ops[0].color.r, 1);
}

// A masked view (an ad) wholly under an opaque fill drawn later is left out; anything that could
// still show through is drawn. The view has a plain background (tag 1) and a child (tag 2); the
// cover (tag 3) comes after it.
TEST_F(Draw, WhatLiesWhollyUnderAnOpaqueFillDrawnLaterIsLeftOut) {
  // The view covers 100 to 300 on both axes. A cover that starts at x = 101 leaves one column
  // showing, and alpha 254 is already not opaque, so either is enough to keep the view and its
  // child drawn. The overlay case shows that a cover need not be in the same tree.
  struct Case {
    const char* what;
    Rect cover;
    uint8_t coverAlpha;
    bool coverInOverlay, viewMasked, viewHasSprite, coverTurned;
    std::vector<int> drawn;
  } cases[] = {
      {"covered exactly", {100, 100, 200, 200}, 255, false, true, false, false, {3}},
      {"covered with room to spare", {50, 50, 400, 400}, 255, false, true, false, false, {3}},
      {"covered by the overlay above the canvas", {100, 100, 200, 200}, 255, true, true, false, false, {3}},
      {"a pixel still shows", {101, 100, 199, 200}, 255, false, true, false, false, {1, 2, 3}},
      {"the cover is see-through", {100, 100, 200, 200}, 254, false, true, false, false, {1, 2, 3}},
      {"the cover is turned", {100, 100, 200, 200}, 255, false, true, false, true, {1, 2, 3}},
      {"an unmasked view may draw outside itself",
       {100, 100, 200, 200},
       255,
       false,
       false,
       false,
       false,
       {1, 2, 3}},
      {"a view with a picture of its own", {100, 100, 200, 200}, 255, false, true, true, false, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* view = Colored(canvas(), "view", {100, 100, 200, 200}, 1);
    if (c.viewMasked) view->AddComponent<RectMask>();
    // With a sprite the view is drawn as a texture instead of a fill. Its tint still carries tag
    // 1, so the order can be read in the same way.
    if (c.viewHasSprite) view->GetComponent<Image>()->SetSprite(Pixels(4, 4));
    Colored(*view, "child", {0, 0, 50, 50}, 2);
    Node* cover = Colored(c.coverInOverlay ? overlay() : canvas(), "cover", c.cover, 3);
    cover->GetComponent<Image>()->color.a = c.coverAlpha;
    // Once turned, the cover no longer fills the upright rectangle it is laid out in, so that
    // rectangle cannot prove anything hidden.
    if (c.coverTurned) cover->rect().localRotation = 45;
    Render();
    std::vector<int> drawn;
    for (auto& op : rec.ops) drawn.push_back(op.color.r);
    EXPECT_EQ(drawn, c.drawn);
    view->Destroy();
    cover->Destroy();
    // Destroyed nodes are cleared away by a step. Without it, nodes of this case could add their
    // tags to the next one.
    engine().Step();
  }
}

// Opaque art hides what lies under it only where textures land exactly on their rectangles; any
// transparent pixel in the art keeps what is under it drawn.
TEST_F(Draw, OpaqueArtHidesWhatIsUnderItWhereTexturesLandExactly) {
  // The picture spans 90 to 160 on both axes and the fill under it 100 to 150, so geometry alone
  // would hide the fill in each case. Only the renderer's exactness and the art's alpha differ.
  struct Case {
    const char* what;
    bool exact;
    uint8_t cornerAlpha;
    std::vector<int> drawn;  // 1: the fill under it, 2: the picture
  } cases[] = {
      {"opaque art, exact renderer", true, 255, {2}},
      {"a transparent pixel", true, 0, {1, 2}},
      {"a renderer that rounds each draw", false, 255, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.exact = c.exact;
    // The recorder has to claim that it takes pixels, or the sprite would never learn whether its
    // art is opaque.
    rec.pixels = true;
    Node* under = Colored(canvas(), "under", {100, 100, 50, 50}, 1);
    Node* pic = Colored(canvas(), "picture", {90, 90, 70, 70}, 2);
    SpritePtr art = Pixels(4, 4);
    // A copy, so the alpha can be changed before a new sprite is made from it.
    PixelBuffer px = art->pixels();
    // Index 3 is the alpha byte of the first pixel. One clear pixel out of sixteen is enough to
    // keep the fill drawn.
    px.rgba[3] = c.cornerAlpha;
    pic->GetComponent<Image>()->SetSprite(Sprite::FromPixels("art", std::move(px)));
    Render();  // the art is made: now its opacity is known
    // Only this second frame is judged: the first one is drawn before the opacity is known, and
    // its calls are cleared when this one begins.
    Render();
    std::vector<int> drawn;
    for (auto& op : rec.ops) drawn.push_back(op.color.r);
    EXPECT_EQ(drawn, c.drawn);
    under->Destroy();
    pic->Destroy();
    engine().Step();
  }
}

// A view's own children never hide the view with them: they are drawn after it, inside it. Where
// textures land exactly, the view's own background under a child that covers it is left out.
TEST_F(Draw, AViewsOwnChildrenHideOnlyItsBackground) {
  for (bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "exact renderer" : "rounding renderer");
    rec.exact = exact;
    Node* view = Colored(canvas(), "view", {100, 100, 200, 200}, 1);
    view->AddComponent<RectMask>();
    // Exactly as large as the view. It may replace the view's background on an exact renderer, but
    // it must not take the view, and with it the corner and itself, out of the frame.
    Colored(*view, "fill", {0, 0, 200, 200}, 2);
    Colored(*view, "corner", {0, 0, 20, 20}, 3);
    Render();
    std::vector<int> drawn;
    for (auto& op : rec.ops) drawn.push_back(op.color.r);
    // The small corner covers only part of the fill, so the fill is drawn in both runs.
    EXPECT_EQ(drawn, exact ? (std::vector<int>{2, 3}) : (std::vector<int>{1, 2, 3}));
    view->Destroy();
    engine().Step();
  }
}

TEST_F(Draw, ImageWithoutSpriteFillsItsRectInScreenPixels) {
  // At this size canvas units come out as half a pixel, so x 100 becomes 50 and width 300 becomes
  // 150.
  engine().SetScreenSize({540, 960});
  Colored(canvas(), "a", {100, 200, 300, 400}, 1);
  Render();
  ASSERT_EQ(rec.ops.size(), 1u);
  EXPECT_FALSE(rec.ops[0].texture);
  EXPECT_EQ(rec.ops[0].dst, (Rect{50, 100, 150, 200}));
}

TEST_F(Draw, FilledImageTrimsSourceAndDestination) {
  Node* n = Panel(canvas(), "bar", {0, 0, 200, 100});
  auto* img = n->GetComponent<Image>();
  img->SetSprite(Pixels(20, 10));
  img->type = Image::Type::Filled;
  img->SetFillAmount(0.25f);
  // A quarter of the 200 by 100 bar is 50 wide or 25 high, and the same quarter is cut from the 20
  // by 10 art, so the picture is trimmed and not squeezed. Filling from the right starts at 200 -
  // 50 = 150, with source x 20 - 5 = 15. Filling from the bottom starts at 100 - 25 = 75, with
  // source y 10 - 2.5 = 7.5.
  struct Case {
    Image::FillMethod method;
    int origin;
    Rect dst, src;
  } cases[] = {
      {Image::FillMethod::Horizontal, Image::Left, {0, 0, 50, 100}, {0, 0, 5, 10}},
      {Image::FillMethod::Horizontal, Image::Right, {150, 0, 50, 100}, {15, 0, 5, 10}},
      {Image::FillMethod::Vertical, Image::Bottom, {0, 75, 200, 25}, {0, 7.5f, 20, 2.5f}},
      {Image::FillMethod::Vertical, Image::Top, {0, 0, 200, 25}, {0, 0, 20, 2.5f}},
  };
  for (auto& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    Render();
    ASSERT_EQ(rec.ops.size(), 1u);
    EXPECT_EQ(rec.ops[0].dst, c.dst) << int(c.method) << c.origin;
    EXPECT_EQ(rec.ops[0].src, c.src) << int(c.method) << c.origin;
  }
  img->SetFillAmount(0);
  Render();
  // An empty bar gives no draw call at all, rather than one of zero width.
  EXPECT_TRUE(rec.ops.empty());
}

TEST_F(Draw, PreserveAspectCentresTheSprite) {
  Node* n = Panel(canvas(), "icon", {0, 0, 200, 100});
  auto* img = n->GetComponent<Image>();
  img->SetSprite(Pixels(10, 10));
  img->preserveAspect = true;
  Render();
  ASSERT_EQ(rec.ops.size(), 1u);
  // The square art may grow 20 times across but only 10 times down. The smaller factor wins,
  // giving 100 by 100, and the spare width of 100 is split into 50 on each side.
  EXPECT_EQ(rec.ops[0].dst, (Rect{50, 0, 100, 100}));
}

TEST_F(Draw, SlicedImageDrawsNinePatchesWithFixedBorders) {
  Node* n = Panel(canvas(), "frame", {0, 0, 300, 100});
  auto* img = n->GetComponent<Image>();
  img->SetSprite(Pixels(30, 30, {10, 10, 10, 10}));
  img->type = Image::Type::Sliced;
  Render();
  // The patches come row by row from the top left, so 0 is the first corner, 4 the centre and 8
  // the last corner. The centre is 300 - 20 = 280 wide and 100 - 20 = 80 high.
  ASSERT_EQ(rec.ops.size(), 9u);
  EXPECT_EQ(rec.ops[0].dst, (Rect{0, 0, 10, 10}));     // top-left corner keeps its size
  EXPECT_EQ(rec.ops[4].dst, (Rect{10, 10, 280, 80}));  // the centre stretches
  EXPECT_EQ(rec.ops[4].src, (Rect{10, 10, 10, 10}));
  EXPECT_EQ(rec.ops[8].dst, (Rect{290, 90, 10, 10}));
  // Too small for its borders: they shrink together.
  n->rect().sizeDelta = {10, 100};
  Render();
  // The left and right borders need 20 but the width is 10, so they are halved to 5. The height of
  // 100 has room for both of its borders, so the corner stays 10 high.
  EXPECT_EQ(rec.ops[0].dst, (Rect{0, 0, 5, 10}));
}

TEST_F(Draw, MissingSpritePathFallsBackToItsColour) {
  SpriteLoader = [](const std::string&) { return SpritePtr(); };
  Node* n = Panel(canvas(), "icon", {0, 0, 10, 10});
  n->GetComponent<Image>()->SetSpritePath("UI/none");
  Render();
  // A second frame, because a lookup repeated per frame would show up as a second warning.
  Render();
  // The loader is shared by the whole process. It is put back before the first ASSERT, which would
  // leave the test at once on failure and let the stub reach later tests.
  SpriteLoader = nullptr;
  ASSERT_EQ(rec.ops.size(), 1u);
  EXPECT_FALSE(rec.ops[0].texture);
  int warnings = 0;
  for (auto& l : Log::Lines()) warnings += l.text == "sprite not found: UI/none";
  EXPECT_EQ(warnings, 1);  // asked once, not every frame
}

TEST_F(Draw, EngineStepDrawsThroughItsRenderer) {
  for (int i = 0; i < 5; ++i) Panel(canvas(), "p", {0, 0, 10, 10});
  Step();
  // Step() draws to the engine's own renderer and not to rec, so the count comes from its
  // statistics: five panels without sprites make five fills.
  EXPECT_EQ(renderer().stats().fills, 5);
}

TEST_F(Draw, TextImageIsAlignedInItsRect) {
  auto* t = Box(canvas(), "label", {100, 100, 600, 200})->AddComponent<Text>();
  t->text = "开始 AB";
  t->fontSize = 40;
  // The flags name the edges or centres that the drawn image must share with the label's
  // rectangle, which spans x 100 to 700 and y 100 to 300 with its centre at (400, 200). Edges must
  // match closely, while a centre may be off by about half a pixel.
  struct Case {
    TextAlign align;
    bool left, right, top, bottom, centreX, centreY;
  } cases[] = {
      {TextAlign::UpperLeft, true, false, true, false, false, false},
      {TextAlign::MiddleCenter, false, false, false, false, true, true},
      {TextAlign::LowerRight, false, true, false, true, false, false},
  };
  for (auto& c : cases) {
    t->alignment = c.align;
    Render();
    // Without a usable font the text gives no draw call, so there is nothing to measure and the
    // test is skipped, not failed.
    if (rec.ops.empty()) GTEST_SKIP() << "no font to rasterise with";
    ASSERT_EQ(rec.ops.size(), 1u);
    Rect d = rec.ops[0].dst;
    if (c.left) {
      EXPECT_NEAR(d.x, 100, 0.01);
    }
    if (c.right) {
      EXPECT_NEAR(d.right(), 700, 0.01);
    }
    if (c.top) {
      EXPECT_NEAR(d.y, 100, 0.01);
    }
    if (c.bottom) {
      EXPECT_NEAR(d.bottom(), 300, 0.01);
    }
    if (c.centreX) {
      EXPECT_NEAR(d.center().x, 400, 0.51);
    }
    if (c.centreY) {
      EXPECT_NEAR(d.center().y, 200, 0.51);
    }
  }
  // Alpha is a tint; the colour stays in the rasterised image.
  t->color = Color{10, 20, 30, 51};
  Render();
  EXPECT_EQ(rec.ops[0].color, (Color{255, 255, 255, 51}));
  EXPECT_GT(t->preferredWidth(), 0);
  EXPECT_GT(t->preferredHeight(), 0);
}

TEST_F(Draw, TextIsRasterisedAtTheOutputsDensityAndDrawnAtTheSameSize) {
  auto* t = Box(canvas(), "label", {100, 100, 600, 200})->AddComponent<Text>();
  t->text = "开始 AB";
  t->fontSize = 40;
  // Entry 0, at density 1, is the baseline that the other two are compared with.
  Rect dst[3], src[3];
  const float densities[] = {1, 0.5f, 2};  // the logical screen, a window half its size, twice
  for (int i = 0; i < 3; ++i) {
    // Density may change only the source size. If the image is 50 pixels high at density 1, it
    // should be about 25 at 0.5 and about 100 at 2, while its destination stays put.
    rec.density = densities[i];
    Render();
    if (rec.ops.empty()) GTEST_SKIP() << "no font to rasterise with";
    ASSERT_EQ(rec.ops.size(), 1u);
    dst[i] = rec.ops[0].dst;
    src[i] = rec.ops[0].src;
  }
  for (int i = 1; i < 3; ++i) {
    // The glyphs have the output's pixels: an image of that many more (or fewer) pixels ...
    EXPECT_NEAR(src[i].h, src[0].h * densities[i], 2.0) << densities[i];
    // ... covering the same place on the logical screen.
    EXPECT_NEAR(dst[i].x, dst[0].x, 1.0) << densities[i];
    EXPECT_NEAR(dst[i].y, dst[0].y, 1.0) << densities[i];
    EXPECT_NEAR(dst[i].h, dst[0].h, 2.0) << densities[i];
  }
}

namespace {

// Draws pixels and takes its vector art from the rasterising workers, as a window does.
class BackgroundRecorder : public RecordingRenderer {
 public:
  // Replaces the base class's switch, so the pixels flag has no effect on this recorder.
  bool drawsPixels() const override { return true; }
  bool rastersInBackground() const override { return true; }
};

}  // namespace

TEST_F(Draw, AdArtOnItsWayShowsItsPlaceholderThenThePicture) {
  const char* svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20' "
      "fill='#ff0000'/></svg>";
  struct Case {
    const char* name;
    Color placeholder;
    // A clear placeholder must give no draw call, so the expected count is 0 and not one invisible
    // fill.
    size_t fillsWhilePending;
  } cases[] = {{"a picture's grey", Color{222, 226, 234, 255}, 1},
               {"nothing for a clear placeholder", Color::Clear(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpritePtr art = Sprite::FromMemory("art", svg, true);
    ASSERT_TRUE(art);
    // The sprite has to allow background work as well as the renderer offering it.
    art->backgroundRaster = true;
    art->placeholder = c.placeholder;
    Node* n = Panel(overlay(), "Picture", {0, 0, 400, 200});
    auto* img = n->GetComponent<Image>();
    img->SetSprite(art);
    img->color = Color::White();
    BackgroundRecorder r;
    // This first frame finds the picture not ready yet, so at most the placeholder is drawn.
    engine().RenderTo(r);
    ASSERT_EQ(r.ops.size(), c.fillsWhilePending);
    if (c.fillsWhilePending) {
      EXPECT_FALSE(r.ops[0].texture);
      EXPECT_EQ(r.ops[0].color, c.placeholder);
    }
    // Blocks until the workers are done. Without it the next frame could still show the
    // placeholder and the test would depend on timing.
    Sprite::WaitForRasters();
    engine().RenderTo(r);
    // One call, so the picture takes the placeholder's place and is not drawn over it.
    ASSERT_EQ(r.ops.size(), 1u);
    EXPECT_TRUE(r.ops[0].texture) << "the picture, once the worker is done";
    n->Destroy();
    engine().Step();
  }
}
