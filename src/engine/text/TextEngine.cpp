#include "engine/text/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/render/ImageIO.h"
#include "engine/resources/MappedFile.h"
#include "engine/text/RichText.h"

namespace engine {
namespace {

constexpr size_t kMaxImages = 512;
constexpr size_t kMaxImageBytes = 24u << 20;  // label textures are small; this bounds a flood of them
constexpr size_t kMaxMeasures = 8192;
constexpr int kMostImageSide = 8192;  // pixels: a label's image is never wider or taller  // a busy screen's labels and the sizes tried to fit them
// Faces open at once, one per pixel size and weight. A screen of forty banners uses a few dozen
// (each fitted to its box); past this, faces not used in the last two frames are closed, never
// one the current frame uses, so no face is opened twice in a frame.
constexpr size_t kMaxFonts = 48;
constexpr size_t kMostFonts = 256;  // even within a frame (or with no frames ended, as in tools)
// Widths of pieces of text (a word, an ideograph) per pixel size and weight: the layout measures
// every piece of every line, so a screen measures the same ideographs hundreds of times.
constexpr size_t kMaxWidths = 1u << 14;

struct Key {
  uint64_t renderer;
  std::string text;
  TextStyle style;
  float maxWidth;
  float scale;
  float maxHeight = 0;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    const TextStyle& s = k.style;
    mix(k.renderer);
    mix(size_t(s.fontSize));
    mix(size_t(s.color.r) | size_t(s.color.g) << 8 | size_t(s.color.b) << 16 | size_t(s.color.a) << 24);
    mix(size_t(s.bold) | size_t(s.wrap) << 1 | size_t(s.richText) << 2 | size_t(s.align) << 3);
    mix(std::hash<float>()(s.lineSpacing));
    mix(std::hash<float>()(k.maxWidth));
    mix(std::hash<float>()(k.scale));
    mix(std::hash<float>()(k.maxHeight));
    return h;
  }
};

// A bounded map that forgets the least recently used entry first.
template <class V>
class Lru {
 public:
  struct Entry {
    Key key;
    V value;
    size_t bytes;
    uint64_t frame;  // when it was last used
  };
  V* Find(const Key& k, uint64_t frame) {
    auto it = index_.find(k);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    it->second->frame = frame;
    return &it->second->value;
  }
  V* Insert(Key k, V v, size_t bytes, size_t maxCount, size_t maxBytes, uint64_t frame) {
    if (auto it = index_.find(k); it != index_.end()) Erase(it->second);
    order_.push_front({std::move(k), std::move(v), bytes, frame});
    index_.emplace(order_.front().key, order_.begin());
    bytes_ += bytes;
    while (order_.size() > 1 && (order_.size() > maxCount || bytes_ > maxBytes))
      Erase(std::prev(order_.end()));
    return &order_.front().value;
  }
  // Over `maxBytes`, the least recently used entries go, down to those used since `since`.
  void ForgetUnused(size_t maxBytes, uint64_t since) {
    while (!order_.empty() && bytes_ > maxBytes && order_.back().frame < since)
      Erase(std::prev(order_.end()));
  }
  size_t bytes() const { return bytes_; }
  void Clear() {
    index_.clear();
    order_.clear();
    bytes_ = 0;
  }

 private:
  void Erase(typename std::list<Entry>::iterator it) {
    bytes_ -= it->bytes;
    index_.erase(it->key);
    order_.erase(it);
  }
  std::list<Entry> order_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, KeyHash> index_;
  size_t bytes_ = 0;
};

// The font library (SDL2_ttf with FreeType and HarfBuzz) is opened by the first text, normally
// on the thread that opens the font while the window comes up, not by the loader before `main`.
struct TtfApi {
  decltype(&::TTF_Init) Init;
  decltype(&::TTF_Quit) Quit;
  decltype(&::TTF_OpenFontIndexRW) OpenFontIndexRW;
  decltype(&::TTF_CloseFont) CloseFont;
  decltype(&::TTF_SetFontStyle) SetFontStyle;
  decltype(&::TTF_SizeUTF8) SizeUTF8;
  decltype(&::TTF_FontAscent) FontAscent;
  decltype(&::TTF_FontDescent) FontDescent;
  decltype(&::TTF_FontLineSkip) FontLineSkip;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;

