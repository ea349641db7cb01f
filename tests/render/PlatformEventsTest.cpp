/*
 * Checks the platform layer between SDL and the engine: the default window size, the fit of the
 * logical screen into a window, and the translation of SDL events into pointer, key, text, focus
 * and quit input. The event tests build SDL events by hand and feed them through one
 * EventTranslator, which remembers such things as a held press between events, into an Input that
 * is then read back. Nothing clears that Input between feeds, so the expected lists hold a whole
 * test's events in order.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/WindowSize.h"
#include "engine/render/Letterbox.h"

using namespace engine;

namespace {

TEST(WindowSize, FollowsTheDisplaysScaleAndStaysOnTheDesktop) {
  struct {
    const char* what;
    const char* gdkScale;
    const char* gdkDpiScale;
    float dpi;
    // The window starts at half the logical size times the display scale: 1080x1920 at 1.5 gives
    // 810x1440. A desktop of {0, 0} sets no limit. In the row that must shrink, 972 is nine tenths
    // of the desktop's 1080 and 547 is 972 * 1080 / 1920 rounded.
    Vec2i logical, desktop, window;
  } cases[] = {
      {"plain 96 dpi display", "", "", 96, {1080, 1920}, {1920, 1080}, {540, 960}},
      {"nothing known", "", "", 0, {1080, 1920}, {0, 0}, {540, 960}},
      {"144 dpi: one and a half", "", "", 144, {1080, 1920}, {2560, 1600}, {810, 1440}},
      {"GDK_SCALE wins over the DPI", "2", "", 96, {1080, 1920}, {3840, 2160}, {1080, 1920}},
      {"GDK_DPI_SCALE refines GDK_SCALE", "2", "0.75", 96, {1080, 1920}, {3840, 2160}, {810, 1440}},
      {"a fractional GDK_SCALE counts whole", "2.5", "", 96, {1080, 1920}, {3840, 2160}, {1080, 1920}},
      {"GDK_SCALE that is no number falls back to the DPI",
       "big",
       "",
       192,
       {1080, 1920},
       {3840, 2160},
       {1080, 1920}},
      {"a slightly odd DPI keeps the plain size", "", "", 101, {1080, 1920}, {1920, 1080}, {540, 960}},
      {"a nonsense DPI is ignored", "", "", 5000, {1080, 1920}, {1920, 1080}, {540, 960}},
      {"below 96 dpi the window is not made smaller", "", "", 72, {1080, 1920}, {1920, 1080}, {540, 960}},
      {"too tall for the desktop: shrunk, aspect kept", "2", "", 96, {1080, 1920}, {1920, 1080}, {547, 972}},
      {"the logical screen sets the shape", "", "", 96, {720, 1280}, {1920, 1080}, {360, 640}},
  };
  for (const auto& c : cases) {
    float scale = DisplayScale(c.gdkScale, c.gdkDpiScale, c.dpi);
    EXPECT_EQ(DefaultWindowSize(c.logical, scale, c.desktop), c.window) << c.what;
  }
}

TEST(Letterbox, FitsTheScreenCentredWithBars) {
  struct {
    Vec2i output;
    float scale;
    Vec2i viewport;
  } cases[] = {
      {{540, 960}, 0.5f, {0, 0}},     // same shape: no bars
      {{1000, 960}, 0.5f, {460, 0}},  // wide window: bars left and right
      {{540, 1200}, 0.5f, {0, 240}},  // tall window: bars above and below
      {{2160, 3840}, 2.f, {0, 0}},
      {{541, 960}, 0.5f, {1, 0}},  // a spare pixel is shared out in whole logical pixels
  };
  for (auto& c : cases) {
    // The scale is the smaller of the two ratios, and the viewport is the bar in logical pixels.
    // For 1000x960 the ratios are 0.93 and 0.5, so the screen is 540 wide; 230 output pixels
    // remain on each side, or 460 logical ones.
    Letterbox b = Letterbox::Fit(c.output, {1080, 1920});
    EXPECT_FLOAT_EQ(b.scale, c.scale) << c.output.x << "x" << c.output.y;
    EXPECT_EQ(b.viewport, c.viewport) << c.output.x << "x" << c.output.y;
    // A logical rectangle maps out and back to itself.
    Rect out = b.ToOutput({100, 200, 300, 400});
    EXPECT_EQ(b.ToLogical(out.pos()), (Vec2{100, 200}));
  }
}

// SDL_Event is a union, so motion and button events must be filled in through the member that
// matches their type.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}

// Touch positions are fractions of the window from 0 to 1, unlike the mouse's window pixels.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = id, e.tfinger.touchId = touch;
  return e;
}

SDL_Event Key(SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

using T = PointerEvent::Type;

class Events : public ::testing::Test {
 protected:
  // A 1000x960 window: the 1080x1920 screen at half size, 230 window pixels of bar each side.
  void SetUp() override { tr.SetMapping({1000, 960}, {1000, 960}, {1080, 1920}); }
  void Feed(const SDL_Event& e) { tr.Translate(e, input); }
  EventTranslator tr;
  Input input;
};

TEST_F(Events, MouseBecomesThePointerInLogicalPixels) {
  // Window x 230 to 770 is the screen between the bars, so 500 becomes (500 - 230) / 0.5 = 540.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));
  Feed(Mouse(SDL_MOUSEMOTION, 230, 0));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 770, 960));
  auto& ev = input.pointerEvents();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].type, T::Down);
  EXPECT_EQ(ev[0].position, (Vec2{540, 960}));
  EXPECT_EQ(ev[1].type, T::Move);
  EXPECT_EQ(ev[1].position, (Vec2{0, 0}));
  EXPECT_EQ(ev[2].type, T::Up);
  EXPECT_EQ(ev[2].position, (Vec2{1080, 1920}));
}

TEST_F(Events, HighDpiOutputMapsFromWindowCoordinates) {
  // The window has half as many units as the output has pixels: 270 doubles to 540, and the fit
  // itself then has scale 1.
  tr.SetMapping({540, 960}, {1080, 1920}, {1080, 1920});
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  EXPECT_EQ(input.pointerEvents()[0].position, (Vec2{540, 960}));
}

TEST_F(Events, OnlyTheLeftButtonPressesAndOnlyAfterAPress) {
  Feed(Mouse(SDL_MOUSEBUTTONUP, 500, 480));  // no press before
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_RIGHT));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 500, 480, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(Events, TouchDrivesThePointerOnceAndOneFingerAtATime) {
  Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // SDL's copy of it
  Feed(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2));                                     // a second finger
  Feed(Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 2));
  // 0.23 of 1000 is window x 230, the left edge of the screen, so the move arrives at logical x 0.
  Feed(Finger(SDL_FINGERMOTION, 0.23f, 0.5f));
  Feed(Finger(SDL_FINGERUP, 0.23f, 0.5f));
  Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3, SDL_MOUSE_TOUCHID));  // the mouse copied as touch
  auto& ev = input.pointerEvents();
  // Of the seven events fed in, just the first finger's own three get through.
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].type, T::Down);
  EXPECT_EQ(ev[0].position, (Vec2{540, 960}));
  EXPECT_EQ(ev[1].type, T::Move);
  EXPECT_EQ(ev[1].position, (Vec2{0, 960}));
  EXPECT_EQ(ev[2].type, T::Up);
}

TEST_F(Events, WheelScrollsWhereThePointerIs) {
  // The wheel events below are given no position, so the place they report has to come from this
  // earlier move.
  Feed(Mouse(SDL_MOUSEMOTION, 500, 480));
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.preciseY = 1.5f;
  w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Feed(w);
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the other way round
  Feed(w);
  auto& ev = input.pointerEvents();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[1].type, T::Wheel);
  EXPECT_EQ(ev[1].position, (Vec2{540, 960}));
  EXPECT_EQ(ev[1].wheel, (Vec2{0, 1.5f}));
  EXPECT_EQ(ev[2].wheel, (Vec2{0, -1.5f}));
}

TEST_F(Events, KeysMapToEngineKeysAndOnlyEditingKeysRepeat) {
  struct {
    SDL_Keycode sdl;
    engine::Key key;
  } cases[] = {{SDLK_a, engine::Key::A},
               {SDLK_z, engine::Key::Z},
               {SDLK_0, engine::Key::Num0},
               {SDLK_9, engine::Key::Num9},
               {SDLK_KP_5, engine::Key::Num5},
               {SDLK_SPACE, engine::Key::Space},
               {SDLK_ESCAPE, engine::Key::Escape},
               {SDLK_AC_BACK, engine::Key::Escape},
               {SDLK_KP_ENTER, engine::Key::Return},
               {SDLK_BACKSPACE, engine::Key::Backspace},
               {SDLK_F1, engine::Key::Unknown}};
  for (auto& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << c.sdl;

  Feed(Key(SDLK_SPACE));
  Feed(Key(SDLK_SPACE, true));
  Feed(Key(SDLK_BACKSPACE, true));
  Feed(Key(SDLK_F1));
  // The held Space adds nothing more and F1 has no engine key, while Backspace is taken even
  // though it was sent just as a repeat.
  EXPECT_EQ(input.keysDown(), (std::vector<engine::Key>{engine::Key::Space, engine::Key::Backspace}));
}

TEST_F(Events, TextAndImeCompositionReachTheInput) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  SDL_strlcpy(e.edit.text, "guang", sizeof e.edit.text);
  Feed(e);
  EXPECT_EQ(input.composition(), "guang");
  char longer[] = "一二三四五六七八九十十一";
  e = {};
  e.type = SDL_TEXTEDITING_EXT;
  // The 12 characters take 36 bytes in UTF-8, more than the fixed array of a plain editing event
  // holds, so this kind of event carries a pointer to the text instead.
  e.editExt.text = longer;
  Feed(e);
  EXPECT_EQ(input.composition(), longer);
  e = {};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "广告", sizeof e.text.text);
  Feed(e);
  EXPECT_EQ(input.text(), "广告");
  // Committed text ends the composition it came from.
  EXPECT_EQ(input.composition(), "");
}

TEST_F(Events, ClosingTheWindowQuits) {
  Feed(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(input.quitRequested());
  // A second Input, because the first already has its quit flag set and would hide a missed
  // SDL_QUIT.
  Input other;
  SDL_Event q{};
  q.type = SDL_QUIT;
  tr.Translate(q, other);
  EXPECT_TRUE(other.quitRequested());
}

TEST_F(Events, LosingFocusReleasesAHeldPointer) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));
  // Losing focus itself sends the release, at the last known pointer position; the real button-up
  // that follows finds nothing held and adds nothing.
  Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 500, 480));  // arrives late or never; either way one release
  auto& ev = input.pointerEvents();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[1].type, T::Up);
  EXPECT_EQ(ev[1].position, (Vec2{540, 960}));
  EXPECT_FALSE(input.focused());
  Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(input.focused());
}

TEST(TextInputWithoutWindow, DoesNothing) {
  // With no window, starting leaves text input inactive and stopping has nothing to end.
  StartTextInput({0, 0, 100, 40});
  EXPECT_FALSE(TextInputActive());
  StopTextInput();
}

}  // namespace
