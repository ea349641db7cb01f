/*
 * Builds a creative once as child nodes, then moves the parts of a video from a single clock.
 * Build paints a backdrop and adds the pieces for the creative's kind; only the video kinds set
 * `pan_`, so for the others Animate returns at once. Positions are worked out afresh from `t_` and
 * the stored base points, never added up frame by frame, so holding the clock still freezes the
 * whole picture.
 */
#include "sdk/ads/CreativeVisual.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdViewUtil.h"

namespace sdk::ads {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {
// `k` must lie between 0 and 1, as a larger factor could exceed a byte. At 0.55 a channel of 200
// becomes 110; alpha is kept.
Color Darker(Color c, float k) { return {uint8_t(c.r * k), uint8_t(c.g * k), uint8_t(c.b * k), c.a}; }

// The copy cut into short lines for captions.
std::vector<std::string> CaptionLines(const AdCopy& copy) {
  std::vector<std::string> lines{copy.headline};
  std::string body = copy.body;
  // Separators are tried in this order, not by their place in the text, and the body is cut once
  // at most. "Fast, fun。Play" becomes "Fast, fun" and "Play", because "。" is tried before ", ".
  for (const char* sep : {"，", "！", "。", ", "}) {
    size_t at = body.find(sep);
    if (at != std::string::npos && at > 0) {
      lines.push_back(body.substr(0, at));
      // Skips the separator's length in bytes, since the full-width marks take several.
      std::string rest = body.substr(at + std::string(sep).size());
      if (!rest.empty()) lines.push_back(rest);
      return lines;
    }
  }
  lines.push_back(body);
  return lines;
}
}  // namespace

CreativeVisual* CreativeVisual::Build(engine::Node& node, const Creative& creative, Vec2 size, bool captions,
                                      bool brandIcon) {
  node.AddComponent<engine::RectMask>();
  auto* v = node.AddComponent<CreativeVisual>();
  v->creative_ = creative;
  v->size_ = size;
  const Advertiser& a = *creative.advertiser;
  AddGradient(node, "Backdrop", {0, 0, size.x, size.y}, a.color, Darker(a.color, 0.55f));
  switch (creative.kind) {
    case CreativeKind::Image:
      AddPicture(node, "Picture", {0, 0, size.x, size.y}, a.image, true);
      break;
    case CreativeKind::ThreeImages: {
      // The gap is 1.2% of the width but at least 4: a width of 1000 gives gaps of 12 and pictures
      // about 325 wide. The gallery must hold three entries.
      float gap = std::max(4.f, size.x * 0.012f);
      float w = (size.x - 2 * gap) / 3;
      for (int i = 0; i < 3; ++i)
        AddPicture(node, "Picture" + std::to_string(i + 1), {i * (w + gap), 0, w, size.y},
                   a.gallery[size_t(i)], true);
      break;
    }
    case CreativeKind::TextOverlay: {
      AddPicture(node, "Picture", {0, 0, size.x, size.y}, a.image, true);
      // At a height of 400 the band is 168, and 40% of that is 67, so the font size passed in is
      // capped at 64.
      float band = std::min(size.y * 0.42f, 220.f);
      AddGradient(node, "Shade", {0, size.y - band, size.x, band}, Color{0, 0, 0, 0}, Color{0, 0, 0, 190});
      int fs = FitFontSize(creative.words().headline, int(std::min(64.f, band * 0.4f)), 20,
                           {size.x - 40, band * 0.6f}, true);
      AddText(node, "Overlay", {20, size.y - band, size.x - 40, band - 14}, creative.words().headline, fs,
              Color::White(), engine::TextAlign::LowerLeft, true);
      break;
    }
    case CreativeKind::Video:
    case CreativeKind::PortraitVideo: {
      const std::string& art = creative.kind == CreativeKind::PortraitVideo ? a.portrait : a.image;
      // The picture is a little larger than the frame so it can drift.
      float over = 1.14f;
      engine::SpritePtr s = AdSprite(art);
      // Without a usable sprite the frame's own shape is taken, which also avoids dividing by
      // zero.
      float sa = s && s->size.y > 0 ? float(s->size.x) / float(s->size.y) : size.x / std::max(1.f, size.y);
      // Scales the art to cover the frame: 2:1 art in a 400x400 frame becomes 800x400, and 912x456
      // with the extra margin.
      Vec2 cover =
          sa > size.x / std::max(1.f, size.y) ? Vec2{size.y * sa, size.y} : Vec2{size.x, size.x / sa};
      v->panSize_ = cover * over;
      v->pan_ =
          AddNode(node, "Pan",
                  {(size.x - v->panSize_.x) / 2, (size.y - v->panSize_.y) / 2, v->panSize_.x, v->panSize_.y});
      auto* img = v->pan_->AddComponent<engine::Image>();
      img->raycastTarget = false;
      if (s) img->SetSprite(s);
      // Sparkles rising through the picture.
      for (int i = 0; i < 10; ++i) {
        float r = std::max(6.f, std::min(size.x, size.y) * (0.012f + 0.004f * (i % 3)));
        // A fixed scatter, the same for every video: dot 3 starts at 11% of the width and 83% of
        // the height.
        Vec2 base{size.x * ((i * 37 % 100) / 100.f), size.y * ((i * 61 % 100) / 100.f)};
        engine::Image* dot =
            AddBox(node, "Sparkle", {base.x, base.y, r, r}, Color{255, 255, 255, 150}, r / 2);
        v->sparkles_.push_back(dot->node());
        v->sparkleBase_.push_back(base);
      }
      float iconSize = std::min(size.x, size.y) * 0.22f;
      if (!brandIcon) iconSize = 0;
      v->iconBase_ = {size.x - iconSize - size.x * 0.05f, size.y * 0.08f};
      if (brandIcon) {
        engine::Image* frame = AddBox(node, "IconFrame", {v->iconBase_.x, v->iconBase_.y, iconSize, iconSize},
                                      Color{255, 255, 255, 235}, iconSize * 0.22f);
        v->icon_ = frame->node();
        AddPicture(*v->icon_, "Icon",
                   {iconSize * 0.08f, iconSize * 0.08f, iconSize * 0.84f, iconSize * 0.84f}, a.icon, false);
      }
      if (captions) {
        float h = std::min(120.f, size.y * 0.12f);
        AddBox(node, "CaptionBand", {0, size.y * 0.62f, size.x, h}, Color{0, 0, 0, 120});
        v->caption_ = AddText(node, "Caption", {30, size.y * 0.62f, size.x - 60, h}, a.name, int(h * 0.42f),
                              Color::White(), engine::TextAlign::MiddleCenter, true);
      }
      // Puts the parts in place at once, before the first Update.
      v->Animate();
      break;
    }
  }
  return v;
}

void CreativeVisual::Update() {
  if (!paused) t_ += engine::Time::deltaTime();
  Animate();
}

void CreativeVisual::Animate() {
  if (!pan_) return;
  // A slow drift from corner to corner and back, with a gentle zoom.
  double phase = std::sin(t_ * 0.35);
  // The part of the picture that overhangs the frame. Across, the offset swings from -slack to 0;
  // down, it stays between a quarter and three quarters of the slack. One swing takes about 18
  // seconds.
  Vec2 slack = panSize_ - size_;
  pan_->rect().anchoredPosition = {float(-slack.x / 2 + phase * slack.x / 2),
                                   float(-slack.y / 2 - phase * slack.y / 4)};
  float zoom = float(1.0 + 0.04 * std::sin(t_ * 0.5));
  pan_->rect().localScale = {zoom, zoom};
  if (icon_) icon_->rect().anchoredPosition = {iconBase_.x, float(iconBase_.y + 8 * std::sin(t_ * 2.4))};
  for (size_t i = 0; i < sparkles_.size(); ++i) {
    // Wraps 40 units past the height, so a dot leaves beyond the top before starting again at the
    // bottom. Speeds run from 30 to 51 units a second.
    double rise = std::fmod(t_ * (30 + 7 * double(i % 4)) + sparkleBase_[i].y, double(size_.y) + 40);
    sparkles_[i]->rect().anchoredPosition = {float(sparkleBase_[i].x + 10 * std::sin(t_ + double(i))),
                                             float(size_.y - rise)};
  }
  if (caption_) {
    auto lines = CaptionLines(creative_.words());
    lines.insert(lines.begin(), creative_.advertiser->name);
    // Each line stays for 2.5 seconds: at 6 seconds the index is 2, the first part of the body.
    // The name is always in the list, so the modulus is never zero.
    caption_->text = lines[size_t(t_ / 2.5) % lines.size()];
  }
}

}  // namespace sdk::ads