  void Bind(SharedLibrary& lib) {
    lib.Bind(Init, "TTF_Init");
    lib.Bind(Quit, "TTF_Quit");
    lib.Bind(OpenFontIndexRW, "TTF_OpenFontIndexRW");
    lib.Bind(CloseFont, "TTF_CloseFont");
    lib.Bind(SetFontStyle, "TTF_SetFontStyle");
    lib.Bind(SizeUTF8, "TTF_SizeUTF8");
    lib.Bind(FontAscent, "TTF_FontAscent");
    lib.Bind(FontDescent, "TTF_FontDescent");
    lib.Bind(FontLineSkip, "TTF_FontLineSkip");
    lib.Bind(RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
  }
};

LazyApi<TtfApi> g_ttfLibrary("the font library", {AC_SONAME_SDL2_TTF, "libSDL2_ttf-2.0.so.0"});

}  // namespace

struct TextEngine::Impl : text::TextMeasure {
  std::vector<std::filesystem::path> candidates;
  bool tried = false;
  const TtfApi* ttf = nullptr;  // the font library, once it and TTF_Init worked
  MappedFile fontBytes;         // the font file, shared by every size opened from it
  std::filesystem::path fontPath;
  struct Face {
    TTF_Font* font = nullptr;
    text::FontMetrics metrics;
    uint64_t used = 0;  // the frame it was last used in
  };
  static int FaceKey(int pixelSize, bool bold) { return pixelSize * 2 + (bold ? 1 : 0); }
  std::unordered_map<int, Face> faces;  // by pixel size and weight
  size_t facesOpened = 0;
  // Widths measured, by piece, pixel size and weight: the newer generation and the one before it
  // (a lookup there moves the entry up), so what the recent frames measured stays.
  struct WidthKey {
    std::string text;
    int face;
    bool operator==(const WidthKey&) const = default;
  };
  struct WidthHash {
    size_t operator()(const WidthKey& k) const { return std::hash<std::string>()(k.text) ^ size_t(k.face) * 0x9e3779b97f4a7c15ull; }
  };
  std::unordered_map<WidthKey, float, WidthHash> widths, olderWidths;
  size_t widthsMeasured = 0;
  Lru<TextImage> images;
  Lru<Vec2> measures;
  uint64_t frame = 0;  // frames ended
  uint64_t generation = 0;  // see TextEngine::generation

  std::thread opening;  // LoadInBackground's, joined before anything else touches the font

  ~Impl() override {
    if (opening.joinable()) opening.join();
    if (!ttf) return;
    for (auto& [key, f] : faces) ttf->CloseFont(f.font);
    ttf->Quit();
  }

  bool Load() {
    if (opening.joinable()) opening.join();
    return LoadNow();
  }

  bool LoadNow() {
    if (tried) return !fontBytes.empty();
    tried = true;
    std::string why;
    const TtfApi* api = g_ttfLibrary.Get(&why);
    if (!api) {
      Log::Error("no text can be drawn: " + why);
      return false;
    }
    if (api->Init() != 0) {
      Log::Error(std::string("no text can be drawn: ") + SDL_GetError());
      return false;
    }
    ttf = api;
    std::string tried;
    for (auto& p : candidates) {
      if (fontBytes.Open(p)) {
        fontPath = p;
        // A file that is there but is no font is as good as missing.
        if (Font(16, false)) {
          ++generation;
          return true;
        }
      }
      fontBytes.Close();
      tried += (tried.empty() ? "" : ", ") + p.string();
    }
    Log::Error("no font found, text is not drawn (tried " + tried + ")");
    return false;
  }

