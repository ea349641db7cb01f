#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace uitest {

using namespace engine;

// An engine on the virtual clock with a 1080x1920 screen (one pixel per canvas unit) and a
// counting null renderer, plus helpers that push real pointer events through Input.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : renderer_(Vec2i{1080, 1920}) {
    EngineOptions o;
    o.screen = {1080, 1920};
    engine_ = std::make_unique<Engine>(o);
    engine_->SetRenderer(&renderer_);
  }

  // The trees go before the derived fixture's members, which their listeners may touch.
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  Node& canvas() { return engine_->canvas(); }
  Node& overlay() { return engine_->overlay(); }
  NullRenderer& renderer() { return renderer_; }

  // A child placed by its top-left corner in the parent's units.
  static Node* Box(Node& parent, const std::string& name, Rect r) {
    Node* n = parent.AddChild(name);
    n->rect().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
    return n;
  }
  // A box with a raycast-target image.
  static Node* Panel(Node& parent, const std::string& name, Rect r) {
    Node* n = Box(parent, name, r);
    n->AddComponent<Image>();
    return n;
  }

  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void Push(PointerEvent::Type t, Vec2 p) { engine_->input().PushPointer({t, p, {}}); }
  // Down and up at one point, delivered in one frame.
  void Tap(Vec2 p) {
    Push(PointerEvent::Type::Down, p);
    Push(PointerEvent::Type::Up, p);
    Step();
  }
  // Press at `from`, move to `to` in `steps` frames, release.
  void Drag(Vec2 from, Vec2 to, int steps = 5) {
    Push(PointerEvent::Type::Down, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      Push(PointerEvent::Type::Move, from + (to - from) * (float(i) / steps));
      Step();
    }
    Push(PointerEvent::Type::Up, to);
    Step();
  }
  void Wheel(Vec2 at, float steps) {
    engine_->input().PushPointer({PointerEvent::Type::Wheel, at, {0, steps}});
    Step();
  }

 private:
  NullRenderer renderer_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace uitest
