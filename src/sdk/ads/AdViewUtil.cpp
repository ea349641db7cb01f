#include "sdk/ads/AdViewUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

namespace sdk::ads {

using engine::Color;
using engine::Node;
using engine::Rect;

float PixelsPerUnit() {
  float s = engine::Engine::Current()->canvasScale();
  return s > 0 ? s : 1.f;
}

void PlaceLocal(Node& node, float x, float y, float w, float h) {
  node.rect().Place({0, 0}, {0, 0}, {x, y}, {w, h});
}

void PlaceAtPixels(Node& node, float x, float y, float w, float h) {
  float k = PixelsPerUnit();
  PlaceLocal(node, x / k, y / k, w / k, h / k);
}

namespace {

// What an ad picture shows until its art is rasterised: a soft grey under the headline.
constexpr Color kArtPlaceholder{222, 226, 234, 255};

std::string Hex(Color c) { return engine::uikit::SvgColour(c); }

// Shapes drawn as SVG, made once per size and colour; they rasterise at the size drawn.
// While a shape is rasterised its colour stands in (a square box for a frame or two).
engine::SpritePtr ShapeSprite(const std::string& key, const std::string& svg,
                              Color placeholder = Color::Clear()) {
  return engine::uikit::SvgSprite(key, svg, true, placeholder);
}

engine::SpritePtr RoundedSprite(float w, float h, float r, Color top, Color bottom) {
  int W = std::max(1, int(w + 0.5f)), H = std::max(1, int(h + 0.5f));
  int R = std::min(int(r + 0.5f), std::min(W, H) / 2);
  char key[128];
  std::snprintf(key, sizeof key, "adshape:%dx%d:%d:%s%s:%d:%d", W, H, R, Hex(top).c_str(),
                Hex(bottom).c_str(), top.a, bottom.a);
  char svg[768];
  std::snprintf(
      svg, sizeof svg,
      "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'><defs>"
      "<linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='%s' "
      "stop-opacity='%.3f'/><stop offset='1' stop-color='%s' stop-opacity='%.3f'/></linearGradient></defs>"
      "<rect width='%d' height='%d' rx='%d' fill='url(#g)'/></svg>",
      W, H, W, H, Hex(top).c_str(), top.a / 255.0, Hex(bottom).c_str(), bottom.a / 255.0, W, H, R);
  return ShapeSprite(key, svg, top);
}

engine::SpritePtr CrossSprite(Color c) {
  std::string key = "adcross:" + Hex(c);
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'><path d='M18 18 "
      "L46 46 M46 18 L18 46' stroke='" +
      Hex(c) + "' stroke-width='6' stroke-linecap='round'/></svg>";
  return ShapeSprite(key, svg);
}

}  // namespace

engine::SpritePtr SpeakerSprite(bool muted, Color c) {
  std::string key = std::string(muted ? "adspeaker-off:" : "adspeaker-on:") + Hex(c);
  std::string col = Hex(c);
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
      "<path d='M12 25 L22 25 L34 14 L34 50 L22 39 L12 39 Z' fill='" +
      col + "'/>";
  if (muted)
    svg += "<path d='M42 25 L54 39 M54 25 L42 39' stroke='" + col +
           "' stroke-width='4.5' stroke-linecap='round'/>";
  else
    svg += "<path d='M41 24 Q46 32 41 40 M47 18 Q56 32 47 46' fill='none' stroke='" + col +
           "' stroke-width='4.5' stroke-linecap='round'/>";
  svg += "</svg>";
  return ShapeSprite(key, svg);
}

engine::SpritePtr TickSprite(Color c) {
  std::string key = "adtick:" + Hex(c);
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'><path d='M14 33 "
      "L27 46 L51 19' fill='none' stroke='" +
      Hex(c) + "' stroke-width='8' stroke-linecap='round' stroke-linejoin='round'/></svg>";
  return ShapeSprite(key, svg);
}

Node* AddRoundIconButton(Node& parent, const std::string& name, const Rect& r, Color background,
                         engine::SpritePtr sprite, std::function<void()> onTap) {
  Node* n = AddNode(parent, name, r);
  auto* bg = n->AddComponent<engine::Image>();
  float d = std::min(r.w, r.h);
  bg->SetSprite(RoundedSprite(r.w, r.h, d / 2, background.WithAlpha(255), background.WithAlpha(255)));
  bg->color = Color::White().WithAlpha(background.a);
  Node* icon = AddNode(*n, "Icon", {r.w * 0.14f, r.h * 0.14f, r.w * 0.72f, r.h * 0.72f});
  auto* img = icon->AddComponent<engine::Image>();
  img->raycastTarget = false;
  img->preserveAspect = true;
  img->SetSprite(std::move(sprite));
  MakeTappable(*n, std::move(onTap));
  return n;
}

Node* AddNode(Node& parent, const std::string& name, const Rect& r) {
  return engine::uikit::AddChildAt(parent, name, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
}

engine::Image* AddBox(Node& parent, const std::string& name, const Rect& r, Color color, float radius) {
  Node* n = AddNode(parent, name, r);
  auto* img = n->AddComponent<engine::Image>();
  img->raycastTarget = false;
  if (radius > 0) {
    img->SetSprite(RoundedSprite(r.w, r.h, radius, color.WithAlpha(255), color.WithAlpha(255)));
    img->color = Color::White().WithAlpha(color.a);
  } else {
    img->color = color;
  }
  return img;
}

engine::Image* AddGradient(Node& parent, const std::string& name, const Rect& r, Color top, Color bottom,
                           float radius) {
  Node* n = AddNode(parent, name, r);
  auto* img = n->AddComponent<engine::Image>();
  img->raycastTarget = false;
  if (top.a == bottom.a || radius > 0) {
    img->SetSprite(RoundedSprite(r.w, r.h, radius, top, bottom));
    return img;
  }
  // A fade of transparency: the SVG rasteriser paints a gradient's stop opacities as one flat
  // alpha, so the fade is drawn as thin bands of plain opacity in one picture.
  int W = std::max(1, int(r.w + 0.5f)), H = std::max(1, int(r.h + 0.5f));
  const int bands = std::clamp(H / 3, 2, 128);
  char key[160];
  std::snprintf(key, sizeof key, "adfade:%dx%d:%s%s:%d:%d", W, H, Hex(top).c_str(), Hex(bottom).c_str(),
                top.a, bottom.a);
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(W) + "' height='" +
                    std::to_string(H) + "' viewBox='0 0 " + std::to_string(W) + " " + std::to_string(H) +
                    "'>";
  for (int i = 0; i < bands; ++i) {
    float t = (float(i) + 0.5f) / float(bands);
    auto mix = [t](uint8_t a, uint8_t b) {
      return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
    };
    Color c{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
    char rect[200];
    int y0 = H * i / bands, y1 = H * (i + 1) / bands;  // whole pixels: no seams between bands
    std::snprintf(rect, sizeof rect,
                  "<rect x='0' y='%d' width='%d' height='%d' fill='%s' fill-opacity='%.3f'/>", y0, W, y1 - y0,
                  Hex(c).c_str(), c.a / 255.0);
    svg += rect;
  }
  svg += "</svg>";
  img->SetSprite(ShapeSprite(key, svg));
  return img;
}

engine::Text* AddText(Node& parent, const std::string& name, const Rect& r, const std::string& text,
                      int fontSize, Color color, engine::TextAlign align, bool bold) {
  return engine::uikit::AddPlainText(*AddNode(parent, name, r), text, fontSize, color, align, bold);
}

engine::SpritePtr AdSprite(const std::string& path) {
  if (path.empty() || !engine::Resources::Exists(path, engine::AssetType::Sprite)) return nullptr;
  // Loading reads only the art's size; its pixels are made where and when it is drawn, in a
  // window by the rasterising workers while the placeholder shows.
  engine::SpritePtr s = engine::Resources::Load<engine::Sprite>(path);
  if (s && s->placeholder.a == 0) s->placeholder = kArtPlaceholder;
  if (s) s->backgroundRaster = true;
  return s;
}

engine::Image* AddPicture(Node& parent, const std::string& name, const Rect& r, const std::string& spritePath,
                          bool cover) {
  engine::SpritePtr sprite = AdSprite(spritePath);
  Node* frame = AddNode(parent, name, r);
  frame->AddComponent<engine::RectMask>();
  Node* pic = frame->AddChild("Picture");
  float w = r.w, h = r.h;
  if (sprite && sprite->size.x > 0 && sprite->size.y > 0) {
    float sa = float(sprite->size.x) / float(sprite->size.y), ra = r.h > 0 ? r.w / r.h : 1;
    bool wider = sa > ra;
    if (cover == wider) {
      w = r.h * sa;
    } else {
      h = r.w / sa;
    }
  }
  PlaceLocal(*pic, (r.w - w) / 2, (r.h - h) / 2, w, h);
  auto* img = pic->AddComponent<engine::Image>();
  img->raycastTarget = false;
  if (sprite)
    img->SetSprite(sprite);
  else
    img->color = Color{200, 205, 215, 255};
  return img;
}

AdTap* MakeTappable(Node& node, std::function<void()> onTap) {
  if (!node.GetComponent<engine::Graphic>()) {
    auto* hit = node.AddComponent<engine::Image>();
    hit->color = Color::Clear();
  } else {
    node.GetComponent<engine::Graphic>()->raycastTarget = true;
  }
  auto* tap = node.AddComponent<AdTap>();
  tap->onTap = std::move(onTap);
  return tap;
}

Node* AddCloseButton(Node& parent, const std::string& name, const Rect& r, Color background, Color cross,
                     std::function<void()> onTap) {
  Node* n = AddNode(parent, name, r);
  auto* bg = n->AddComponent<engine::Image>();
  if (background.a > 0) {
    bg->SetSprite(RoundedSprite(r.w, r.h, std::min(r.w, r.h) / 2, background.WithAlpha(255),
                                background.WithAlpha(255)));
    bg->color = Color::White().WithAlpha(background.a);
  } else {
    bg->color = Color::Clear();
  }
  Node* x = AddNode(*n, "Cross", {0, 0, r.w, r.h});
  auto* xi = x->AddComponent<engine::Image>();
  xi->raycastTarget = false;
  xi->SetSprite(CrossSprite(cross));
  xi->preserveAspect = true;
  MakeTappable(*n, std::move(onTap));
  return n;
}

Node* AddPillButton(Node& parent, const std::string& name, const Rect& r, const std::string& caption,
                    int fontSize, Color background, Color textColor, std::function<void()> onTap) {
  Node* n = AddNode(parent, name, r);
  auto* bg = n->AddComponent<engine::Image>();
  bg->SetSprite(RoundedSprite(r.w, r.h, r.h / 2, background.WithAlpha(255), background.WithAlpha(255)));
  bg->color = Color::White().WithAlpha(background.a);
  AddText(*n, "Caption", {0, 0, r.w, r.h}, caption, fontSize, textColor, engine::TextAlign::MiddleCenter,
          true);
  MakeTappable(*n, std::move(onTap));
  return n;
}

Node* AddAdBadge(Node& parent, const std::string& name, const Rect& r) {
  engine::Image* bg = AddBox(parent, name, r, Color{0, 0, 0, 110}, r.h * 0.25f);
  AddText(*bg->node(), "Caption", {0, 0, r.w, r.h}, "广告", int(r.h * 0.62f), Color::White(),
          engine::TextAlign::MiddleCenter);
  return bg->node();
}

void ClearChildren(Node& node) {
  while (node.childCount() > 0) node.child(node.childCount() - 1)->Destroy();
}

namespace {

// `text` less its last `n` code points (UTF-8), empty when it has no more.
std::string_view DropLastCodePoints(std::string_view text, int n) {
  size_t end = text.size();
  for (int i = 0; i < n && end > 0; ++i) {
    --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  return text.substr(0, end);
}

// A CJK ideograph as the last code point: three UTF-8 bytes from E3 to E9 (U+3000 to U+9FFF).
bool EndsInCjk(std::string_view text) {
  if (text.size() < 3) return false;
  const auto lead = static_cast<unsigned char>(text[text.size() - 3]);
  return lead >= 0xE3 && lead <= 0xE9;
}

int MeasureFitFontSize(const std::string& text, int fontSize, int minSize, engine::Vec2 box, bool bold) {
  constexpr int kStep = 2;
  constexpr int kTailShrink = 8;
  engine::TextStyle style;
  style.bold = bold;
  style.wrap = true;
  style.richText = false;
  engine::TextEngine& engine = engine::TextEngine::Get();
  auto measured = [&](int size) {
    style.fontSize = size;
    return engine.Measure(text, style, box.x);
  };
  auto fits = [&](engine::Vec2 m) { return m.y <= box.y && m.x <= box.x + 0.5f; };
  // A headline that just misses a line leaves one or two ideographs alone on the last line ("取"
  // under "主公 天下等你来"); such a tail is a lone line when dropping it takes a line off.
  auto loneTail = [&](int size, float height) {
    if (!EndsInCjk(text)) return false;
    const std::string_view head = DropLastCodePoints(text, 2);
    style.fontSize = size;
    return !head.empty() && engine.Measure(head, style, box.x).y < height - 0.5f;
  };
  // The sizes tried are fontSize, fontSize - 2, ... while above minSize. A smaller size takes no
  // more room, so the largest that fits is found by halving the steps between one that fits and
  // one that does not: a handful of measurements instead of one per step.
  const int steps = fontSize > minSize ? (fontSize - minSize - 1) / kStep + 1 : 0;  // sizes above minSize
  auto sizeAt = [&](int i) { return fontSize - i * kStep; };
  int lo = 0, hi = steps;  // the first fitting step lies in [lo, hi]; hi means none
  engine::Vec2 firstSize{};
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    const engine::Vec2 m = measured(sizeAt(mid));
    if (fits(m)) {
      hi = mid;
      firstSize = m;
    } else {
      lo = mid + 1;
    }
  }
  if (hi == steps) return minSize;
  const int firstFit = sizeAt(hi);
  if (!loneTail(firstFit, firstSize.y)) return firstFit;
  // Fits, with a lone tail: a few steps smaller at most, where the tail joins the line above
  // (a far smaller headline is worse than a short last line).
  for (int size = firstFit - kStep; size > minSize && size >= firstFit - kTailShrink; size -= kStep) {
    const engine::Vec2 m = measured(size);
    if (fits(m) && !loneTail(size, m.y)) return size;
  }
  return firstFit;
}


// Fitted sizes kept by their question, so a creative's texts are fitted once per box and shared
// by every banner of that creative and size (and by a banner that comes back after a refresh).
// Two generations of at most kFitsKept / 2 each: what the recent screens asked for stays.
struct FitKey {
  std::string text;
  int fontSize;
  int minSize;
  float w, h;
  bool bold;
  bool operator==(const FitKey&) const = default;
};
struct FitKeyHash {
  size_t operator()(const FitKey& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(size_t(k.fontSize) | size_t(k.minSize) << 16 | size_t(k.bold) << 32);
    mix(std::hash<float>()(k.w));
    mix(std::hash<float>()(k.h));
    return h;
  }
};
struct FitCache {
  std::unordered_map<FitKey, int, FitKeyHash> recent, older;
  uint64_t generation = 0;
  FitCacheCounts counts;
};
FitCache& Fits() {
  static FitCache cache;
  return cache;
}

}  // namespace

int FitFontSize(const std::string& text, int fontSize, int minSize, engine::Vec2 box, bool bold) {
  engine::TextEngine& engine = engine::TextEngine::Get();
  FitCache& cache = Fits();
  engine.hasFont();  // loads the font first, so its generation is the one measured with
  if (cache.generation != engine.generation()) {
    cache.recent.clear();
    cache.older.clear();
    cache.generation = engine.generation();
  }
  FitKey key{text, fontSize, minSize, box.x, box.y, bold};
  int fitted = 0;
  if (auto it = cache.recent.find(key); it != cache.recent.end()) {
    ++cache.counts.hits;
    return it->second;
  }
  if (auto it = cache.older.find(key); it != cache.older.end()) {
    ++cache.counts.hits;
    fitted = it->second;
  } else {
    ++cache.counts.misses;
    fitted = MeasureFitFontSize(text, fontSize, minSize, box, bold);
  }
  if (cache.recent.size() >= kFitsKept / 2) {
    cache.older = std::move(cache.recent);
    cache.recent.clear();
  }
  cache.recent.emplace(std::move(key), fitted);
  return fitted;
}

FitCacheCounts FitFontSizeCounts() {
  FitCacheCounts c = Fits().counts;
  c.kept = Fits().recent.size() + Fits().older.size();
  return c;
}

}  // namespace sdk::ads
