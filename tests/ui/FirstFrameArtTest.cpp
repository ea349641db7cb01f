// A screen's own vector art is all made in the first frame that draws it, each picture once, and
// that frame comes out as it does when the pictures are made one at a time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using uitest::UiFixture;
namespace fs = std::filesystem;

namespace {

const fs::path kUi = fs::path(AC_SOURCE_ROOT) / "assets/Resources/UI";
const fs::path kOut = fs::path(AC_BINARY_DIR) / "ui-test-files";

const Color kBoxColor{200, 60, 40, 255};

Color PixelAt(const PixelBuffer& p, int x, int y) {
  const uint8_t* d = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  return {d[0], d[1], d[2], d[3]};
}

class FirstFrameArt : public UiFixture {
 protected:
  // The fixture's screen, one pixel per canvas unit; the pictures fill its top-left quarter.
  std::unique_ptr<Renderer> pixels = CreateOffscreenRenderer({1080, 1920});
  std::vector<Node*> art;       // every node with a picture, in draw order
  Node* gone = nullptr;         // its picture's file is removed after loading: it cannot be made
  Node* transparent = nullptr;  // clear: not drawn
  Node* clipped = nullptr;      // outside the masked view it is in: not drawn

  Node* Picture(Node& parent, const std::string& file, Rect r) {
    Node* n = Panel(parent, "art" + std::to_string(art.size()), r);
    SpritePtr s = Sprite::Load(file);
    EXPECT_TRUE(s) << file;
    n->GetComponent<Image>()->SetSprite(std::move(s));
    art.push_back(n);
    return n;
  }
  // A backdrop, a card with a title plate and a close button, a grid of tiles with icons on it,
  // a picture that cannot be made, a clear one and one wholly clipped away.
  void BuildScreen() {
    Node* backdrop = Picture(canvas(), (kUi / "dim.svg").string(), {0, 0, 540, 960});
    Node* card = Picture(*backdrop, (kUi / "card_dialog.svg").string(), {20, 80, 500, 800});
    Picture(*card, (kUi / "caption_plate.svg").string(), {50, 10, 400, 70});
    Picture(*card, (kUi / "icon_close.svg").string(), {430, 10, 56, 56});
    const char* icons[] = {"icon_star.svg", "icon_info.svg", "checkbox_on.svg", "badge_orange.svg"};
    for (int i = 0; i < 8; ++i) {
      Node* tile = Picture(*card, (kUi / "tile.svg").string(),
                           {20 + float(i % 4) * 118, 120 + float(i / 4) * 130, 108, 120});
      Picture(*tile, (kUi / icons[i % 4]).string(), {24, 20, 60, 60});
    }
    fs::create_directories(kOut);
    const fs::path file = kOut / "gone-art.svg";
    fs::copy_file(kUi / "tag_orange.svg", file, fs::copy_options::overwrite_existing);
    gone = Picture(*card, file.string(), {40, 420, 200, 60});
    gone->GetComponent<Image>()->color = kBoxColor;
    fs::remove(file);
    transparent = Picture(*card, (kUi / "btn_orange.svg").string(), {280, 520, 200, 80});
    transparent->GetComponent<Image>()->color.a = 0;
    Node* view = Box(*card, "view", {40, 620, 420, 100});
    view->AddComponent<RectMask>();
    Picture(*view, (kUi / "row_card.svg").string(), {0, 0, 420, 100});
    clipped = Picture(*view, (kUi / "btn_muted.svg").string(), {0, 120, 420, 100});
  }
  PixelBuffer Frame() {
    engine().RenderTo(*pixels);
    PixelBuffer out;
    EXPECT_TRUE(pixels->ReadPixels(out));
    return out;
  }
  Sprite& SpriteOf(Node* n) { return *n->GetComponent<Image>()->sprite(); }
  bool Drawn(Node* n) { return n != gone && n != transparent && n != clipped; }
};

TEST_F(FirstFrameArt, EveryPictureIsMadeOnceInTheFirstFrameAsIfOneByOne) {
  BuildScreen();
  Log::ClearMemory();
  const size_t together = Sprite::rastersMadeTogether();
  const PixelBuffer first = Frame();
  size_t drawn = 0;
  for (Node* n : art) {
    SCOPED_TRACE(n->name());
    Sprite& s = SpriteOf(n);
    if (Drawn(n)) {
      EXPECT_TRUE(s.hasTextureFor(*pixels));
      EXPECT_EQ(s.rasterisations(), 1);
      ++drawn;
    } else {
      EXPECT_FALSE(s.hasTextureFor(*pixels));
      EXPECT_EQ(s.rasterisations(), n == gone ? 1 : 0) << "only what is drawn is made";
    }
  }
  EXPECT_EQ(Sprite::rastersMadeTogether() - together, drawn + 1) << "the drawn pictures and the failing one";
  EXPECT_EQ(Sprite::RastersInFlight(), 0u) << "every raster made was taken";
  EXPECT_TRUE(Log::Contains("cannot rasterise sprite"));
  EXPECT_TRUE(Log::Contains("gone-art.svg"));
  // The failing picture is a plain box of its colour.
  EXPECT_EQ(PixelAt(first, 100, 530), kBoxColor);
  // Later frames make nothing again.
  EXPECT_TRUE(Frame().rgba == first.rgba);
  for (Node* n : art) EXPECT_LE(SpriteOf(n).rasterisations(), 1) << n->name();

  // The same screen afresh, each picture made alone where it is drawn, in the first frame of a
  // renderer of its own (a renderer's first frame prepares its textures as no later one does).
  art.front()->Destroy();  // the backdrop, and with it the screen
  art.clear();
  Frame();
  BuildScreen();
  pixels = CreateOffscreenRenderer({1080, 1920});
  Sprite::SetRasteriseTogether(false);
  const size_t before = Sprite::rastersMadeTogether();
  const PixelBuffer oneByOne = Frame();
  Sprite::SetRasteriseTogether(true);
  EXPECT_EQ(Sprite::rastersMadeTogether(), before);
  for (Node* n : art) EXPECT_EQ(SpriteOf(n).rasterisations(), Drawn(n) || n == gone ? 1 : 0) << n->name();
  ASSERT_EQ(first.width, oneByOne.width);
  ASSERT_EQ(first.height, oneByOne.height);
  EXPECT_TRUE(first.rgba == oneByOne.rgba) << "the frames differ";
}

// In a window the frame that would show new art is held while the helper threads make it: the
// previous frame stays on screen, the main thread rasterises nothing, and the screen then appears
// whole, as it does when its art is made in the frame.
TEST_F(FirstFrameArt, InAWindowTheArtIsMadeAheadWhileThePreviousFrameShows) {
  auto window = SdlRenderer::Offscreen({1080, 1920});
  ASSERT_TRUE(window);
  window->SetBackgroundRasters(true);  // as a window's
  BuildScreen();
  const PixelBuffer together = Frame();  // the same screen, its art made in the frame

  // Fresh sprites for the window (the one that cannot be made keeps its failed one).
  auto fresh = [&] {
    for (Node* n : art)
      if (n != gone) n->GetComponent<Image>()->SetSprite(Sprite::Load(SpriteOf(n).name));
  };
  fresh();
  size_t drawn = 0;
  for (Node* n : art) drawn += Drawn(n);
  engine().SetRenderer(window.get());
  const size_t ahead = Sprite::rastersMadeAhead();
  const size_t madeTogether = Sprite::rastersMadeTogether();
  Step();
  PixelBuffer shown;
  EXPECT_FALSE(window->ReadPixels(shown)) << "the frame was held: nothing drawn yet";
  EXPECT_EQ(Sprite::rastersMadeAhead() - ahead, drawn) << "every picture drawn";
  Sprite::WaitForArtAhead();
  Step();
  ASSERT_TRUE(window->ReadPixels(shown));
  EXPECT_EQ(Sprite::rastersMadeTogether(), madeTogether) << "nothing made in the frame";
  for (Node* n : art) EXPECT_EQ(SpriteOf(n).rasterisations(), Drawn(n) || n == gone ? 1 : 0) << n->name();
  ASSERT_EQ(shown.width, together.width);
  EXPECT_TRUE(shown.rgba == together.rgba) << "the frames differ";

  // Held no longer than a short while: a frame whose art takes too long is drawn anyway.
  fresh();
  Step();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Step();
  EXPECT_EQ(Sprite::RastersInFlight(), 0u) << "the art it waited for was taken";
  engine().SetRenderer(nullptr);
}

}  // namespace
