/*
 * Translates SDL events into the engine's Input. Mouse and touch are merged into one pointer:
 * mouseDown_ and fingerDown_ record which of them holds the press, and the other cannot start a
 * second one meanwhile. Positions go from window units to output pixels and then through the
 * letterbox to logical pixels, so SetMapping must have been called with the current sizes before
 * events are translated. Keys, text, focus and quit requests go straight to Input.
 */
#include "engine/platform/SdlEvents.h"

namespace engine {

Key KeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return Key(int(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return Key(int(Key::Num0) + (key - SDLK_0));
  // SDL numbers the keypad from 1 to 9 with 0 after them, so 0 needs its own case below; keypad 3
  // is Num1 + 2, Num3.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Key(int(Key::Num1) + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0:
      return Key::Num0;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // Android's back button
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_F3:
      return Key::F3;
    default:
      return Key::Unknown;
  }
}

namespace {
// Held keys repeat only where repeating means something: editing a text.
bool Repeats(Key k) {
  switch (k) {
    case Key::Backspace:
    case Key::Delete:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      return true;
    default:
      return false;
  }
}
}  // namespace

void EventTranslator::SetMapping(Vec2i window, Vec2i output, Vec2i logical) {
  window_ = window;
  box_ = Letterbox::Fit(output, logical);
  // A window 800 wide with an output of 1600 gives 2, as on a high-density display. A window
  // without size gives 1, which avoids dividing by zero.
  outputPerWindow_ = {window.x > 0 ? float(output.x) / window.x : 1.f,
                      window.y > 0 ? float(output.y) / window.y : 1.f};
}

Vec2 EventTranslator::WindowToLogical(Vec2 p) const {
  return box_.ToLogical({p.x * outputPerWindow_.x, p.y * outputPerWindow_.y});
}

Rect EventTranslator::LogicalToWindow(const Rect& r) const {
  // Undoes WindowToLogical in reverse order: the letterbox first, then the pixel ratio, for sizes
  // as well as positions.
  Rect o = box_.ToOutput(r);
  return {o.x / outputPerWindow_.x, o.y / outputPerWindow_.y, o.w / outputPerWindow_.x,
          o.h / outputPerWindow_.y};
}

void EventTranslator::Pointer(Input& input, PointerEvent::Type type, Vec2 windowPoint) {
  PointerEvent e;
  e.type = type;
  e.position = WindowToLogical(windowPoint);
  // Remembered for events that use no position of their own: the wheel, and the release made when
  // focus is lost.
  last_ = e.position;
  input.PushPointer(e);
}

void EventTranslator::Translate(const SDL_Event& ev, Input& input) {
  using T = PointerEvent::Type;
  switch (ev.type) {
    // SDL also reports touches as mouse events and the mouse as touches; each is taken once.
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL made from a touch are skipped, as the finger cases handle the touch
      // itself.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      mouseDown_ = true;
      Pointer(input, T::Down, {float(ev.button.x), float(ev.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only if its press was taken, so a click ignored during a touch sends no
      // stray Up.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      Pointer(input, T::Up, {float(ev.button.x), float(ev.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      Pointer(input, T::Move, {float(ev.motion.x), float(ev.motion.y)});
      break;
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL reports reversed values under "natural" scrolling; negating them keeps y positive away
      // from the user.
      float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      PointerEvent e;
      e.type = T::Wheel;
      e.position = last_;
      e.wheel = {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip};
      input.PushPointer(e);
      break;
    }
    case SDL_FINGERDOWN:
      // Only the first finger acts as the pointer; others are ignored until it lifts.
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_ || mouseDown_) break;
      fingerDown_ = true;
      finger_ = ev.tfinger.fingerId;
      // SDL gives touch positions as fractions of the window: 0.5 in a window 800 wide is 400.
      Pointer(input, T::Down, {ev.tfinger.x * window_.x, ev.tfinger.y * window_.y});
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || ev.tfinger.fingerId != finger_) break;
      Pointer(input, T::Move, {ev.tfinger.x * window_.x, ev.tfinger.y * window_.y});
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || ev.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      Pointer(input, T::Up, {ev.tfinger.x * window_.x, ev.tfinger.y * window_.y});
      break;
    case SDL_KEYDOWN: {
      Key k = KeyFromSdl(ev.key.keysym.sym);
      // Holding Backspace keeps deleting, while holding Space or Return counts as one press.
      if (k != Key::Unknown && (!ev.key.repeat || Repeats(k))) input.PushKeyDown(k);
      break;
    }
    case SDL_TEXTINPUT:
      input.PushText(ev.text.text);
      // The committed text replaces what was being composed, so the preview must go or it would
      // show twice.
      input.SetComposition("");
      break;
    case SDL_TEXTEDITING:
      input.SetComposition(ev.edit.text);
      break;
    case SDL_TEXTEDITING_EXT:
      input.SetComposition(ev.editExt.text ? ev.editExt.text : "");
      break;
    case SDL_QUIT:
      input.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          input.RequestQuit();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input.SetFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A release outside the window may never come; end the press rather than leave it held.
          if (mouseDown_ || fingerDown_) {
            // With both flags cleared, a real release that arrives later is ignored, and the press
            // ends once.
            mouseDown_ = fingerDown_ = false;
            PointerEvent e;
            e.type = T::Up;
            e.position = last_;
            input.PushPointer(e);
          }
          input.SetFocus(false);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