  Face* FaceFor(int pixelSize, bool bold) {
    const int key = FaceKey(pixelSize, bold);
    if (auto it = faces.find(key); it != faces.end()) {
      it->second.used = frame;
      return &it->second;
    }
    if (!ttf) return nullptr;
    std::string_view bytes = fontBytes.bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    TTF_Font* font = rw ? ttf->OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr;
    if (!font) return nullptr;
    if (bold) ttf->SetFontStyle(font, TTF_STYLE_BOLD);
    ++facesOpened;
    CloseIdleFaces(kMaxFonts - 1);
    if (faces.size() >= kMostFonts) CloseOldestFace();
    Face& f = faces[key];
    f.font = font;
    f.metrics = {float(ttf->FontAscent(font)), float(-ttf->FontDescent(font)), float(ttf->FontLineSkip(font))};
    f.used = frame;
    return &f;
  }
  TTF_Font* Font(int pixelSize, bool bold) {
    Face* f = FaceFor(pixelSize, bold);
    return f ? f->font : nullptr;
  }
  // Over `keep` faces, those not used in the last two frames close, least recently used first.
  void CloseIdleFaces(size_t keep) {
    while (faces.size() > keep) {
      auto oldest = faces.end();
      for (auto it = faces.begin(); it != faces.end(); ++it)
        if (it->second.used + 2 <= frame && (oldest == faces.end() || it->second.used < oldest->second.used))
          oldest = it;
      if (oldest == faces.end()) return;  // all in use: a screen of many sizes keeps them
      ttf->CloseFont(oldest->second.font);
      faces.erase(oldest);
    }
  }
  void CloseOldestFace() {
    auto oldest = std::min_element(faces.begin(), faces.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    if (oldest == faces.end()) return;
    ttf->CloseFont(oldest->second.font);
    faces.erase(oldest);
  }

  // --- TextMeasure over the loaded font
  float Width(std::string_view utf8, int pixelSize, bool bold) override {
    if (utf8.empty()) return 0;
    WidthKey key{std::string(utf8), FaceKey(pixelSize, bold)};
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    if (auto it = olderWidths.find(key); it != olderWidths.end()) {
      const float w = it->second;
      RememberWidth(std::move(key), w);
      return w;
    }
    TTF_Font* f = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (!f) return 0;
    ++widthsMeasured;
    if (ttf->SizeUTF8(f, key.text.c_str(), &w, &h) != 0) return 0;
    RememberWidth(std::move(key), float(w));
    return float(w);
  }
  void RememberWidth(WidthKey key, float w) {
    if (widths.size() >= kMaxWidths / 2) {
      olderWidths = std::move(widths);
      widths.clear();
    }
    widths.emplace(std::move(key), w);
  }
  text::FontMetrics Metrics(int pixelSize, bool bold) override {
    Face* f = FaceFor(pixelSize, bold);
    if (!f) return text::EstimateMeasure().Metrics(pixelSize, bold);
    return f->metrics;
  }

  // A laid-out text and the size in units it is drawn at.
  struct Laid {
    text::TextLayout layout;
    Vec2 units;
  };
  Laid Layout(std::string_view str, const TextStyle& style, float maxWidth, float scale,
              text::TextMeasure& m, float maxHeight = 0) {
    auto runs = text::ParseRichText(str, style, style.richText);
    float limit = style.wrap && maxWidth > 0 ? maxWidth : 0.f;
    auto lay = [&](float s) {
      return text::LayoutText(runs, s, limit, style.align, style.lineSpacing, m, maxHeight);
    };
    Laid out{lay(scale), {}};
    out.units = out.layout.size / scale;
    // Lines break by their widths at one pixel per unit, but at another scale the font's pixel
    // size is rounded (28 units at 0.667 is 18.67 px, drawn at 19) and its advances hinted, so a
    // text that fits its box in units can come out a few per cent wider and lose its first and
    // last glyphs to the box. Such a text is laid out again with the same line breaks a pixel
    // size smaller, where that costs little of its size, and what still overhangs is drawn that
    // little smaller.
    const float box = maxWidth * scale + 0.5f;
    if (maxWidth <= 0 || scale == 1.f || out.layout.size.x <= box) return out;
    if (lay(1.f).size.x > maxWidth + 0.5f) return out;  // wider than its box anyway
    float s = scale;
    for (int tries = 0; tries < 3 && out.layout.size.x > box; ++tries) {
      s *= box / out.layout.size.x * 0.995f;
      text::TextLayout smaller = lay(s);
      if (smaller.size.y < 0.95f * out.layout.size.y) break;
      out.layout = std::move(smaller);
    }
    out.units = out.layout.size / scale;
    if (out.units.x > maxWidth) out.units = out.units * (maxWidth / out.units.x);
    return out;
  }

  // Draws each piece with the font and lays it over the image (straight alpha).
  bool Rasterise(const text::TextLayout& layout, PixelBuffer& out) {
    out.width = int(std::ceil(layout.size.x));
    out.height = int(std::ceil(layout.size.y));
    if (out.empty()) return false;
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    for (auto& line : layout.lines)
      for (auto& p : line.pieces) {
        if (p.text.empty() || p.x >= float(out.width) || p.y >= float(out.height)) continue;  // cut off
        TTF_Font* f = Font(p.pixelSize, p.bold);
        if (!f) continue;
        SDL_Surface* glyphs =
            ttf->RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{p.color.r, p.color.g, p.color.b, 255});
        if (!glyphs) continue;
        SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? glyphs
                                : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) Composite(argb, int(std::lround(p.x)), int(std::lround(p.y)), p.color.a, out);
        if (argb && argb != glyphs) SDL_FreeSurface(argb);
        SDL_FreeSurface(glyphs);
      }
    return true;
  }

