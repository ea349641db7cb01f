#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ComposedOnce.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

std::vector<UiSystem*>& Systems() {
  static auto* systems = new std::vector<UiSystem*>();
  return *systems;
}

template <class T>
T* FindHandler(Node* n) {
  for (; n; n = n->parent())
    for (auto& c : n->components())
      if (auto* h = dynamic_cast<T*>(c.get()); h && c->isActiveAndEnabled()) return h;
  return nullptr;
}

// A handler is worth calling while its component is alive, enabled and on an active node.
template <class T>
bool Live(T* h) {
  if (!h) return false;
  auto* c = dynamic_cast<Component*>(h);
  return !c || c->isActiveAndEnabled();
}

template <class A, class B>
bool SameObject(A* a, B* b) {
  return a && b && dynamic_cast<const void*>(a) == dynamic_cast<const void*>(b);
}

bool GroupBlocks(const Node& n) {
  for (auto& c : n.components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts) return true;
  return false;
}

bool HasMask(const Node& n) {
  for (auto& c : n.components())
    if (dynamic_cast<RectMask*>(c.get()) && c->enabled()) return true;
  return false;
}

float RootScale(const Node& root) { return root.LocalMatrix().ScaleFactor().x; }

// --- hit testing

struct HitPass {
  Vec2 point;
  Graphic* Visit(const Node& n, const Affine& world, Vec2 size) const {
    if (GroupBlocks(n)) return nullptr;
    Vec2 local = world.Inverse().Apply(point);
    bool inside = local.x >= 0 && local.y >= 0 && local.x < size.x && local.y < size.y;
    if (inside || !HasMask(n)) {
      auto& kids = n.children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const Node& ch = **it;
        if (!ch.activeSelf()) continue;
        Vec2 chSize;
        Affine chWorld = world * LocalMatrixIn(ch.rect(), size, chSize);
        if (Graphic* g = Visit(ch, chWorld, chSize)) return g;
      }
    }
    if (!inside) return nullptr;
    auto& comps = n.components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
      auto* g = dynamic_cast<Graphic*>(it->get());
      if (g && g->raycastTarget && g->enabled() && !g->destroyed() && g->HitLocal(local, size)) return g;
    }
    return nullptr;
  }
  Graphic* Root(const Node& root) const {
    if (!root.activeSelf()) return nullptr;
    return Visit(root, root.LocalMatrix(), root.Size());
  }
};

// --- drawing

// Every node to draw in order, gathered first so that what lies wholly under something opaque
// drawn later can be left out: a screen of stacked ads would otherwise blend each pixel many
// times, which is what a window's GPU (often a software one) spends its frame on.
struct DrawItem {
  const Node* node;
  Affine world;
  Vec2 size;
  float alpha;
  float rootScale;
  Rect clip;       // what the node's own graphics are clipped to
  Rect childClip;  // pushed for its children when masked
  size_t end = 0;  // one past its last descendant
  bool masked = false;
  bool hidden = false;     // the node and its subtree are not drawn
  bool ownHidden = false;  // its own graphics are not drawn, its children are
};

bool Upright(const Affine& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

bool Inside(const Rect& r, const Rect& outer) {
  return r.x >= outer.x && r.y >= outer.y && r.right() <= outer.right() && r.bottom() <= outer.bottom();
}

// An upright node that is masked (its children are clipped to it) or has no children, and whose
// own graphics are images, draws nothing outside its rectangle (clipped): when an opaque
// rectangle drawn later holds that, it need not be drawn. Where each draw is rounded to whole
// pixels on its own, a texture may land a pixel off its rectangle, so there only masked nodes
// with plain fills are left out.
bool ImagesOnly(const DrawItem& item, bool exact) {
  for (auto& c : item.node->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled()) continue;
    auto* img = dynamic_cast<Image*>(g);
    if (!img || (!exact && img->sprite())) return false;
  }
  return true;
}
bool Hideable(const DrawItem& item, size_t index, bool exact) {
  bool leaf = item.end == index + 1;
  return Upright(item.world) && (item.masked || (exact && leaf)) && ImagesOnly(item, exact);
}

