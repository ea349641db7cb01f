#pragma once
#include "engine/Math.h"
#include "sdk/ads/AdCatalogue.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/NativeAdView.h"

namespace sdk::ads {

// Where every part of a native lands, in screen pixels (absolute). A part that the layout
// leaves out has an empty rectangle.
struct NativeLayout {
  NativeStyle style = NativeStyle::Standard;
  bool overlaid = false;  // the texts and buttons lie on the picture
  engine::Rect frame, appIcon, mainImage, title, desc, adLogo, ctaButton, dislikeButton;
  engine::Rect source;          // the advertiser's name beside the icon
  engine::Rect mute, progress;  // the controls of a video creative
  // Screen pixels per layout unit (the canvas unit: a 1080-wide screen has one per pixel).
  float unit = 1;
  // Font sizes in layout units.
  float titleFont = 36, descFont = 30, ctaFont = 34, sourceFont = 26;
};

// Lays a native out in its frame. The frame comes from the parent record, or from "Position"
// = "Top"/"Bottom" (full width at that edge). The element records are authored for a
// 1080-wide screen and are scaled to the screen; they give the sizes of the text, the icon,
// the buttons and which parts are shown (a part with no width or height is left out), and
// `style` arranges them. The main picture takes the room the other parts leave, so a native
// fills the height it is given; with no height it takes the layout's own proportions. With
// `copy` a title that fits one line is given one line, else room for two.
NativeLayout ComputeNativeLayout(const NativeConfig& config, const RenderOptions& options,
                                 engine::Vec2i screen, NativeStyle style = NativeStyle::Standard,
                                 bool video = false, const AdCopy* copy = nullptr);

// The width-to-height ratio a layout is drawn at when nothing says otherwise.
float NaturalRatio(NativeStyle style);

}  // namespace sdk::ads
