/*
 * Parses colour strings and ties each NativeAdView to its rendered ad through a unique handle. The
 * view keeps no pointer to what is drawn: node() and the destructor ask the current network's
 * NativeAd by handle, and do nothing more when there is no network.
 */
#include "sdk/ads/NativeAdView.h"

#include <algorithm>
#include <atomic>

#include "sdk/ads/NativeAd.h"
#include "sdk/ads/NativeRenderView.h"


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
  // Alpha comes first in the long form: "#80FF0000" is red 255 with alpha 128. The short form is
  // opaque.
  if (text.size() == 7) return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
  return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
}

NativeAdView::NativeAdView(NativeConfig config) : config_(std::move(config)), handle_(g_nextHandle++) {}

NativeAdView::~NativeAdView() {
  // Also drops a render still waiting for a load, so no ad appears for a view that is gone.
  if (AdNetwork* net = AdNetwork::Current()) net->native().ReleaseView(handle_);
}

engine::Node* NativeAdView::node() const {
  AdNetwork* net = AdNetwork::Current();
  if (!net) return nullptr;
  NativeRenderView* v = net->native().ViewByHandle(handle_);
  return v ? v->node() : nullptr;
}

}  // namespace sdk::ads