struct DrawPass {
  Renderer& renderer;
  std::vector<DrawItem>& items;

  void Gather(const Node& n, const Affine& world, Vec2 size, float alpha, const Rect& clip, float rootScale) {
    for (auto& c : n.components())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled())
        alpha *= std::clamp(g->alpha, 0.f, 1.f);
    if (alpha <= 0) return;
    size_t at = items.size();
    items.push_back({&n, world, size, alpha, rootScale, clip, clip});
    if (!n.children().empty()) {
      DrawItem& item = items[at];
      item.masked = HasMask(n);
      if (item.masked) {
        RenderContext ctx{renderer, world, size, alpha, rootScale, clip};
        item.childClip = clip.Intersect(ctx.NodeScreenRect());
      }
      Rect childClip = item.childClip;
      if (!item.masked || (childClip.w > 0 && childClip.h > 0))
        for (auto& chp : n.children()) {
          const Node& ch = *chp;
          if (!ch.activeSelf()) continue;
          Vec2 chSize;
          Affine chWorld = world * LocalMatrixIn(ch.rect(), size, chSize);
          Gather(ch, chWorld, chSize, alpha, childClip, rootScale);
        }
    }
    items[at].end = items.size();
  }
  void Gather(const Node& root) {
    if (!root.activeSelf()) return;
    Gather(root, root.LocalMatrix(), root.Size(), 1, Rect{-1e9f, -1e9f, 2e9f, 2e9f}, RootScale(root));
  }

  // From the top down: opaque rectangles seen so far hide what lies wholly under them.
  void Hide() {
    struct Cover {
      Rect rect;
      size_t item;
    };
    std::vector<Cover> covers;  // most recently drawn first, so by falling item index
    constexpr size_t kMaxCovers = 64;
    const bool exact = renderer.drawsExactRects();
    for (size_t i = items.size(); i-- > 0;) {
      DrawItem& item = items[i];
      if (!covers.empty() && Hideable(item, i, exact)) {
        RenderContext ctx{renderer, item.world, item.size, item.alpha, item.rootScale, item.clip};
        Rect bounds = item.clip.Intersect(ctx.NodeScreenRect());
        // Only what is drawn after the whole subtree covers it, not its own children.
        for (const Cover& c : covers) {
          if (c.item < item.end) break;
          if (Inside(bounds, c.rect)) {
            item.hidden = true;
            break;
          }
        }
      }
      // A node's own images under opaque art drawn after them, its own children's included (a
      // banner's background under its picture), are left out while its children are drawn.
      // Only where textures land exactly, so that the art surely covers every pixel.
      if (!item.hidden && exact && item.end > i + 1 && !covers.empty() && Upright(item.world) &&
          ImagesOnly(item, exact)) {
        RenderContext ctx{renderer, item.world, item.size, item.alpha, item.rootScale, item.clip};
        Rect bounds = item.clip.Intersect(ctx.NodeScreenRect());
        for (const Cover& c : covers)
          if (Inside(bounds, c.rect)) {
            item.ownHidden = true;
            break;
          }
      }
      if (item.hidden || covers.size() >= kMaxCovers || !Upright(item.world)) continue;
      RenderContext ctx{renderer, item.world, item.size, item.alpha, item.rootScale, item.clip};
      for (auto& c : item.node->components()) {
        auto* img = dynamic_cast<Image*>(c.get());
        Rect r;
        if (img && img->enabled() && img->OpaqueRect(ctx, r) && r.w > 0 && r.h > 0) covers.push_back({r, i});
      }
    }
  }

  // Vector art this frame draws that has no raster yet (a screen's first frame, a panel just
  // opened) is rasterised all at once on several cores, before the draws below would make it
  // one picture after another on the main thread; they find it ready, so the frame is complete
  // and sooner. What a renderer leaves to its background workers is not waited for here.
  // Calls `visit(ctx, component)` for every component of the nodes this frame draws, in draw
  // order; stops and returns true as soon as `visit` does.
  template <class Visit>
  bool VisitDrawn(Visit&& visit) {
    for (size_t i = 0; i < items.size();) {
      const DrawItem& item = items[i];
      if (item.hidden) {
        i = item.end;
        continue;
      }
      if (!item.ownHidden) {
        RenderContext ctx{renderer, item.world, item.size, item.alpha, item.rootScale, item.clip};
        for (auto& c : item.node->components())
          if (visit(ctx, c.get())) return true;
      }
      ++i;
    }
    return false;
  }

  // A renderer whose frames can wait (a window) has the art made ahead on the helper threads
  // instead: true while some of it is still being made, so the frame can be held meanwhile.
  bool PrepareArt(bool ahead) {
    if (!renderer.drawsPixels()) return false;
    static Sprite::Draws wanted;  // kept for its capacity; main-thread only
    wanted.clear();
    VisitDrawn([&](RenderContext& ctx, Component* c) {
      auto* img = dynamic_cast<Image*>(c);
      if (!img || !img->enabled()) return false;
      Vec2i pixels;
      if (Sprite* s = img->TextureWanted(ctx, pixels); s && s->isVector()) wanted.emplace_back(s, pixels);
      return false;
    });
    bool pending = false;
    if (ahead)
      pending = Sprite::RasteriseAhead(renderer, wanted);
    else
      Sprite::RasteriseTogether(renderer, wanted);
    wanted.clear();
    return pending;
  }

  // The labels this frame draws, made ahead while the frame is held (a window's): those not made
  // yet are made until `budget` has passed; true while some are left. The frame that then shows
  // the screen draws them from the text cache.
  bool PrepareText(std::chrono::steady_clock::duration budget) {
    if (!renderer.drawsPixels()) return false;
    const auto until = std::chrono::steady_clock::now() + budget;
    const size_t made = TextEngine::Get().rasterisations();
    return VisitDrawn([&](RenderContext& ctx, Component* c) {
      auto* label = dynamic_cast<Text*>(c);
      if (!label || !label->enabled()) return false;
      // Timed only once some label was made: a screen of labels in the cache costs lookups.
      if (TextEngine::Get().rasterisations() != made && std::chrono::steady_clock::now() >= until) return true;
      label->Prepare(ctx);
      return false;
    });
  }

  // A node drawn as one composed picture (a banner) names its group by its marker's serial.
  static uint64_t GroupKey(const Node& n) {
    for (auto& c : n.components())
      if (dynamic_cast<ComposedOnce*>(c.get()) && c->enabled()) return c->serial();
    return 0;
  }

  void Draw() {
    struct Open {
      size_t end;
      bool masked;
      bool group;
    };
    std::vector<Open> open;
    auto close = [&](const Open& o) {
      if (o.masked) renderer.PopClip();
      if (o.group) renderer.EndGroup();
    };
    for (size_t i = 0; i < items.size();) {
      while (!open.empty() && open.back().end <= i) {
        close(open.back());
        open.pop_back();
      }
      const DrawItem& item = items[i];
      if (item.hidden) {
        i = item.end;
        continue;
      }
      const uint64_t group = GroupKey(*item.node);
      if (group) renderer.BeginGroup(group);
      RenderContext ctx{renderer, item.world, item.size, item.alpha, item.rootScale, item.clip};
      if (!item.ownHidden)
        for (auto& c : item.node->components())
          if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(ctx);
      if (item.end > i + 1 || group) {
        if (item.masked) renderer.PushClip(item.childClip);
        open.push_back({item.end, item.masked, group != 0});
      }
      ++i;
    }
    for (; !open.empty(); open.pop_back()) close(open.back());
  }
};

}  // namespace