  static void Composite(SDL_Surface* src, int x0, int y0, uint8_t alpha, PixelBuffer& dst) {
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
      int dy = y0 + y;
      if (dy < 0 || dy >= dst.height) continue;
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                    size_t(y) * src->pitch);
      for (int x = 0; x < src->w; ++x) {
        int dx = x0 + x;
        if (dx < 0 || dx >= dst.width) continue;
        uint32_t px = row[x];
        uint32_t sa = ((px >> 24) & 0xFF) * alpha / 255;
        if (sa == 0) continue;
        uint32_t sr = (px >> 16) & 0xFF, sg = (px >> 8) & 0xFF, sb = px & 0xFF;
        uint8_t* d = &dst.rgba[(size_t(dy) * dst.width + dx) * 4];
        uint32_t da = d[3];
        if (da == 0 || sa == 255) {
          d[0] = uint8_t(sr), d[1] = uint8_t(sg), d[2] = uint8_t(sb), d[3] = uint8_t(sa);
          continue;
        }
        uint32_t keep = da * (255 - sa);  // destination weight, scaled by 255
        uint32_t outA = sa * 255 + keep;  // resulting alpha, scaled by 255
        d[0] = uint8_t((sr * sa * 255 + d[0] * keep) / outA);
        d[1] = uint8_t((sg * sa * 255 + d[1] * keep) / outA);
        d[2] = uint8_t((sb * sa * 255 + d[2] * keep) / outA);
        d[3] = uint8_t(outA / 255);
      }
    }
    SDL_UnlockSurface(src);
  }
};

TextEngine& TextEngine::Get() {
  static TextEngine engine;
  return engine;
}

