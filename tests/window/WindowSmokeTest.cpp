// Opens the real SDL window (under Xvfb in the test run), draws a few frames and feeds events
// through SDL's own queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/Window.h"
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