UiSystem::UiSystem() { Systems().push_back(this); }

UiSystem::~UiSystem() {
  auto& s = Systems();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

UiSystem* UiSystem::Current() { return engineUi ? engineUi() : nullptr; }

void UiSystem::Forget(const void* object) {
  for (UiSystem* s : Systems()) s->ForgetObject(object);
}

void UiSystem::ForgetObject(const void* o) {
  if (static_cast<const void*>(pressGraphic_) == o) pressGraphic_ = nullptr;
  if (static_cast<const void*>(pressHandler_) == o) pressHandler_ = nullptr;
  if (static_cast<const void*>(dragHandler_) == o) dragHandler_ = nullptr;
  if (static_cast<const void*>(focused_) == o) focused_ = nullptr;
}

// --- hit testing

Graphic* UiSystem::HitGraphic(Vec2 p, Node& overlay, Node& canvas) const {
  HitPass pass{p};
  if (Graphic* g = pass.Root(overlay)) return g;
  return pass.Root(canvas);
}

Node* UiSystem::HitTest(Vec2 p, Node& overlay, Node& canvas) const {
  Graphic* g = HitGraphic(p, overlay, canvas);
  return g ? g->node() : nullptr;
}

Node* UiSystem::HitTest(Vec2 p) const {
  if (!engineRoots) return nullptr;
  const EngineRoots roots = engineRoots();
  return HitTest(p, *roots.overlay, *roots.canvas);
}

// --- drawing

namespace {
std::vector<DrawItem>& Items() {
  static std::vector<DrawItem> items;  // kept for its capacity; drawing is main-thread only
  return items;
}
}  // namespace

bool UiSystem::PrepareDraw(Renderer& renderer, Node& canvas, Node& overlay, Node* feedback,
                           std::chrono::steady_clock::duration textBudget) {
  std::vector<DrawItem>& items = Items();
  items.clear();
  DrawPass pass{renderer, items};
  pass.Gather(canvas);
  pass.Gather(overlay);
  if (feedback) pass.Gather(*feedback);
  pass.Hide();
  prepared_ = renderer.id();
  const bool ahead = renderer.rastersInBackground() && Sprite::rasteriseAheadOn();
  const bool artPending = pass.PrepareArt(ahead);
  // While the helpers make the art, the main thread makes the labels, a few milliseconds a frame.
  const bool textPending = ahead && pass.PrepareText(textBudget);
  return artPending || textPending;
}

void UiSystem::Draw(Renderer& renderer, Node& canvas, Node& overlay, Node* feedback) {
  // Drawn as prepared in this frame; otherwise prepared now, its art made before it is drawn.
  if (prepared_ != renderer.id() && PrepareDraw(renderer, canvas, overlay, feedback)) Sprite::WaitForArtAhead();
  prepared_ = 0;
  DrawPass pass{renderer, Items()};
  pass.Draw();
}

// --- focus

void UiSystem::SetFocus(FocusHandler* handler) {
  if (handler == focused_) return;
  FocusHandler* old = focused_;
  focused_ = handler;
  if (old) old->OnBlur();
  // OnBlur may have moved the focus again; only announce what still holds.
  if (focused_ == handler && handler) handler->OnFocus();
}

// --- input

void UiSystem::ProcessInput(Input& input, Node& overlay, Node& canvas) {
  float threshold = kDragThresholdUnits * RootScale(canvas);
  for (const PointerEvent& e : input.pointerEvents()) {
    switch (e.type) {
      case PointerEvent::Type::Down:
        OnDown(e.position, overlay, canvas);
        break;
      case PointerEvent::Type::Move:
        OnMove(e.position, threshold);
        break;
      case PointerEvent::Type::Up:
        OnUp(e.position, overlay, canvas);
        break;
      case PointerEvent::Type::Wheel: {
        // A wheel event without a position of its own goes where the pointer last was.
        Vec2 at = (e.position.x != 0 || e.position.y != 0) ? e.position : lastPosition_;
        OnWheel(at, e.wheel, overlay, canvas);
        break;
      }
    }
  }
  if (focused_ && Live(focused_)) focused_->OnKeyboard(input);
}

void UiSystem::OnDown(Vec2 p, Node& overlay, Node& canvas) {
  if (pressed_) OnUp(lastPosition_, overlay, canvas);  // a lost release: finish the old press first
  lastPosition_ = p;
  data_ = {};
  data_.position = data_.pressPosition = p;
  pressGraphic_ = HitGraphic(p, overlay, canvas);
  Node* hit = pressGraphic_ ? pressGraphic_->node() : nullptr;
  data_.pressNode = hit;
  pressHandler_ = FindHandler<PointerHandler>(hit);
  dragHandler_ = FindHandler<DragHandler>(hit);
  pressed_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  // Tapping anywhere but the focused control takes the focus away.
  if (focused_ && !SameObject(focused_, pressHandler_)) ClearFocus();
  if (Live(pressHandler_)) pressHandler_->OnPointerDown(data_);
}

void UiSystem::OnMove(Vec2 p, float threshold) {
  data_.delta = p - lastPosition_;
  data_.position = p;
  lastPosition_ = p;
  if (!pressed_) return;
  if (eligibleForClick_ && !Live(dragHandler_)) {
    // Nothing under the finger scrolls, yet a finger drawn this far is a swipe, not a tap.
    Vec2 d = p - data_.pressPosition;
    if (std::sqrt(d.x * d.x + d.y * d.y) >= threshold) eligibleForClick_ = false;
  }
  if (!dragging_ && Live(dragHandler_)) {
    Vec2 d = p - data_.pressPosition;
    if (std::sqrt(d.x * d.x + d.y * d.y) >= threshold) {
      dragging_ = true;
      if (pressHandler_ && !SameObject(pressHandler_, dragHandler_)) {
        // The drag belongs to another control (a list under a button): the press is over.
        PointerHandler* h = pressHandler_;
        pressHandler_ = nullptr;
        eligibleForClick_ = false;
        if (Live(h)) h->OnPointerUp(data_);
      }
      if (Live(dragHandler_)) dragHandler_->OnBeginDrag(data_);
    }
  }
  if (dragging_ && Live(dragHandler_)) dragHandler_->OnDrag(data_);
}

void UiSystem::OnUp(Vec2 p, Node& overlay, Node& canvas) {
  data_.delta = p - lastPosition_;
  data_.position = p;
  lastPosition_ = p;
  if (!pressed_) return;
  pressed_ = false;
  PointerHandler* press = pressHandler_;
  if (Live(press)) {
    press->OnPointerUp(data_);
    Graphic* g = HitGraphic(p, overlay, canvas);
    PointerHandler* upHandler = FindHandler<PointerHandler>(g ? g->node() : nullptr);
    if (eligibleForClick_ && upHandler == press && pressHandler_ == press && Live(press))
      press->OnPointerClick(data_);
  }
  if (dragging_ && Live(dragHandler_)) dragHandler_->OnEndDrag(data_);
  dragging_ = false;
  pressGraphic_ = nullptr;
  pressHandler_ = nullptr;
  dragHandler_ = nullptr;
}

void UiSystem::OnWheel(Vec2 p, Vec2 wheel, Node& overlay, Node& canvas) {
  Graphic* g = HitGraphic(p, overlay, canvas);
  ScrollHandler* h = FindHandler<ScrollHandler>(g ? g->node() : nullptr);
  if (!Live(h)) return;
  PointerData d;
  d.position = p;
  d.wheel = wheel;
  d.pressNode = g ? g->node() : nullptr;
  h->OnScroll(d);
}

}  // namespace engine
