#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace sdk::ads {

// Place and style of one element of a native ad. Numbers are screen pixels when `usesPixel`,
// otherwise density-independent units (the screen is 360 of them wide). Colours are
// "#RRGGBB" or "#AARRGGBB" (alpha first). `textsize` is in scaled units of the same density.
struct NativeItemProperty {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string bgcolor = "#ffffff";
  std::string textcolor = "#000000";
  int textsize = 17;
  bool usesPixel = true;
};

// The layout a native ad is rendered with: the frame on screen and every element inside it
// (element positions are relative to the frame).
struct NativeConfig {
  NativeItemProperty parentProperty;
  NativeItemProperty appIconProperty;
  NativeItemProperty mainImageProperty;
  NativeItemProperty titleProperty;
  NativeItemProperty descProperty;
  NativeItemProperty adLogoProperty;
  NativeItemProperty ctaButtonProperty;
  NativeItemProperty dislikeButtonProperty;
};

using RenderOptions = std::map<std::string, std::string>;

// Parses "#RRGGBB" or "#AARRGGBB"; `fallback` when malformed.
engine::Color ParseArgb(const std::string& text, engine::Color fallback);

// The view a native ad is rendered into. The caller owns it; while rendered its nodes live on
// the network's overlay, and cleaning it (or destroying it) frees them all.
class NativeAdView {
 public:
  explicit NativeAdView(NativeConfig config);
  ~NativeAdView();
  NativeAdView(const NativeAdView&) = delete;
  NativeAdView& operator=(const NativeAdView&) = delete;

  const NativeConfig& config() const { return config_; }
  // The overlay node of the rendered ad, null while nothing is rendered.
  engine::Node* node() const;
  bool rendered() const { return node() != nullptr; }
  uint64_t handle() const { return handle_; }

 private:
  friend class NativeAd;
  NativeConfig config_;
  uint64_t handle_;
};

}  // namespace sdk::ads
