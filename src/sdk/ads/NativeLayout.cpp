/*
 * Computes where each part of a native ad goes on screen. ComputeNativeLayout settles the frame in
 * screen pixels, reads the element records into a Template, and has Arrange pick one function per
 * style to place the parts in layout units, 1080 to the screen's width, relative to the frame. The
 * result is then clipped to the frame, stripped of hidden parts and scaled back to pixels. Element
 * records supply sizes, fonts and visibility, while their x and y are not used.
 */
#include "sdk/ads/NativeLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextEngine.h"

namespace sdk::ads {

using engine::Rect;

namespace {

// Layout units: the element records' numbers for a 1080-wide screen.
constexpr float kPad = 24;    // from the frame's edge
constexpr float kGap = 16;    // between parts
constexpr float kInset = 12;  // of a badge or button lying on the picture
constexpr float kMute = 52;
constexpr float kBar = 6;

// Each line takes 1.32 times the font size, plus 4 units once for the block: two lines at 36 need
// 99.04. No lines need no height.
float Lines(float font, int n) { return n > 0 ? float(n) * font * 1.32f + 4 : 0; }

// What the element records say, in layout units.
struct Template {
  // The plain names are sizes; the flags below ending in an underscore tell whether that icon or
  // dislike button is shown.
  float titleFont, descFont, ctaFont, icon, dislike, logoW, logoH;
  bool icon_, image, title, desc, logo, cta, dislike_;
  const AdCopy* copy = nullptr;  // the words, when known: a short title takes one line
};

// The lines the title needs at `font` in `width`, up to `most`; `most` when the words are not known.
int TitleLines(const Template& t, float font, float width, int most) {
  // Without the words, room for the largest allowed number of lines is reserved.
  if (!t.copy || width <= 0) return most;
  engine::TextStyle st;
  st.fontSize = int(font);
  st.bold = true;
  st.wrap = true;
  st.richText = false;
  auto& te = engine::TextEngine::Get();
  // One character gives the height of a single line, and the wrapped headline's height is divided
  // by it: 96 over 48 is two lines. The clamp gives an empty headline one line and cuts a long one
  // to `most`.
  float one = te.Measure("一", st, width).y;
  if (one <= 0) return most;
  int n = int(std::lround(te.Measure(t.copy->headline, st, width).y / one));
  return std::clamp(n, 1, most);
}

Template ReadTemplate(const NativeConfig& c) {
  // Text sizes are scaled points: three screen pixels each on a 1080-wide screen.
  auto sp = [](int size, float lo, float hi) { return std::clamp(float(size) * 3.f, lo, hi); };
  // Density units become layout units by 1080 / 360 = 3; pixel values are taken as they stand.
  auto dim = [](const NativeItemProperty& p, bool w) {
    float v = float(w ? p.width : p.height);
    return p.usesPixel ? v : v * 3.f;
  };
  // A record with no width or no height hides its element, which is the default. Sizes are still
  // worked out for it, so the arrangements reserve its room as usual.
  auto shown = [](const NativeItemProperty& p) { return p.width > 0 && p.height > 0; };
  Template t{};
  t.titleFont = sp(c.titleProperty.textsize, 26, 56);
  t.descFont = sp(c.descProperty.textsize, 24, 44);
  t.ctaFont = sp(c.ctaButtonProperty.textsize, 26, 52);
  // The icon is square, so the shorter side counts.
  t.icon = std::min(dim(c.appIconProperty, true), dim(c.appIconProperty, false));
  t.dislike = std::clamp(std::min(dim(c.dislikeButtonProperty, true), dim(c.dislikeButtonProperty, false)),
                         44.f, 60.f);
  // A record 80 wide gives a badge of 60 by 33.6; the limits keep the width between 48 and 76.
  t.logoW = std::clamp(dim(c.adLogoProperty, true) * 0.75f, 48.f, 76.f);
  t.logoH = t.logoW * 0.56f;
  t.icon_ = shown(c.appIconProperty);
  t.image = shown(c.mainImageProperty);
  t.title = shown(c.titleProperty);
  t.desc = shown(c.descProperty);
  t.logo = shown(c.adLogoProperty);
  t.cta = shown(c.ctaButtonProperty);
  t.dislike_ = shown(c.dislikeButtonProperty);
  return t;
}

// The parts in units, relative to the frame's top left.
struct Local {
  // Parts an arrangement leaves unset stay empty and are dropped at the end.
  Rect icon, image, title, desc, logo, cta, dislike, source, mute, progress;
  bool overlaid = false;
  float titleFont = 36, descFont = 30, sourceFont = 26;
};

Local Start(const Template& t) {
  Local l;
  l.titleFont = t.titleFont;
  l.descFont = t.descFont;
  return l;
}

// The record can shrink the icon but not enlarge it past the room. With 96 wanted, a record of 60
// gives 60, 150 gives 96 and 10 gives 40.
float IconSize(const Template& t, float want) { return std::min(want, std::max(40.f, t.icon)); }

// The "广告" badge and the dislike button in the picture's top corners, the video controls
// along its bottom edge.
void OnPicture(Local& l, const Template& t, bool video) {
  // The picture must be placed before this is called, as the corners come from it.
  const Rect& m = l.image;
  l.logo = {m.x + kInset, m.y + kInset, t.logoW, t.logoH};
  l.dislike = {m.right() - kInset - t.dislike, m.y + kInset, t.dislike, t.dislike};
  if (!video) return;
  l.progress = {m.x, m.bottom() - kBar, m.w, kBar};
  l.mute = {m.right() - kInset - kMute, m.bottom() - kBar - kInset - kMute, kMute, kMute};
}

// Picture beside the text: the text column holds the title, the description and a row with
// the icon, the advertiser's name and the call to action.
Local Beside(float W, float H, const Template& t, bool video, bool imageLeft) {
  Local l = Start(t);
  Rect& m = l.image;
  m.h = std::max(0.f, H - 2 * kPad);
  // A 16:9 picture limited to 42% of the width. In a 1080 by 360 frame the height is 312, which
  // would ask for 554.7, so the width becomes 453.6.
  m.w = std::min(m.h * 16.f / 9.f, W * 0.42f);
  m.y = kPad;
  m.x = imageLeft ? kPad : W - kPad - m.w;
  float cx = imageLeft ? m.right() + kPad : kPad;
  // Three pads: one at each edge and one between picture and text. The same frame leaves 554.4 for
  // the column.
  float cw = std::max(0.f, W - 3 * kPad - m.w);
  float rowH = std::clamp(m.h * 0.24f, 44.f, 72.f);
  float rowY = H - kPad - rowH;
  float icon = IconSize(t, rowH);
  l.icon = {cx, rowY + (rowH - icon) / 2, icon, icon};
  float ctaW = std::min(cw * 0.36f, 210.f), ctaH = rowH * 0.86f;
  l.cta = {cx + cw - ctaW, rowY + (rowH - ctaH) / 2, ctaW, ctaH};
  float sx = l.icon.right() + 12;
  l.source = {sx, rowY, std::max(0.f, l.cta.x - 12 - sx), rowH};
  // The title is cut short where the bottom row begins, so a low frame cannot push it over the
  // icon and button.
  l.title = {
      cx, kPad, cw,
      std::min(Lines(l.titleFont, TitleLines(t, l.titleFont, cw, 2)), std::max(0.f, rowY - kGap - kPad))};
  float dy = l.title.bottom() + 8;
  float dh = std::min(rowY - kGap - dy, Lines(l.descFont, 2));
  // The description appears only if one full line fits; otherwise it stays empty rather than being
  // sliced.
  if (dh >= Lines(l.descFont, 1)) l.desc = {cx, dy, cw, dh};
  OnPicture(l, t, video);
  return l;
}

// A title across the top (the dislike button beside it), the picture, a footer row.
Local TitleFirst(float W, float H, const Template& t, bool video, bool threeImages) {
  Local l = Start(t);
  const float footer = 64;
  const float fy = H - kPad - footer;
  const float minPicture = W * (threeImages ? 0.26f : 0.22f);
  l.dislike = {W - kPad - t.dislike, kPad, t.dislike, t.dislike};
  float titleW = std::max(0.f, W - 2 * kPad - t.dislike - kGap);
  // Two title lines and (above a picture) a line of description, fewer while the picture
  // would be too small.
  for (int pass = 0; pass < 3; ++pass) {
    // The first pass tries everything, the second drops the description, the third allows one
    // title line and is kept even if the picture is still too low. At 1080 by 500 with fonts of 36
    // and 30 and a two-line title, the picture gets 213.36, under the 237.6 needed; without the
    // description it gets 260.96 and the loop stops.
    int titleLines = TitleLines(t, l.titleFont, titleW, pass < 2 ? 2 : 1);
    bool descLine = !threeImages && pass == 0;
    l.title = {kPad, kPad, titleW, Lines(l.titleFont, titleLines)};
    float y = l.title.bottom();
    // Clears the description left by the previous pass.
    l.desc = {};
    if (descLine) {
      l.desc = {kPad, y + 4, W - 2 * kPad, Lines(l.descFont, 1)};
      y = l.desc.bottom();
    }
    l.image = {kPad, y + 12, W - 2 * kPad, std::max(0.f, fy - kGap - (y + 12))};
    if (l.image.h >= minPicture) break;
  }
  float icon = IconSize(t, footer);
  l.icon = {kPad, fy + (footer - icon) / 2, icon, icon};
  float ctaW = std::min(200.f, W * 0.24f), ctaH = footer * 0.92f;
  l.cta = {W - kPad - ctaW, fy + (footer - ctaH) / 2, ctaW, ctaH};
  float sx = l.icon.right() + 12;
  Rect row{sx, fy, std::max(0.f, l.cta.x - kGap - sx), footer};
  // Three pictures carry no description line above them: it goes in the footer instead.
  if (threeImages)
    l.desc = row;
  else
    l.source = row;
  const Rect& m = l.image;
  // Only the badge goes on the picture here; OnPicture would also move the dislike button away
  // from its place beside the title.
  l.logo = {m.x + kInset, m.y + kInset, t.logoW, t.logoH};
  if (video) {
    l.progress = {m.x, m.bottom() - kBar, m.w, kBar};
    l.mute = {m.right() - kInset - kMute, m.bottom() - kBar - kInset - kMute, kMute, kMute};
  }
  return l;
}

// The picture across the top, then the icon, the title and description and the call to action.
Local PictureFirst(float W, float H, const Template& t, bool video) {
  Local l = Start(t);
  float icon = IconSize(t, 96);
  float ctaW = std::min(200.f, W * 0.24f), ctaH = 72;
  int descLines = 1;
  int titleLines = TitleLines(t, l.titleFont, W - 2 * kPad - icon - ctaW - 2 * kGap, 2);
  float text = Lines(l.titleFont, titleLines) + Lines(l.descFont, descLines);
  float block = 2 * kPad + std::max(icon, text);
  // The text block is sized first and the picture gets the rest, so the description is given up
  // when the picture would fall below a quarter of the width. At 1080 by 440 with a 96 icon, fonts
  // of 36 and 30 and two title lines, the picture grows from 249.36 to 292.96.
  if (H - block < W * 0.25f) {
    descLines = 0;
    text = Lines(l.titleFont, titleLines);
    block = 2 * kPad + std::max(icon, text);
  }
  l.image = {0, 0, W, std::max(0.f, H - block)};
  float by = l.image.bottom() + kPad, inner = block - 2 * kPad;
  l.icon = {kPad, by + (inner - icon) / 2, icon, icon};
  l.cta = {W - kPad - ctaW, by + (inner - ctaH) / 2, ctaW, ctaH};
  float tx = l.icon.right() + kGap, tw = std::max(0.f, l.cta.x - kGap - tx);
  float ty = by + (inner - text) / 2;
  l.title = {tx, ty, tw, Lines(l.titleFont, titleLines)};
  if (descLines) l.desc = {tx, l.title.bottom(), tw, Lines(l.descFont, 1)};
  OnPicture(l, t, video);
  return l;
}

// A header row (icon, title and description, call to action) above the picture.
Local HeaderFirst(float W, float H, const Template& t, bool video) {
  Local l = Start(t);
  // Smaller fonts keep the header low: at 34 and 28 the two lines need 89.84, barely above the
  // minimum of 88.
  l.titleFont = std::min(l.titleFont, 34.f);
  l.descFont = std::min(l.descFont, 28.f);
  float header = std::max(88.f, Lines(l.titleFont, 1) + Lines(l.descFont, 1));
  float icon = IconSize(t, 88);
  l.icon = {kPad, kPad + (header - icon) / 2, icon, icon};
  float ctaW = std::min(190.f, W * 0.22f), ctaH = 64;
  l.cta = {W - kPad - ctaW, kPad + (header - ctaH) / 2, ctaW, ctaH};
  float tx = l.icon.right() + kGap, tw = std::max(0.f, l.cta.x - kGap - tx);
  float ty = kPad + (header - Lines(l.titleFont, 1) - Lines(l.descFont, 1)) / 2;
  l.title = {tx, ty, tw, Lines(l.titleFont, 1)};
  l.desc = {tx, l.title.bottom(), tw, Lines(l.descFont, 1)};
  float iy = kPad + header + kGap;
  // The picture takes what the header leaves, down to zero in a very low frame.
  l.image = {kPad, iy, W - 2 * kPad, std::max(0.f, H - iy - kPad)};
  OnPicture(l, t, video);
  return l;
}

// The picture fills the frame; the offer lies along its bottom, the buttons in its top corners.
Local Overlay(float W, float H, const Template& t, bool video) {
  Local l = Start(t);
  l.overlaid = true;
  l.image = {0, 0, W, H};
  // A video's progress bar runs along the bottom edge, so the offer is lifted by the bar and 4
  // units more.
  float bottom = H - kPad - (video ? kBar + 4 : 0);
  float icon = IconSize(t, 88);
  float textH = Lines(l.titleFont, 1) + Lines(l.descFont, 1);
  float block = std::max(icon, textH);
  float top = bottom - block;
  float ctaW = std::min(200.f, W * 0.24f), ctaH = 72;
  l.icon = {kPad, top + (block - icon) / 2, icon, icon};
  l.cta = {W - kPad - ctaW, top + (block - ctaH) / 2, ctaW, ctaH};
  float tx = l.icon.right() + kGap, tw = std::max(0.f, l.cta.x - kGap - tx);
  l.title = {tx, top + (block - textH) / 2, tw, Lines(l.titleFont, 1)};
  l.desc = {tx, l.title.bottom(), tw, Lines(l.descFont, 1)};
  l.logo = {kInset, kInset, t.logoW, t.logoH};
  l.dislike = {W - kInset - t.dislike, kInset, t.dislike, t.dislike};
  if (video) {
    l.progress = {0, H - kBar, W, kBar};
    // Placed beside the dislike button because the call to action occupies the bottom right
    // corner.
    l.mute = {l.dislike.x - kInset - kMute, l.dislike.y + (t.dislike - kMute) / 2, kMute, kMute};
  }
  return l;
}

// A short-video page: the picture fills the frame; from the bottom up a wide call to action,
// the description, the icon with the title and the advertiser's name.
Local Feed(float W, float H, const Template& t, bool video) {
  Local l = Start(t);
  l.overlaid = true;
  l.titleFont = std::min(56.f, l.titleFont * 1.25f);
  l.descFont = std::min(44.f, l.descFont * 1.07f);
  l.sourceFont = 34;
  l.image = {0, 0, W, H};
  // Everything below is stacked upwards from this line. Each part's y comes from the part under
  // it, so the order of these steps matters.
  float bottom = H - 2 * kPad - (video ? kBar + 4 : 0);
  float ctaH = std::clamp(H * 0.06f, 72.f, 104.f);
  l.cta = {kPad, bottom - ctaH, W - 2 * kPad, ctaH};
  // A frame more than 1.2 times as high as wide has room for two lines; the title is held to the
  // same limit.
  int descLines = H > W * 1.2f ? 2 : 1;
  float dh = Lines(l.descFont, descLines);
  l.desc = {kPad, l.cta.y - 20 - dh, W - 2 * kPad, dh};
  float icon = IconSize(t, 112);
  float th = Lines(l.titleFont, TitleLines(t, l.titleFont, W - 2 * kPad - icon - 20, descLines));
  float rowH = std::max(icon, th);
  float rowY = l.desc.y - kGap - rowH;
  l.icon = {kPad, rowY + (rowH - icon) / 2, icon, icon};
  float tx = l.icon.right() + 20;
  l.title = {tx, rowY + (rowH - th) / 2, std::max(0.f, W - kPad - tx), th};
  float sh = Lines(l.sourceFont, 1);
  // The advertiser's name is left out when it would reach up to the badge and dislike button.
  if (rowY - 12 - sh > kPad + t.dislike + kGap) l.source = {kPad, rowY - 12 - sh, W - 2 * kPad, sh};
  l.logo = {kPad, kPad, t.logoW, t.logoH};
  l.dislike = {W - kPad - t.dislike, kPad, t.dislike, t.dislike};
  if (video) {
    l.progress = {0, H - kBar, W, kBar};
    l.mute = {l.dislike.x - kGap - kMute, l.dislike.y + (t.dislike - kMute) / 2, kMute, kMute};
  }
  return l;
}

Local Arrange(NativeStyle style, float W, float H, const Template& t, bool video) {
  switch (style) {
    case NativeStyle::TextLeftImageRight:
      return Beside(W, H, t, video, false);
    case NativeStyle::ImageLeftTextRight:
      return Beside(W, H, t, video, true);
    case NativeStyle::ThreeImages:
      return TitleFirst(W, H, t, video, true);
    case NativeStyle::TextAboveImage:
      return TitleFirst(W, H, t, video, false);
    case NativeStyle::ImageAboveText:
      return PictureFirst(W, H, t, video);
    case NativeStyle::TextOverlay:
      return Overlay(W, H, t, video);
    case NativeStyle::Standard:
      return HeaderFirst(W, H, t, video);
    case NativeStyle::Portrait:
      return Feed(W, H, t, video);
  }
  // Reached only by a value outside the named styles, which gets the standard layout.
  return HeaderFirst(W, H, t, video);
}

}  // namespace

// Width over height, used when no height is asked for: a 1080-wide frame becomes 540 high in the
// standard style and 1800 in portrait.
float NaturalRatio(NativeStyle style) {
  switch (style) {
    case NativeStyle::TextLeftImageRight:
    case NativeStyle::ImageLeftTextRight:
      return 3.f;
    case NativeStyle::ThreeImages:
      return 1.8f;
    case NativeStyle::TextAboveImage:
      return 1.5f;
    case NativeStyle::ImageAboveText:
      return 1.3f;
    case NativeStyle::TextOverlay:
      return 1.78f;
    case NativeStyle::Standard:
      return 2.f;
    case NativeStyle::Portrait:
      return 0.6f;
  }
  return 2.f;
}

NativeLayout ComputeNativeLayout(const NativeConfig& config, const RenderOptions& options,
                                 engine::Vec2i screen, NativeStyle style, bool video, const AdCopy* copy) {
  // A 720-wide screen gives 2 pixels per density unit and 0.667 per layout unit. Without a screen
  // width both fall back to 1, which avoids a zero scale.
  const float density = screen.x > 0 ? float(screen.x) / 360.f : 1.f;
  const float unit = screen.x > 0 ? float(screen.x) / 1080.f : 1.f;
  const NativeItemProperty& p = config.parentProperty;
  const float k = p.usesPixel ? 1.f : density;
  // Negative sizes count as zero, meaning not asked for, and are filled in below.
  Rect frame{p.x * k, p.y * k, std::max(0, p.width) * k, std::max(0, p.height) * k};
  if (frame.w <= 0) frame.w = float(screen.x);
  auto pos = options.find(render::kPosition);
  // Only the top and bottom values matter here; they override the record's x, y and width but keep
  // a height it asks for.
  bool atEdge = pos != options.end() && (pos->second == render::kTop || pos->second == render::kBottom);
  if (atEdge) {
    frame.x = 0;
    frame.w = float(screen.x);
  }
  // No height asked: the layout's own proportions.
  if (frame.h <= 0) frame.h = std::max(1.f, std::round(frame.w / NaturalRatio(style)));
  // Has to follow the height fallback, since a bottom position is measured from the final height.
  if (atEdge) frame.y = pos->second == render::kTop ? 0.f : float(screen.y) - frame.h;

  Template t = ReadTemplate(config);
  t.copy = copy;
  const float W = frame.w / unit, H = frame.h / unit;
  Local arranged = Arrange(style, W, H, t, video);

  NativeLayout out;
  out.style = style;
  out.overlaid = arranged.overlaid;
  out.frame = frame;
  out.unit = unit;
  // Font sizes stay in layout units; `unit` goes along with them for the conversion to pixels.
  out.titleFont = arranged.titleFont;
  out.descFont = arranged.descFont;
  out.sourceFont = arranged.sourceFont;
  const Rect whole{0, 0, W, H};
  // Clips a part to the frame, drops it if hidden or under one unit either way, and converts it to
  // screen pixels. At a unit of 0.667, a part 24 units in lies 16 pixels from the frame's edge.
  auto place = [&](Rect r, bool shown) {
    r = r.Intersect(whole);
    if (!shown || r.w < 1 || r.h < 1) return Rect{};
    return Rect{frame.x + r.x * unit, frame.y + r.y * unit, r.w * unit, r.h * unit};
  };
  out.mainImage = place(arranged.image, t.image);
  out.appIcon = place(arranged.icon, t.icon_);
  out.title = place(arranged.title, t.title);
  out.desc = place(arranged.desc, t.desc);
  out.adLogo = place(arranged.logo, t.logo);
  out.ctaButton = place(arranged.cta, t.cta);
  out.dislikeButton = place(arranged.dislike, t.dislike_);
  // No element record governs the advertiser's name, so it shows wherever the arrangement made
  // room for it.
  out.source = place(arranged.source, true);
  // The video controls belong to the picture and disappear with it.
  out.mute = place(arranged.mute, video && t.image);
  out.progress = place(arranged.progress, video && t.image);
  // Keeps the label within its button: a button 64 high allows at most 29.44, whatever size the
  // record asks for.
  out.ctaFont = std::min(t.ctaFont, arranged.cta.h * 0.46f);
  return out;
}

}  // namespace sdk::ads
