#include "sdk/ads/NativeAdView.h"

#include <algorithm>
#include <atomic>

#include "sdk/ads/NativeAd.h"
#include "sdk/ads/NativeRenderView.h"

#include "engine/Node.h"

namespace sdk::ads {

namespace {
std::atomic<uint64_t> g_nextHandle{1};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

engine::Color ParseArgb(const std::string& text, engine::Color fallback) {
  if (text.size() != 7 && text.size() != 9) return fallback;
  if (text[0] != '#') return fallback;
  uint32_t v = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    int d = HexDigit(text[i]);
    if (d < 0) return fallback;
    v = v * 16 + uint32_t(d);
  }
  if (text.size() == 7) return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
  return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
}

NativeLayout ComputeNativeLayout(const NativeConfig& config, const RenderOptions& options, engine::Vec2i screen) {
  const float density = screen.x > 0 ? float(screen.x) / 360.f : 1.f;
  auto px = [&](const NativeItemProperty& p) {
    float k = p.usesPixel ? 1.f : density;
    return engine::Rect{p.x * k, p.y * k, std::max(0, p.width) * k, std::max(0, p.height) * k};
  };
  NativeLayout out;
  engine::Rect frame = px(config.parentProperty);
  if (frame.w <= 0) frame.w = float(screen.x);
  auto pos = options.find(render::kPosition);
  bool atEdge = pos != options.end() && (pos->second == render::kTop || pos->second == render::kBottom);
  if (atEdge) {
    frame.x = 0;
    frame.w = float(screen.x);
  }
  const NativeItemProperty* items[] = {&config.appIconProperty, &config.mainImageProperty, &config.titleProperty,
                                       &config.descProperty,    &config.adLogoProperty,    &config.ctaButtonProperty,
                                       &config.dislikeButtonProperty};
  engine::Rect* slots[] = {&out.appIcon, &out.mainImage, &out.title, &out.desc, &out.adLogo, &out.ctaButton,
                           &out.dislikeButton};
  // Pull each element inside the frame's width first: the content height depends on it.
  engine::Rect local[7];
  float contentBottom = 0;
  for (int i = 0; i < 7; ++i) {
    engine::Rect r = px(*items[i]);
    r.w = std::min(r.w, frame.w);
    r.x = std::clamp(r.x, 0.f, frame.w - r.w);
    r.y = std::max(0.f, r.y);
    local[i] = r;
    if (r.w > 0 && r.h > 0) contentBottom = std::max(contentBottom, r.bottom());
  }
  auto adaptive = options.find(render::kAdaptiveHeight);
  if (adaptive != options.end() && adaptive->second == "1") frame.h = std::max(1.f, contentBottom);
  if (frame.h <= 0) frame.h = std::max(1.f, contentBottom);
  if (atEdge) frame.y = pos->second == render::kTop ? 0.f : float(screen.y) - frame.h;
  for (int i = 0; i < 7; ++i) {
    engine::Rect r = local[i];
    // Below a fixed frame an element is cut, down to nothing.
    r.y = std::min(r.y, frame.h);
    r.h = std::max(0.f, std::min(r.h, frame.h - r.y));
    *slots[i] = {frame.x + r.x, frame.y + r.y, r.w, r.h};
  }
  out.frame = frame;
  return out;
}

NativeAdView::NativeAdView(NativeConfig config) : config_(std::move(config)), handle_(g_nextHandle++) {}

NativeAdView::~NativeAdView() {
  if (AdNetwork* net = AdNetwork::Current()) net->native().ReleaseView(handle_);
}

engine::Node* NativeAdView::node() const {
  AdNetwork* net = AdNetwork::Current();
  if (!net) return nullptr;
  NativeRenderView* v = net->native().ViewByHandle(handle_);
  return v ? v->node() : nullptr;
}

}  // namespace sdk::ads
