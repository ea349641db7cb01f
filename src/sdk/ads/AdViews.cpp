// Visuals of the network's views. Nodes carry predictable names so a tap by name reaches
// them through real input: "AdView_<id>", "AdClose_<id>", "AdCta_<id>", "AdMute_<id>",
// "AdAgain_<id>", "AdAbandon_<id>", "AdResume_<id>", "AdConsentAgree", "AdConsentDecline".
#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ComposedOnce.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdViewUtil.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/CreativeVisual.h"
#include "sdk/ads/FullscreenAdView.h"
#include "sdk/ads/NativeAd.h"
#include "sdk/ads/NativeRenderView.h"

namespace sdk::ads {

using engine::Color;
using engine::Node;
using engine::Rect;
using engine::TextAlign;
using engine::Vec2;

namespace {

const Color kInk{33, 37, 41, 255};
const Color kGrey{120, 124, 130, 255};
const Color kShade{0, 0, 0, 150};

// Without an advertiser this gives a fixed blue, so callers can colour buttons and gradients
// without testing the pointer.
Color Brand(const ServedAd& ad) {
  return ad.creative.advertiser ? ad.creative.advertiser->color : Color{32, 132, 230, 255};
}
Color Accent(const ServedAd& ad) {
  return ad.creative.advertiser ? ad.creative.advertiser->accent : Color{255, 170, 40, 255};
}
// A colour bright enough to carry white text.
Color ButtonColour(Color c) {
  // Weighted brightness from 0 to 255. Pure yellow (255, 255, 0) gives 225930 / 1000 = 225, which
  // is above 170, so it is darkened to (153, 153, 0). Colours at 170 or below come back unchanged,
  // alpha included.
  int lum = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
  if (lum > 170) return {uint8_t(c.r * 0.6), uint8_t(c.g * 0.6), uint8_t(c.b * 0.6), 255};
  return c;
}

Vec2 Size(const Node& n) { return n.Size(); }

// Icon in a white rounded frame.
void AddIcon(Node& parent, const Rect& r, const ServedAd& ad) {
  // The picture is inset by 6% on each side (0.06 + 0.88 + 0.06 = 1). A 200 unit frame has corners
  // of 44 and a picture of 176 that starts at 12.
  engine::Image* frame = AddBox(parent, "AppIcon", r, Color::White(), r.w * 0.22f);
  AddPicture(*frame->node(), "Icon", {r.w * 0.06f, r.h * 0.06f, r.w * 0.88f, r.h * 0.88f},
             ad.creative.advertiser ? ad.creative.advertiser->icon : "", false);
}

// The last sibling lies in front of those added before it. Null is accepted because callers pass
// the result of FindDeep directly.
void Raise(Node* n) {
  if (n) n->SetAsLastSibling();
}

}  // namespace

// --- full-screen ads

void FullscreenAdView::BuildVisuals() {
  // The pointers below lead into the tree that is removed here, so they are cleared with it. While
  // closeBtn_ is null RefreshVisuals returns at once and touches no half-built view.
  ClearChildren(*node());
  closeBtn_ = nullptr;
  endCard_ = nullptr;
  confirm_ = nullptr;
  Vec2 S = Size(*node());
  const AdCopy& words = ad_.creative.words();
  const std::string& pid = placementId_;
  auto tapAd = [this] { TapAd(); };

  // Whatever lies beneath takes no taps while a full-screen ad is up.
  engine::Image* block =
      AddBox(*node(), "Backdrop", {0, 0, S.x, S.y}, popup_ ? Color{0, 0, 0, 165} : Color::Black());
  block->raycastTarget = true;

  // Rewarded ads come here whatever popup_ says; an interstitial does so only when it is not a
  // pop-up. The else branch therefore handles pop-up interstitials alone.
  if (mode_ == Mode::Rewarded || !popup_) {
    Rect stage = {0, 0, S.x, S.y};
    // A rewarded video gets a wide strip instead of the whole screen: on 1080 x 1920 it starts at
    // 499 and is about 605 high. Other rewarded creatives keep the full stage.
    if (mode_ == Mode::Rewarded && ad_.creative.kind == CreativeKind::Video)
      stage = {0, S.y * 0.26f, S.x, S.x * 0.56f};
    // The same 0.56 is the top of the white panel further down; change both together or a gap or
    // overlap appears between picture and panel.
    if (mode_ == Mode::Interstitial) stage = {0, 0, S.x, S.y * 0.56f};
    // Fills the screen around the video strip. It is added before the stage so that it stays
    // behind it.
    if (mode_ == Mode::Rewarded && ad_.creative.kind == CreativeKind::Video)
      AddGradient(*node(), "Ambient", {0, 0, S.x, S.y}, Brand(ad_), Color{10, 10, 14, 255});
    stage_ = AddNode(*node(), "AdStage", stage);
    visual_ = CreativeVisual::Build(*stage_, ad_.creative, {stage.w, stage.h}, mode_ == Mode::Rewarded);
    MakeTappable(*stage_, tapAd);

    if (mode_ == Mode::Rewarded) {
      // The viewer's card at the bottom: who advertises and what to do.
      Rect card{40, S.y - 330, S.x - 80, 240};
      // The card ends 90 units above the bottom edge (330 - 240), which leaves room for the
      // progress bar there.
      engine::Image* c = AddBox(*node(), "AdInfoCard", card, Color{255, 255, 255, 240}, 28);
      Node& cn = *c->node();
      MakeTappable(cn, tapAd);
      AddIcon(cn, {24, 30, 180, 180}, ad_);
      // The text column starts right of the icon and ends 16 units before the button. With a card
      // 1000 wide the text runs from 228 to 728 and the button from 744 to 974.
      AddText(cn, "Advertiser", {228, 34, card.w - 500, 56}, ad_.creative.advertiser->name, 42, kInk,
              TextAlign::UpperLeft, true);
      AddText(cn, "Headline", {228, 100, card.w - 500, 110}, words.headline, 34, kGrey);
      AddPillButton(cn, "AdCta_" + pid, {card.w - 256, 70, 230, 100}, words.cta, 38, ButtonColour(Brand(ad_)),
                    Color::White(), tapAd);
      // RefreshVisuals finds this bar and its "Fill" child by name and sets the fill's width, so
      // the names must match there. The fill starts empty.
      engine::Image* track = AddBox(*node(), "AdProgress", {0, S.y - 14, S.x, 14}, Color{255, 255, 255, 60});
      AddBox(*track->node(), "Fill", {0, 0, 0, 14}, Accent(ad_));
    } else {
      // Full-screen interstitial: picture above, the offer below.
      Rect panel{0, S.y * 0.56f, S.x, S.y * 0.44f};
      engine::Image* p = AddBox(*node(), "AdPanel", panel, Color::White());
      Node& pn = *p->node();
      MakeTappable(pn, tapAd);
      // The negative y lifts half of the icon over the picture. That works because the panel is
      // added after the stage and so lies in front of it.
      AddIcon(pn, {(S.x - 200) / 2, -100, 200, 200}, ad_);
      AddText(pn, "Advertiser", {60, 120, S.x - 120, 60}, ad_.creative.advertiser->name, 44, kInk,
              TextAlign::UpperCenter, true);
      AddText(pn, "Headline", {60, 196, S.x - 120, 80}, words.headline, 54, kInk, TextAlign::UpperCenter,
              true);
      AddText(pn, "Body", {90, 290, S.x - 180, 120}, words.body, 36, kGrey, TextAlign::UpperCenter);
      // On a short panel the button moves up so that 60 units stay free beneath it (190 - 130). A
      // screen 1920 high has a panel of about 845 and uses 440; at 1280 the panel is about 563 and
      // the button starts at 373.
      AddPillButton(pn, "AdCta_" + pid, {140, std::min(panel.h - 190, 440.f), S.x - 280, 130}, words.cta, 50,
                    ButtonColour(Brand(ad_)), Color::White(), tapAd);
    }
  } else {
    // Pop-up interstitial: a centred box.
    float bw = S.x * 0.84f, pic = bw * 0.5f, bh = pic + 470;
    // The box is as high as its picture plus 470 units for the words and the button. On 1080 x
    // 1920 that is a picture of 453.6 and a box of 907.2 x 923.6.
    Rect box{(S.x - bw) / 2, (S.y - bh) / 2, bw, bh};
    engine::Image* b = AddBox(*node(), "AdBox", box, Color::White(), 36);
    b->raycastTarget = true;
    Node& bn = *b->node();
    // Cuts the children to the box, so that the creative cannot draw past its edges.
    bn.AddComponent<engine::RectMask>();
    stage_ = AddNode(bn, "AdStage", {0, 0, bw, pic});
    visual_ = CreativeVisual::Build(*stage_, ad_.creative, {bw, pic}, false);
    MakeTappable(*stage_, tapAd);
    AddIcon(bn, {40, pic + 36, 150, 150}, ad_);
    AddText(bn, "Advertiser", {214, pic + 44, bw - 260, 56}, ad_.creative.advertiser->name, 40, kInk,
            TextAlign::UpperLeft, true);
    AddText(bn, "Headline", {214, pic + 104, bw - 260, 90}, words.headline, 34, kGrey);
    AddText(bn, "Body", {40, pic + 210, bw - 80, 90}, words.body, 32, kGrey);
    AddPillButton(bn, "AdCta_" + pid, {40, bh - 140, bw - 80, 110}, words.cta, 44, ButtonColour(Brand(ad_)),
                  Color::White(), tapAd);
    // Sits in the picture's lower right corner, 20 units from the side and 16 above the picture's
    // end. The top bar leaves its own mark out for pop-ups because of this one.
    AddAdBadge(bn, "AdBadge", {bw - 100, pic - 56, 80, 40});
  }

  // Top bar: the mark, the sound switch, the countdown and the close button.
  Node* bar = AddNode(*node(), "AdTopBar", {0, 0, S.x, 200});
  // For a pop-up this repeats the box height worked out above, so the controls follow the box;
  // change both formulas together. On 1080 x 1920 the box starts at 498, the controls at 388, and
  // they end 38 units above it.
  float top = popup_ && mode_ == Mode::Interstitial ? (S.y - (S.x * 0.84f * 0.5f + 470)) / 2 - 110 : 70;
  if (!(popup_ && mode_ == Mode::Interstitial)) AddAdBadge(*bar, "AdBadge", {40, top + 12, 90, 48});
  // An interstitial gets the sound switch only when it has a length, and RefreshVisuals allows for
  // the node being absent.
  if (mode_ == Mode::Rewarded || length_ > 0)
    AddPillButton(*bar, "AdMute_" + pid, {150, top, 150, 72}, "静音", 30, kShade, Color::White(),
                  [this] { ToggleMute(); });
  // The caption is left empty because RefreshVisuals writes it. The pill ends at S.x - 130, 18
  // units before the close button.
  engine::Image* timer = AddBox(*bar, "AdTimer", {S.x - 330, top, 200, 72}, kShade, 36);
  AddText(*timer->node(), "Caption", {0, 0, 200, 72}, "", 32, Color::White(), TextAlign::MiddleCenter);
  closeBtn_ = AddCloseButton(*bar, "AdClose_" + pid, {S.x - 112, top, 72, 72}, kShade, Color::White(),
                             [this] { TapClose(); });
  // Sets the countdown, the close button's visibility and the progress bar from the current state,
  // so the first frame does not show the placeholders built above.
  RefreshVisuals();
}

// Brings the built nodes in line with the playback state and can be called repeatedly, since it
// creates nothing. It finds the timer, the sound switch and the progress bar by name, and skips
// those that the current layout did not build.
void FullscreenAdView::RefreshVisuals() {
  if (!closeBtn_) return;
  bool showClose = closable();
  closeBtn_->SetActive(showClose);
  if (visual_) visual_->paused = paused_ || completed_;
  Node* timer = node()->FindDeep("AdTimer");
  if (timer) {
    // A rewarded ad counts down to the end of its length, an interstitial to the moment given by
    // closeAfter_.
    double left = mode_ == Mode::Rewarded ? length_ - elapsed_ : closeAfter_ - elapsed_;
    bool counting = left > 0 && !(mode_ == Mode::Rewarded && completed_);
    timer->SetActive(counting);
    if (auto* t = timer->FindDeep("Caption")) {
      // Rounds up, so 4.2 seconds left reads 5. The small subtraction absorbs floating-point
      // noise: 5.0000001 still reads 5 and not 6.
      std::string text = std::to_string(int(std::ceil(left - 1e-6))) + " 秒";
      if (mode_ == Mode::Rewarded && !rewarded_ && !again_) text += "后获得奖励";
      if (mode_ == Mode::Rewarded && !rewarded_ && !again_) {
        // The longer reward caption needs a pill of 350 instead of 200. Starting at width - 480
        // keeps the right edge at width - 130, where the short pill ends too, so the close button
        // stays clear.
        timer->rect().anchoredPosition.x = node()->Size().x - 480;
        timer->rect().sizeDelta.x = 350;
        t->rect().sizeDelta.x = 350;
      }
      t->GetComponent<engine::Text>()->text = text;
    }
  }
  if (Node* mute = node()->FindDeep("AdMute_" + placementId_))
    mute->FindDeep("Caption")->GetComponent<engine::Text>()->text = muted_ ? "已静音" : "静音";
  if (Node* fill = node()->FindDeep("AdProgress")) {
    // The clamp keeps the fill inside its track when elapsed_ runs past the length, and a length
    // of zero shows a full bar instead of dividing by zero. At 7.5 of 30 seconds p is 0.25, which
    // is 270 units on a width of 1080.
    double p = length_ > 0 ? std::clamp(elapsed_ / length_, 0.0, 1.0) : 1.0;
    fill->FindDeep("Fill")->rect().sizeDelta.x = float(p * node()->Size().x);
  }
}

void FullscreenAdView::ShowEndCard() {
  // A second call replaces the card, so two never lie on top of each other.
  if (endCard_) endCard_->Destroy();
  Vec2 S = Size(*node());
  const AdCopy& words = ad_.creative.words();
  const std::string& pid = placementId_;
  // The flag is tested first, so once it is set no random number is drawn. The draw lies in [0,
  // 1), hence a rate of 0 never offers and a rate of 1 does whenever the flag is clear.
  bool offerAgain = !againOffered_ &&
                    std::uniform_real_distribution<double>(0, 1)(net_->rng()) < net_->settings().againRate;
  // A lost draw also sets the flag, so a later end card of this view cannot bring the offer back.
  // A won draw leaves the flag as it is here.
  if (!offerAgain) againOffered_ = true;
  engine::Image* dim = AddBox(*node(), "AdEndCard", {0, 0, S.x, S.y}, Color{0, 0, 0, 190});
  dim->raycastTarget = true;
  endCard_ = dim->node();
  // The extra 140 units hold the second button. Either way 60 units stay free below the last one:
  // 860 - 800 without the offer, 1000 - 940 with it.
  float cw = S.x - 160, ch = offerAgain ? 1000 : 860;
  Rect card{80, (S.y - ch) / 2, cw, ch};
  engine::Image* c = AddBox(*endCard_, "Card", card, Color::White(), 40);
  Node& cn = *c->node();
  MakeTappable(cn, [this] { TapAd(); });
  if (rewarded_) {
    // The pill sits astride the card's top edge: it is 88 high and starts 44 above the card.
    engine::Image* ok = AddBox(cn, "Rewarded", {(cw - 420) / 2, -44, 420, 88}, Color{82, 196, 26, 255}, 44);
    // The tick is drawn: the font's check mark reads as a square-root sign.
    Node* tick = AddNode(*ok->node(), "Tick", {92, 18, 52, 52});
    auto* ti = tick->AddComponent<engine::Image>();
    // The tick is decoration and must not catch taps meant for what lies under it.
    ti->raycastTarget = false;
    ti->preserveAspect = true;
    ti->SetSprite(TickSprite(Color::White()));
    AddText(*ok->node(), "Caption", {150, 0, 230, 88}, "奖励已发放", 38, Color::White(),
            TextAlign::MiddleLeft, true);
  }
  AddIcon(cn, {(cw - 240) / 2, 90, 240, 240}, ad_);
  AddText(cn, "Advertiser", {40, 360, cw - 80, 64}, ad_.creative.advertiser->name, 50, kInk,
          TextAlign::UpperCenter, true);
  AddText(cn, "Headline", {40, 440, cw - 80, 70}, words.headline, 40, kInk, TextAlign::UpperCenter);
  AddText(cn, "Body", {70, 520, cw - 140, 110}, words.body, 32, kGrey, TextAlign::UpperCenter);
  AddPillButton(cn, "AdCta_" + pid, {60, 670, cw - 120, 130}, words.cta, 50, ButtonColour(Brand(ad_)),
                Color::White(), [this] { TapAd(); });
  if (offerAgain)
    AddPillButton(cn, "AdAgain_" + pid, {160, 830, cw - 320, 110}, "再看一个 · 再得奖励", 38,
                  Color{255, 245, 230, 255}, Color{212, 107, 8, 255}, [this] { TapAgain(); });
  // The end card has just been added in front of everything and takes taps over the whole screen.
  // Without this the close button in the top bar would be covered.
  Raise(node()->FindDeep("AdTopBar"));
  RefreshVisuals();
}

void FullscreenAdView::OpenConfirm() {
  // Only the flag changes here; the creative itself is told to pause by the next RefreshVisuals.
  paused_ = true;
  Vec2 S = Size(*node());
  const std::string& pid = placementId_;
  engine::Image* dim = AddBox(*node(), "AdConfirm_" + pid, {0, 0, S.x, S.y}, Color{0, 0, 0, 170});
  dim->raycastTarget = true;
  confirm_ = dim->node();
  float w = S.x - 200, h = 460;
  engine::Image* box = AddBox(*confirm_, "Box", {100, (S.y - h) / 2, w, h}, Color::White(), 36);
  Node& bn = *box->node();
  AddText(bn, "Title", {40, 50, w - 80, 70}, "确定要放弃奖励吗？", 48, kInk, TextAlign::UpperCenter, true);
  // Rounded up, so 12.3 seconds left reads 13. The message is written once, when the dialog is
  // built, and RefreshVisuals does not update it.
  int left = int(std::ceil(length_ - elapsed_));
  AddText(bn, "Message", {40, 140, w - 80, 110}, "再看 " + std::to_string(left) + " 秒即可获得奖励", 36,
          kGrey, TextAlign::UpperCenter);
  // The two buttons share the width with margins and a gap of 40 each. On a screen 1080 wide the
  // box is 880, each button 380, and they run from 40 to 420 and from 460 to 840.
  AddPillButton(bn, "AdAbandon_" + pid, {40, h - 150, (w - 120) / 2, 110}, "放弃奖励", 38,
                Color{235, 236, 240, 255}, kGrey, [this] { Abandon(); });
  AddPillButton(bn, "AdResume_" + pid, {80 + (w - 120) / 2, h - 150, (w - 120) / 2, 110}, "继续观看", 38,
                ButtonColour(Brand(ad_)), Color::White(), [this] { Resume(); });
}

// --- banners

namespace {
// The one fitted text of a banner, its headline: the box it fits and the sizes tried, by the
// banner's shape (as BuildVisuals lays it out).
struct HeadlineFit {
  Vec2 box;
  int fontSize;
  int minSize;
  bool bold;
};
// Repeats the arithmetic of BannerView::BuildVisuals, including the two ratio limits. Change both
// together, or the headline is sized for a box other than the one it is drawn in.
HeadlineFit BannerHeadlineFit(Vec2 S) {
  // A height of zero counts as ratio 4, which avoids the division and selects the strip layout.
  float w = S.x, h = S.y, ratio = h > 0 ? w / h : 4;
  float closeSize = std::clamp(h * 0.26f, 34.f, 60.f);
  if (ratio >= 3.2f) {
    float pad = h * 0.12f, icon = h - 2 * pad;
    float ctaW = std::min(h * 2.1f, w * 0.24f);
    // For a strip of 1080 x 200: pad 24, icon 152, button 259.2 and close size 52 give tx = 206
    // and tw = 1080 - 206 - 259.2 - 48 - 31.2 = 535.6.
    float tx = pad + 6 + icon + pad, tw = w - tx - ctaW - pad * 2 - closeSize * 0.6f;
    int lineSize = int(std::clamp(h * 0.22f, 16.f, 36.f));
    return {{tw, h * 0.38f}, lineSize, 14, false};
  }
  if (ratio >= 1.8f) {
    float band = h * 0.36f;
    float icon = band * 0.78f;
    float ctaW = std::min(w * 0.28f, band * 2.6f);
    float tx = h * 0.05f + icon + h * 0.04f;
    // The height is 90% of the band although the text node gets the whole band, which leaves a
    // little air. At 1080 x 500 the band is 180, so the box is 552.2 x 162 and the first size
    // tried is 61.
    return {{w - tx - ctaW - h * 0.08f, band * 0.9f}, int(band * 0.34f), 14, true};
  }
  float pic = h * 0.62f, rest = h - pic;
  float icon = std::min(rest * 0.62f, 150.f);
  float tx = w * 0.04f + icon + w * 0.03f, ctaW = w * 0.26f;
  float tw = w - tx - ctaW - w * 0.07f;
  // At 600 x 500 the part below the picture is 190 high, which gives a box of 242.2 x 76 and a
  // first size of 30.
  return {{tw, rest * 0.4f}, int(std::clamp(rest * 0.16f, 18.f, 36.f)), 14, false};
}
// Prepare and BuildVisuals both ask through here, so they pass the same box and sizes and the
// second request finds the kept answer.
int FitHeadline(const AdCopy& words, Vec2 S) {
  const HeadlineFit f = BannerHeadlineFit(S);
  return FitFontSize(words.headline, f.fontSize, f.minSize, f.box, f.bold);
}
}  // namespace

void BannerView::Prepare(const ServedAd& ad, Vec2 size, std::vector<engine::SpritePtr>& keep) {
  if (!ad.creative.advertiser) return;
  // The result is dropped on purpose; the call is made so that the answer is already kept when the
  // banner is built. That helps only if `size` equals the size the banner's node will have.
  FitHeadline(ad.creative.words(), size);
  // Read now, so the banner's pictures are known (their size) when it is built.
  for (const std::string* art : {&ad.creative.advertiser->image, &ad.creative.advertiser->icon})
    if (engine::SpritePtr s = AdSprite(*art)) keep.push_back(std::move(s));
}

void BannerView::BuildVisuals() {
  ClearChildren(*node());
  // The root keeps its background and tap target across refreshes.
  if (!node()->GetComponent<engine::Image>()) {
    // The image also marks the root as set up. Components outlast ClearChildren, so without the
    // test each refresh would add another mask and another tap target.
    auto* bg = node()->AddComponent<engine::Image>();
    bg->color = Color::White();
    node()->AddComponent<engine::RectMask>();
    // Drawn as one picture while it stays the same: a banner is one draw, not a dozen.
    node()->AddComponent<engine::ComposedOnce>();
    MakeTappable(*node(), [this] { TapAd(); });
  }
  Vec2 S = Size(*node());
  const AdCopy& words = ad_.creative.words();
  const Advertiser& a = *ad_.creative.advertiser;
  float w = S.x, h = S.y, ratio = h > 0 ? w / h : 4;
  float closeSize = std::clamp(h * 0.26f, 34.f, 60.f);
  // The limits 3.2 and 1.8 must stay equal to those in BannerHeadlineFit. The strip's tint takes a
  // tenth of the brand colour's distance from white: a channel of 55 becomes 255 - 200 / 10 = 235.
  if (ratio >= 3.2f) {
    // A strip: icon, name and headline, call to action.
    AddGradient(*node(), "Tint", {0, 0, w, h}, Color::White(),
                Color{uint8_t(255 - (255 - a.color.r) / 10), uint8_t(255 - (255 - a.color.g) / 10),
                      uint8_t(255 - (255 - a.color.b) / 10), 255});
    AddBox(*node(), "Stripe", {0, 0, std::max(6.f, h * 0.06f), h}, a.color);
    float pad = h * 0.12f, icon = h - 2 * pad;
    AddIcon(*node(), {pad + 6, pad, icon, icon}, ad_);
    float ctaW = std::min(h * 2.1f, w * 0.24f), ctaH = std::min(h * 0.52f, 90.f);
    // Besides the button and its padding, 60% of the close button's size is kept free at the
    // right, since that button sits in the top right corner. One pad separates the text from the
    // call to action.
    float tx = pad + 6 + icon + pad, tw = w - tx - ctaW - pad * 2 - closeSize * 0.6f;
    int nameSize = int(std::clamp(h * 0.26f, 18.f, 44.f));
    // On the nearly white tint a pale brand colour would be hard to read, so a channel sum above
    // 600 switches the name to dark ink: (255, 220, 130) adds up to 605.
    AddText(*node(), "Advertiser", {tx, h * 0.14f, tw, h * 0.36f}, a.name, nameSize,
            a.color.r + a.color.g + a.color.b > 600 ? kInk : a.color, TextAlign::MiddleLeft, true);
    AddText(*node(), "Headline", {tx, h * 0.5f, tw, h * 0.38f}, words.headline,
            FitHeadline(words, S), kGrey, TextAlign::MiddleLeft);
    AddPillButton(*node(), "AdCta_" + placementId_,
                  {w - ctaW - pad - closeSize * 0.6f, (h - ctaH) / 2, ctaW, ctaH}, words.cta,
                  int(ctaH * 0.42f), ButtonColour(a.color), Color::White(), [this] { TapAd(); });
  } else if (ratio >= 1.8f) {
    // A picture with the offer laid over its lower part.
    AddPicture(*node(), "Picture", {0, 0, w, h}, a.image, true);
    float band = h * 0.36f;
    // The shade is 1.4 times as high as the band, so it is already darkening where the words
    // begin. At a height of 500 it starts at 248 and the band at 320.
    AddGradient(*node(), "Shade", {0, h - band * 1.4f, w, band * 1.4f}, Color{0, 0, 0, 0},
                Color{0, 0, 0, 200});
    float icon = band * 0.78f;
    AddIcon(*node(), {h * 0.05f, h - band + (band - icon) / 2, icon, icon}, ad_);
    float ctaW = std::min(w * 0.28f, band * 2.6f), ctaH = band * 0.6f;
    float tx = h * 0.05f + icon + h * 0.04f;
    AddText(
        *node(), "Headline", {tx, h - band, w - tx - ctaW - h * 0.08f, band}, words.headline,
        FitHeadline(words, S), Color::White(), TextAlign::MiddleLeft, true);
    AddPillButton(*node(), "AdCta_" + placementId_,
                  {w - ctaW - h * 0.05f, h - band + (band - ctaH) / 2, ctaW, ctaH}, words.cta,
                  int(ctaH * 0.44f), ButtonColour(a.color), Color::White(), [this] { TapAd(); });
  } else {
    // Tall: the picture above, the offer on white below.
    float pic = h * 0.62f, rest = h - pic;
    AddPicture(*node(), "Picture", {0, 0, w, pic}, a.image, true);
    float icon = std::min(rest * 0.62f, 150.f);
    AddIcon(*node(), {w * 0.04f, pic + (rest - icon) / 2, icon, icon}, ad_);
    float tx = w * 0.04f + icon + w * 0.03f, ctaW = w * 0.26f, ctaH = std::min(rest * 0.42f, 100.f);
    float tw = w - tx - ctaW - w * 0.07f;
    // Name and headline stack without overlap: the name takes 14% to 48% of the lower part, the
    // headline 48% to 88%.
    AddText(*node(), "Advertiser", {tx, pic + rest * 0.14f, tw, rest * 0.34f}, a.name,
            int(std::clamp(rest * 0.2f, 20.f, 44.f)), kInk, TextAlign::MiddleLeft, true);
    AddText(*node(), "Headline", {tx, pic + rest * 0.48f, tw, rest * 0.4f}, words.headline,
            FitHeadline(words, S), kGrey, TextAlign::UpperLeft);
    AddPillButton(*node(), "AdCta_" + placementId_,
                  {w - ctaW - w * 0.04f, pic + (rest - ctaH) / 2, ctaW, ctaH}, words.cta, int(ctaH * 0.42f),
                  ButtonColour(a.color), Color::White(), [this] { TapAd(); });
  }
  float badgeH = std::clamp(h * 0.2f, 20.f, 36.f);
  AddAdBadge(*node(), "AdBadge", {0, h - badgeH, badgeH * 1.8f, badgeH});
  // Added last in all three layouts, so that the picture and the texts cannot cover it.
  AddCloseButton(*node(), "AdClose_" + placementId_, {w - closeSize - 4, 4, closeSize, closeSize},
                 Color{0, 0, 0, 110}, Color::White(), [this] { TapClose(); });
}

// --- natives

void NativeRenderView::BuildVisuals() {
  // The layout's rectangles are in screen pixels, while child nodes are placed in units relative
  // to the ad's frame. `local` converts: with k = 1.5 and a frame at (100, 400), the rectangle
  // (130, 460, 300, 150) becomes (20, 40, 200, 100).
  const float k = PixelsPerUnit();
  const NativeLayout& L = layout_;
  auto local = [&](const Rect& r) {
    return Rect{(r.x - L.frame.x) / k, (r.y - L.frame.y) / k, r.w / k, r.h / k};
  };
  // Parts that the layout gives no area are skipped; half a pixel is the limit, so rounding
  // remnants do not produce nodes.
  auto shown = [](const Rect& r) { return r.w > 0.5f && r.h > 0.5f; };
  const AdCopy& words = ad_.creative.words();
  const Advertiser& a = *ad_.creative.advertiser;
  const bool over = L.overlaid;
  const Color white = Color::White();
  const Color softWhite{236, 238, 242, 255};

  // Nothing is cleared first, unlike in the banner and full-screen views, so this expects a node
  // that has not been built yet.
  auto* bg = node()->AddComponent<engine::Image>();
  // Over a picture the background, title and description colours are fixed, because configured
  // ones may be chosen for a plain background. The button's configured colours are read in both
  // cases.
  bg->color = over ? Color{16, 16, 20, 255} : ParseArgb(config_.parentProperty.bgcolor, white);
  node()->AddComponent<engine::RectMask>();
  MakeTappable(*node(), [this] { TapAd(); });

  if (shown(L.mainImage)) {
    Rect r = local(L.mainImage);
    Node* m = AddNode(*node(), "MainImage", r);
    // A copy, so that changing the kind for this layout leaves the served ad untouched.
    Creative c = ad_.creative;
    if (c.kind == CreativeKind::TextOverlay) c.kind = CreativeKind::Image;  // the layout writes its own words
    // Runs after the line above, so a text overlay in this style ends up as three images too.
    // Videos keep their kind.
    if (L.style == NativeStyle::ThreeImages && !IsVideo(c.kind)) c.kind = CreativeKind::ThreeImages;
    visual_ = CreativeVisual::Build(*m, c, {r.w, r.h}, false, false);
    if (over) {
      // Shades that keep the words and buttons readable on any picture.
      float low = r.h * (L.style == NativeStyle::Portrait ? 0.46f : 0.7f);
      // On a picture 1000 high the shade covers the lower 460 units in the portrait style and the
      // lower 700 in the others.
      AddGradient(*m, "Shade", {0, r.h - low, r.w, low}, Color{0, 0, 0, 0}, Color{0, 0, 0, 215});
      AddGradient(*m, "TopShade", {0, 0, r.w, std::min(170.f, r.h * 0.3f)}, Color{0, 0, 0, 100},
                  Color{0, 0, 0, 0});
    }
  }
  auto text = [&](const char* name, const Rect& box, const std::string& words_, float font, int minFont,
                  Color colour, TextAlign align, bool bold) {
    // The box is converted to units before fitting, so the text is measured against the size it is
    // drawn at. The layout's font sizes are used as they are, without dividing by k.
    if (!shown(box)) return;
    Rect r = local(box);
    AddText(*node(), name, r, words_, FitFontSize(words_, int(font), minFont, {r.w, r.h}, bold), colour,
            align, bold);
  };
  text("TitleText", L.title, words.headline, L.titleFont, 22,
       over ? white : ParseArgb(config_.titleProperty.textcolor, kInk), TextAlign::UpperLeft, true);
  bool descRow = L.style == NativeStyle::ThreeImages;
  text("DescText", L.desc, words.body, L.descFont, 20,
       over ? softWhite : ParseArgb(config_.descProperty.textcolor, kGrey),
       descRow ? TextAlign::MiddleLeft : TextAlign::UpperLeft, false);
  std::string name = L.style == NativeStyle::Portrait ? "@" + a.name : a.name;
  text("Source", L.source, name, L.sourceFont, 20, over ? white : Color{88, 92, 100, 255},
       TextAlign::MiddleLeft, L.style == NativeStyle::Portrait);
  if (shown(L.appIcon)) AddIcon(*node(), local(L.appIcon), ad_);
  if (shown(L.ctaButton)) {
    Rect r = local(L.ctaButton);
    const auto& p = config_.ctaButtonProperty;
    AddPillButton(*node(), "AdCta_" + placementId_, r, words.cta, int(L.ctaFont),
                  ParseArgb(p.bgcolor, ButtonColour(a.color)), ParseArgb(p.textcolor, white),
                  [this] { TapAd(); });
  }
  if (shown(L.adLogo)) AddAdBadge(*node(), "AdLogo", local(L.adLogo));
  if (shown(L.dislikeButton)) {
    Rect r = local(L.dislikeButton);
    engine::Vec2 c = L.dislikeButton.center();
    // Both rectangles are still in pixels here, so they can be compared directly. Over the picture
    // the button gets a darker disc and a white cross, elsewhere a faint disc and a grey cross.
    bool onPicture = L.mainImage.Contains(c);
    AddCloseButton(*node(), "AdClose_" + placementId_, r,
                   onPicture ? Color{0, 0, 0, 110} : Color{0, 0, 0, 14},
                   onPicture ? white : Color{130, 134, 142, 255}, [this] { TapClose(); });
  }
  if (shown(L.progress)) {
    engine::Image* track = AddBox(*node(), "AdProgress", local(L.progress), Color{255, 255, 255, 70});
    // The fill starts with no width; RefreshControls, called at the end, sets it.
    progressFill_ = AddBox(*track->node(), "Fill", {0, 0, 0, L.progress.h / k}, Accent(ad_))->node();
  }
  if (shown(L.mute))
    muteButton_ = AddRoundIconButton(*node(), "AdMute_" + placementId_, local(L.mute), Color{0, 0, 0, 120},
                                     SpeakerSprite(muted_, white), [this] { ToggleMute(); });
  RefreshControls();
}

void NativeRenderView::RefreshControls() {
  if (progressFill_) {
    double length = net_->settings().nativeVideoLength;
    // The remainder makes the bar start again on each loop: with a length of 15, 20 seconds played
    // gives 5 / 15, a third. A length of zero shows a full bar.
    double played = length > 0 ? std::fmod(videoElapsed_, length) / length : 1.0;
    // At exactly one full length the remainder is 0 and the bar would jump back to empty, so a
    // video that has just ended is shown as full. The tiny margin allows for rounding in the
    // summed time.
    if (videoEnded_ && videoElapsed_ < length + 1e-9) played = 1.0;
    progressFill_->rect().sizeDelta.x = float(played) * progressFill_->parent()->Size().x;
  }
}

// Swaps the sprite on the existing button instead of rebuilding the view. The state flips even
// when the layout has no sound button.
void NativeRenderView::ToggleMute() {
  muted_ = !muted_;
  if (muteButton_)
    if (Node* icon = muteButton_->FindDeep("Icon"))
      icon->GetComponent<engine::Image>()->SetSprite(SpeakerSprite(muted_, Color::White()));
}

// --- the network's own notes and dialog

void AdNetwork::ShowToast(const std::string& title, const std::string& line) {
  toastText_ = title + "\n" + line;
  if (toast_) toast_->Destroy();
  Node& layer = Layer("AdToasts");
  Vec2 S = layer.Size();
  // Leaves at least 60 units at each side and stops growing at 820: a layer of 900 gives 780, one
  // of 1080 gives 820.
  float w = std::min(S.x - 120, 820.f), h = 170;
  engine::Image* box =
      AddBox(layer, "AdToast", {(S.x - w) / 2, S.y * 0.72f, w, h}, Color{20, 22, 26, 225}, 40);
  toast_ = box->node();
  AddText(*toast_, "Title", {30, 22, w - 60, 64}, "即将打开「" + title + "」", 40, Color::White(),
          TextAlign::MiddleCenter, true);
  AddText(*toast_, "Line", {30, 92, w - 60, 50}, line, 30, Color{200, 204, 210, 255},
          TextAlign::MiddleCenter);
  // The earlier toast's timer has to go first, as its callback destroys whatever toast_ points to.
  // With 3 seconds per toast, a second one shown at 2 would otherwise vanish at 3.
  Cancel(toastToken_);
  toastToken_ = Schedule(settings_.toastSeconds, [this] {
    if (toast_) toast_->Destroy();
    toast_ = nullptr;
    toastToken_ = 0;
  });
}

void AdNetwork::ShowConsentDialog() {
  const std::string& answer = settings_.consentAnswer;
  // A preset answer is applied without showing the dialog; any other value falls through to asking
  // the player. The level goes through Post and is captured by value, because the local is gone
  // once this returns.
  if (answer == "personalized" || answer == "nonpersonalized") {
    ConsentLevel level =
        answer == "personalized" ? ConsentLevel::Personalized : ConsentLevel::Nonpersonalized;
    Post([this, level] { SetConsentLevel(level); });
    return;
  }
  // One dialog at a time; a repeated request leaves the open one as it is.
  if (consentDialog_) return;
  Node& layer = Layer("AdToasts");
  Vec2 S = layer.Size();
  engine::Image* dim = AddBox(layer, "AdConsentDialog", {0, 0, S.x, S.y}, Color{0, 0, 0, 170});
  dim->raycastTarget = true;
  consentDialog_ = dim->node();
  float w = S.x - 140, h = 720;
  engine::Image* box = AddBox(*consentDialog_, "Box", {70, (S.y - h) / 2, w, h}, Color::White(), 36);
  Node& bn = *box->node();
  AddText(bn, "Title", {50, 50, w - 100, 70}, "个性化广告推荐", 50, kInk, TextAlign::UpperCenter, true);
  AddText(bn, "Message", {60, 150, w - 120, 340},
          "我们和合作伙伴会根据你的兴趣展示更相关的广告。你可以选择接受个性化广告，"
          "或只看普通广告；这不影响游戏的任何功能，之后也可以更改。",
          34, kGrey, TextAlign::UpperLeft);
  // Two equal buttons with margins of 50 and a gap of 40. On a screen 1080 wide the box is 940 and
  // each button 400, from 50 to 450 and from 490 to 890.
  AddPillButton(bn, "AdConsentDecline", {50, h - 160, (w - 140) / 2, 110}, "只看普通广告", 36,
                Color{235, 236, 240, 255}, kGrey,
                [this] { CloseConsentDialog(ConsentLevel::Nonpersonalized); });
  AddPillButton(bn, "AdConsentAgree", {90 + (w - 140) / 2, h - 160, (w - 140) / 2, 110}, "同意", 38,
                Color{22, 119, 255, 255}, Color::White(),
                [this] { CloseConsentDialog(ConsentLevel::Personalized); });
}

void AdNetwork::CloseConsentDialog(ConsentLevel level) {
  if (consentDialog_) consentDialog_->Destroy();
  // Cleared before the level is set, so that code run by SetConsentLevel already finds no open
  // dialog.
  consentDialog_ = nullptr;
  SetConsentLevel(level);
}

namespace {
// Loading and saving share this key. Under another name the stored answers would no longer be
// found and the level would read as Unknown.
const char* kConsentKey = "AdNetwork.consent_level";
}

ConsentLevel AdNetwork::LoadConsentLevel() const {
  if (!engine::Prefs::HasKey(kConsentKey)) return ConsentLevel::Unknown;
  int v = engine::Prefs::GetInt(kConsentKey, int(ConsentLevel::Unknown));
  // Numbers other than 0 and 1 count as no answer. SaveConsentLevel writes the enum's own number,
  // so the two agree only while Personalized is 0 and Nonpersonalized is 1.
  return v == 0 ? ConsentLevel::Personalized : v == 1 ? ConsentLevel::Nonpersonalized : ConsentLevel::Unknown;
}

void AdNetwork::SaveConsentLevel(ConsentLevel level) { engine::Prefs::SetInt(kConsentKey, int(level)); }

}  // namespace sdk::ads