std::vector<std::filesystem::path> TextEngine::DefaultFonts() {
  return {
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
      "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
}

TextEngine::TextEngine() : TextEngine(DefaultFonts()) {}
TextEngine::TextEngine(std::vector<std::filesystem::path> fonts) : impl_(std::make_unique<Impl>()) {
  impl_->candidates = std::move(fonts);
}
TextEngine::~TextEngine() = default;

bool TextEngine::hasFont() { return impl_->Load(); }

void TextEngine::LoadInBackground() {
  Impl& impl = *impl_;
  if (impl.tried || impl.opening.joinable()) return;
  // Until it is joined nothing else reads the font: every user goes through Load(), which joins.
  try {
    impl.opening = std::thread([&impl] { impl.LoadNow(); });
  } catch (const std::system_error&) {
    // No thread to be had (a page that is not cross-origin isolated): the first Load() opens it.
  }
}

const TextImage* TextEngine::Render(Renderer& renderer, std::string_view text, const TextStyle& style,
                                    float maxWidth, float scale, float maxHeight) {
  if (text.empty() || scale <= 0 || !impl_->Load()) return nullptr;
  Key key{renderer.id(), std::string(text), style, std::max(0.f, maxWidth), scale, std::max(0.f, maxHeight)};
  if (TextImage* hit = impl_->images.Find(key, impl_->frame)) return hit->texture ? hit : nullptr;

  ++rasterisations_;
  TextImage image;
  PixelBuffer pixels;
  auto [layout, units] = impl_->Layout(text, style, key.maxWidth, scale, *impl_, key.maxHeight);
  // A line no box wraps can still be longer than any texture: what lies past the widest image
  // kept is left out, drawn at the size it has (not squeezed into the rest).
  if (layout.size.x > float(kMostImageSide)) {
    units.x *= float(kMostImageSide) / layout.size.x;
    layout.size.x = float(kMostImageSide);
  }
  if (layout.size.y > float(kMostImageSide)) {
    units.y *= float(kMostImageSide) / layout.size.y;
    layout.size.y = float(kMostImageSide);
  }
  image.units = units;
  if (!renderer.drawsPixels()) {
    pixels.width = int(std::ceil(layout.size.x));
    pixels.height = int(std::ceil(layout.size.y));
    if (!pixels.empty()) image.texture = renderer.CreateTexture(pixels);
    if (image.texture) image.size = {pixels.width, pixels.height};
  } else if (impl_->Rasterise(layout, pixels)) {
    image.texture = renderer.CreateTexture(pixels);
    if (image.texture) image.size = {pixels.width, pixels.height};
  }
  size_t bytes = (image.texture ? image.texture->bytes() : 0) + key.text.size();
  // Blank or undrawable labels are remembered too, so they cost nothing the next frame.
  // The cap is for a full-size output; a smaller window's labels hold a fraction of the pixels.
  const size_t cap = std::max<size_t>(4u << 20, ShareForOutput(kMaxImageBytes, renderer.pixelScale()));
  TextImage* stored =
      impl_->images.Insert(std::move(key), std::move(image), bytes, kMaxImages, cap, impl_->frame);
  return stored->texture ? stored : nullptr;
}

Vec2 TextEngine::Measure(std::string_view text, const TextStyle& style, float maxWidth, float scale) {
  if (text.empty()) return {0, 0};
  if (scale <= 0) scale = 1;
  Key key{0, std::string(text), style, std::max(0.f, maxWidth), scale};
  if (Vec2* hit = impl_->measures.Find(key, impl_->frame)) return *hit;
  text::EstimateMeasure estimate;
  text::TextMeasure& m = impl_->Load() ? static_cast<text::TextMeasure&>(*impl_) : estimate;
  Vec2 size = impl_->Layout(text, style, key.maxWidth, scale, m).units;
  impl_->measures.Insert(std::move(key), size, 0, kMaxMeasures, SIZE_MAX, impl_->frame);
  return size;
}

void TextEngine::EndFrame(float pixelScale) {
  ++impl_->frame;
  if (impl_->ttf) impl_->CloseIdleFaces(kMaxFonts);
  // Like the cap, the idle budget is for a full-size output.
  const size_t idle = std::max<size_t>(1u << 20, ShareForOutput(kIdleImageBytes, pixelScale));
  impl_->images.ForgetUnused(idle, impl_->frame >= 2 ? impl_->frame - 2 : 0);
}

size_t TextEngine::imageBytes() const { return impl_->images.bytes(); }

void TextEngine::ClearCache() {
  impl_->images.Clear();
  impl_->measures.Clear();
  impl_->widths.clear();
  impl_->olderWidths.clear();
  ++impl_->generation;
}

uint64_t TextEngine::generation() const { return impl_->generation; }

TextEngine::Counts TextEngine::counts() const {
  return {rasterisations_, impl_->facesOpened, impl_->faces.size(), impl_->widthsMeasured};
}

std::string StripRichText(std::string_view text) { return text::StripTags(text); }

}  // namespace engine
