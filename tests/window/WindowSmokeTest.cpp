// Opens the real SDL window (under Xvfb in the test run), draws a few frames and feeds events
// through SDL's own queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextEngine.h"

using namespace engine;

namespace {

std::unique_ptr<Window> OpenOrFail(WindowOptions options = {}) {
  options.vsync = false;  // a virtual display has no refresh to wait for
  // The pointer checks below map window pixels of this size; by default it follows the display.
  if (options.windowSize.x <= 0) options.windowSize = {540, 960};
  auto w = Window::Open(options);
  if (!w) ADD_FAILURE() << "no window: " << (Log::Lines().empty() ? "" : Log::Lines().back().text);
  return w;
}

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(Window, OpensShowsTheLogicalScreenAndDrawsFrames) {
  auto window = OpenOrFail();
  if (!window) return;
  Renderer& r = window->renderer();
  EXPECT_EQ(r.outputSize(), (Vec2i{1080, 1920}));
  EXPECT_NE(r.name().find("sdl"), std::string::npos);

  auto sprite = Sprite::FromPixels("white", PixelBuffer{2, 2, std::vector<uint8_t>(16, 255)});
  Input input;
  for (int frame = 0; frame < 5; ++frame) {
    window->PollEvents(input);
    input.BeginFrame();
    r.BeginFrame(Color{20, 20, 40, 255});
    r.PushClip({0, 0, 1080, 1000});
    r.FillRect({100, 100, 880, 400}, Color{255, 200, 0, 255});
    if (auto t = sprite->TextureFor(r, {200, 200}))
      r.DrawTexture(*t, {0, 0, 2, 2}, {440, 600, 200, 200}, Color{0, 128, 255, 200}, float(frame * 10));
    TextStyle style;
    style.fontSize = 60;
    if (auto* text = TextEngine::Get().Render(r, "广告收集者", style, 0, 1))
      r.DrawTexture(*text->texture, {0, 0, float(text->size.x), float(text->size.y)},
                    {100, 1200, float(text->size.x), float(text->size.y)}, Color::White());
    r.PopClip();
    r.EndFrame();
    EXPECT_EQ(r.stats().fills, 1);
    input.EndFrame();
  }
  PixelBuffer px;
  EXPECT_FALSE(r.ReadPixels(px));  // screenshots come from an offscreen renderer
}

// A window leaves out the draws that later opaque ones hide (ads stacked over ads, a panel over
// the hub) and cuts those partly hidden to what shows, and the frame is the same to the last bit
// as when every draw is carried out.
TEST(Window, DrawsHiddenUnderOpaqueOnesAreLeftOutAndTheFrameIsTheSame) {
  auto window = OpenOrFail();
  if (!window) return;
  auto* r = dynamic_cast<SdlRenderer*>(&window->renderer());
  ASSERT_NE(r, nullptr);
  if (r->isSoftware()) GTEST_SKIP() << "no GL in this display";
  // A card: opaque with rounded (transparent) corners, and a translucent glyph-like texture.
  PixelBuffer card{64, 40, std::vector<uint8_t>(64 * 40 * 4, 255)};
  for (int y : {0, 39})
    for (int x : {0, 63}) card.rgba[(size_t(y) * 64 + x) * 4 + 3] = 0;
  PixelBuffer glyph{16, 16, std::vector<uint8_t>(16 * 16 * 4, 180)};
  auto cardSprite = Sprite::FromPixels("card", card), glyphSprite = Sprite::FromPixels("glyph", glyph);
  auto frame = [&](bool cull, bool backdrop) {
    r->SetOcclusionCulling(cull);
    r->BeginFrame(Color{20, 20, 40, 255});
    if (backdrop) r->FillRect({0, 0, 1080, 1920}, Color{240, 240, 250, 255});  // a panel's background
    auto cardTex = cardSprite->TextureFor(*r, {64, 40});
    auto glyphTex = glyphSprite->TextureFor(*r, {16, 16});
    for (int i = 0; i < 24; ++i) {  // stacked banners: each mostly under the next ones
      const float y = 100 + float(i % 8) * 120.5f, x = float(i / 8) * 30.25f;
      r->FillRect({x + 20, y, 900, 300}, Color{uint8_t(40 * i), 200, 90, 255});
      r->DrawTexture(*cardTex, {0, 0, 64, 40}, {x + 40, y + 20, 860, 260}, Color::White());
      r->DrawTexture(*glyphTex, {0, 0, 16, 16}, {x + 60, y + 40, 48, 48}, Color{255, 0, 0, 255});
      if (i % 5 == 0) r->FillRect({x, y + 50, 1000, 40}, Color{0, 0, 0, 120});  // a translucent band
    }
    r->PushClip({0, 1300, 1080, 300});
    r->FillRect({0, 1250, 1080, 500}, Color{250, 250, 250, 255});
    r->DrawTexture(*cardTex, {0, 0, 64, 40}, {100, 1320, 880, 250}, Color::White(), 8.f);  // turned
    r->PopClip();
    PixelBuffer px;
    EXPECT_TRUE(r->ReadPixels(px));
    r->EndFrame();
    return std::make_pair(px, r->stats().pixels);
  };
  frame(false, false);
  for (bool backdrop : {false, true}) {
    SCOPED_TRACE(backdrop ? "over a screen-filling background" : "over the clear");
    auto [every, allPixels] = frame(false, backdrop);
    auto [culled, culledPixels] = frame(true, backdrop);
    EXPECT_GT(r->culledDraws(), 10);
    EXPECT_GT(r->trimmedDraws(), 10) << "cut to the parts that show";
    EXPECT_LT(culledPixels, 0.6 * allPixels);
    // Covered whole by opaque draws, the frame needs no clear.
    EXPECT_EQ(r->clearLeftOut(), backdrop);
    ASSERT_EQ(culled.width, every.width);
    size_t differing = 0;
    for (size_t i = 0; i < every.rgba.size(); ++i) differing += every.rgba[i] != culled.rgba[i];
    EXPECT_EQ(differing, 0u) << "bytes that differ";
  }
  r->SetOcclusionCulling(true);
}

TEST(Window, PointerEventsArriveInLogicalPixels) {
  auto window = OpenOrFail();
  if (!window) return;
  Input input;
  window->PollEvents(input);  // settle whatever the window manager sent on opening
  input.EndFrame();
  PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  PushMouse(SDL_MOUSEBUTTONUP, 540, 960);
  window->PollEvents(input);
  std::vector<PointerEvent> presses;
  for (auto& e : input.pointerEvents())
    if (e.type != PointerEvent::Type::Move) presses.push_back(e);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(presses[0].position, (Vec2{540, 960}));
  EXPECT_EQ(presses[1].position, (Vec2{1080, 1920}));
}

TEST(Window, QuitEventAsksTheGameToQuit) {
  auto window = OpenOrFail();
  if (!window) return;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Input input;
  window->PollEvents(input);
  EXPECT_TRUE(input.quitRequested());
}

TEST(Window, TextInputStartsAndStopsWithAWindow) {
  auto window = OpenOrFail();
  if (!window) return;
  EXPECT_FALSE(TextInputActive());  // no field has focus yet
  StartTextInput({100, 800, 880, 120});
  EXPECT_TRUE(TextInputActive());
  StopTextInput();
  EXPECT_FALSE(TextInputActive());
  window.reset();
  StartTextInput({100, 800, 880, 120});  // after closing it is a no-op again
  EXPECT_FALSE(TextInputActive());
}

TEST(Window, ALogicalSizeChangeKeepsTheMappingRight) {
  WindowOptions options;
  options.logicalSize = {720, 1280};
  auto window = OpenOrFail(options);
  if (!window) return;
  EXPECT_EQ(window->renderer().outputSize(), (Vec2i{720, 1280}));
  window->SetLogicalSize({1080, 1920});
  EXPECT_EQ(window->renderer().outputSize(), (Vec2i{1080, 1920}));
  Input input;
  window->PollEvents(input);
  input.EndFrame();
  PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  window->PollEvents(input);
  ASSERT_FALSE(input.pointerEvents().empty());
  EXPECT_EQ(input.pointerEvents().back().position, (Vec2{540, 960}));
}

}  // namespace
