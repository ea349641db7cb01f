// Scenario commands of the ad system: what screens ask of AdsManager, and what a player does to
// the ads on screen.
#include "game/ads/AdsScenarioCommands.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

#include "engine/Node.h"
#include "engine/app/Session.h"
#include "engine/runner/Actions.h"
#include "engine/runner/ScenarioCommands.h"
#include "engine/runner/UiQuery.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/AdsManager.h"
#include "game/core/Services.h"
#include "sdk/ads/AdNetwork.h"

namespace game {
namespace {
using engine::CommandContext;
using R = engine::CommandResult;
using Args = std::vector<std::string>;

// Loads settle within a few seconds even with the slowest latency; a minute means something hangs.
constexpr double kLongestLoadWait = 60.0;

// Succeeds only when the whole word is a number: for "12px" parsing stops at the "p", so the end
// check fails even though `out` already holds 12. An empty word, a leading space or "+", and a
// value beyond 32 bits fail too; a minus sign is accepted. Callers must not use `out` after false.
bool ParseInt(const std::string& s, int32_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A kind by number (604) or by name (Banner, 激励视频).
std::optional<AdsType> ParseKind(const std::string& word) {
  int32_t v = 0;
  // A word that is wholly a number is cast directly, so only names reach the search below.
  if (ParseInt(word, v)) return AdsType(v);
  // Names are found by turning each number back into its name. The match is exact, including upper
  // and lower case, and a word that fits none gives nullopt.
  for (int32_t k = 601; k <= 621; ++k)
    if (ToString(AdsType(k)) == word) return AdsType(k);
  return std::nullopt;
}

// Guard shared by load, show and hide. `out` may be used only when the result is Ok; on failure
// the caller returns the result unchanged, with `cmd` opening the message.
R NeedAds(const char* cmd, AdsManager*& out) {
  out = Service<AdsManager>();
  if (!out) return R::Fail(fmt::format("{}: there is no AdsManager in the scene", cmd));
  if (!out->initialised())
    return R::Fail(fmt::format("{}: the ad system is not initialised yet (join the game first)", cmd));
  return R::Ok();
}

// Null until the network has started, so each caller tests it and reports a failed command or
// counts the ad as not shown.
sdk::ads::AdNetwork* Network() { return sdk::ads::AdNetwork::Current(); }

// Sends a tap to the centre of the named control, by screen position and not by calling a handler.
// Ok means the tap was sent; what it led to has to be checked by a later command.
R TapOverlay(CommandContext& c, const char* cmd, const std::string& name) {
  engine::Node* n = engine::FindActiveControl(c.engine(), name);
  if (!n) return R::Fail(fmt::format("{}: no active {} on screen", cmd, name));
  engine::TapAt(c.session, engine::ScreenCentre(*n));
  return R::Ok();
}

// Asks for the loads and returns without waiting for them; `ads-ready` is the command that waits.
R Load(CommandContext&, const Args&) {
  AdsManager* ads = nullptr;
  if (R r = NeedAds("ad load", ads); r.kind != R::Kind::Ok) return r;
  ads->Load();
  return R::Ok();
}

R Show(CommandContext&, const Args& a) {
  // The subcommand itself is a[0], so three words are "show KIND PLACEMENT" and seven add the
  // rectangle. A partial rectangle, four to six words, is refused.
  if (a.size() != 3 && a.size() != 7)
    return R::Fail("ad show: KIND PLACEMENT, optionally followed by X Y W H");
  auto kind = ParseKind(a[1]);
  if (!kind)
    return R::Fail(
        fmt::format("ad show: \"{}\" is not an ad kind (601 to 621 or a name such as Banner)", a[1]));
  // Stays empty in the three-word form, and Show then receives no position at all, not a rectangle
  // of zeros.
  std::optional<SiziData> rect;
  if (a.size() == 7) {
    SiziData s;
    if (!ParseInt(a[3], s.x) || !ParseInt(a[4], s.y) || !ParseInt(a[5], s.w) || !ParseInt(a[6], s.h))
      return R::Fail("ad show: X Y W H must be whole numbers of pixels");
    rect = s;
  }
  // Looked up after the words are parsed, so a mistyped command is reported as such even before
  // the game is joined.
  AdsManager* ads = nullptr;
  if (R r = NeedAds("ad show", ads); r.kind != R::Kind::Ok) return r;
  ads->Show(*kind, a[2], rect);
  return R::Ok();
}

// W and H are the size at which the placement is loaded again after removal, not the size of the
// ad now on screen, which is why they are required here.
R Hide(CommandContext&, const Args& a) {
  if (a.size() != 5) return R::Fail("ad hide: KIND PLACEMENT W H");
  auto kind = ParseKind(a[1]);
  if (!kind) return R::Fail(fmt::format("ad hide: \"{}\" is not an ad kind", a[1]));
  int32_t w = 0, h = 0;
  if (!ParseInt(a[3], w) || !ParseInt(a[4], h))
    return R::Fail("ad hide: W H must be whole numbers of pixels");
  AdsManager* ads = nullptr;
  if (R r = NeedAds("ad hide", ads); r.kind != R::Kind::Ok) return r;
  ads->Close(*kind, a[2], w, h);
  return R::Ok();
}

R Click(CommandContext& c, const Args& a) {
  if (a.size() != 2) return R::Fail("ad click: PLACEMENT");
  // The call to action where the ad has one, else the middle of the ad.
  if (engine::FindActiveControl(c.engine(), "AdCta_" + a[1]))
    return TapOverlay(c, "ad click", "AdCta_" + a[1]);
  // For placement "b1" the names tried are AdCta_b1 and then AdView_b1. When neither is active,
  // the failure names the AdView_ control.
  return TapOverlay(c, "ad click", "AdView_" + a[1]);
}

// Takes no placement, since it acts on whichever full-screen ad is up. A network that has not
// started gives the same failure as an empty screen.
R Fullscreen(const char* cmd, bool finish) {
  sdk::ads::AdNetwork* net = Network();
  bool done = net && (finish ? net->FinishFullscreen() : net->AbandonFullscreen());
  if (!done) return R::Fail(fmt::format("{}: no full-screen ad is on screen", cmd));
  return R::Ok();
}

// a[0] can be read without a check because the command is registered with at least one word. Show,
// hide and click count their own words; the subcommands without arguments go through `alone`.
R Ad(CommandContext& c, const Args& a) {
  const std::string& sub = a[0];
  auto alone = [&](const char* cmd) {
    return a.size() == 1 ? R::Ok() : R::Fail(fmt::format("{} takes nothing after it", cmd));
  };
  if (sub == "load") {
    R r = alone("ad load");
    return r.kind == R::Kind::Ok ? Load(c, a) : r;
  }
  if (sub == "show") return Show(c, a);
  if (sub == "hide") return Hide(c, a);
  if (sub == "close") {
    if (a.size() != 2) return R::Fail("ad close: PLACEMENT");
    return TapOverlay(c, "ad close", "AdClose_" + a[1]);
  }
  if (sub == "click") return Click(c, a);
  if (sub == "finish" || sub == "abandon") {
    // Kept in a named string because both calls below take a pointer into it, which has to stay
    // valid until they return.
    const std::string cmd = "ad " + sub;
    R r = alone(cmd.c_str());
    return r.kind == R::Kind::Ok ? Fullscreen(cmd.c_str(), sub == "finish") : r;
  }
  return R::Fail(
      fmt::format("ad: \"{}\" is not one of load, show, hide, close, click, finish, abandon", sub));
}

R AdsReady(CommandContext& c, const Args&) {
  sdk::ads::AdNetwork* net = Network();
  if (!net) return R::Fail("ads-ready: the ad network has not started (join the game first)");
  // The limit is counted in frames, not by the clock. The loop ends at the first frame where
  // everything has settled, so the full minute is spent only when a load hangs.
  int frames = engine::FramesFor(kLongestLoadWait);
  for (int i = 0; i < frames && !net->AllSettled(); ++i) c.session.Frames(1);
  // One more frame delivers the callbacks of the loads that just ended.
  c.session.Frames(1);
  // Asked again after the extra frame, so the command passes only if nothing is loading at the
  // moment it returns.
  if (!net->AllSettled())
    return R::Fail(fmt::format("ads-ready: loads still running after {} s", kLongestLoadWait));
  return R::Ok();
}

// Checks the state at this instant and runs no frames. All four conditions must hold for "on
// screen", so with no network started `expect-ad-hidden` passes and `expect-ad-shown` fails.
R ExpectShown(const Args& a, bool shown) {
  sdk::ads::AdNetwork* net = Network();
  // On screen as a player sees it: shown, and not hidden under a dialog.
  engine::Node* view = net ? net->ViewOf(a[0]) : nullptr;
  bool is = net && net->IsShowing(a[0]) && view && view->activeInHierarchy();
  if (is == shown) return R::Ok();
  return R::Fail(fmt::format("{}: the ad of placement {} is {}",
                             shown ? "expect-ad-shown" : "expect-ad-hidden", a[0],
                             is ? "on screen" : "not on screen"));
}

}  // namespace

// The two numbers after each help text bound the words that follow the command name. `ad` allows 7
// because its longest form is "show KIND PLACEMENT X Y W H"; a longer subcommand needs a higher
// bound here.
void RegisterAdsScenarioCommands() {
  engine::RegisterScenarioCommands({
      {"ad", "ad SUBCOMMAND ...",
       "The ad system as screens and players use it: `ad load` (AdsManager.Load, as the main hub does when "
       "it is "
       "built); `ad show KIND PLACEMENT [X Y W H]` (AdsManager.Show with that kind, 601 to 621 or a name "
       "such as "
       "Banner, and screen rectangle); `ad hide KIND PLACEMENT W H` (AdsManager.Close); `ad close PLACEMENT` "
       "(taps "
       "the close button of that banner or native); `ad click PLACEMENT` (taps the ad); `ad finish` (plays "
       "the "
       "full-screen ad on screen to its end and closes it); `ad abandon` (closes it before the reward).",
       1, 7, Ad},
      {"ads-ready", "ads-ready",
       "Runs frames until every placement registered or asked to load has loaded or failed (at most 60 s).",
       0, 0, AdsReady},
      {"expect-ad-shown", "expect-ad-shown PLACEMENT", "The ad of PLACEMENT is on screen.", 1, 1,
       [](CommandContext&, const Args& a) { return ExpectShown(a, true); }},
      {"expect-ad-hidden", "expect-ad-hidden PLACEMENT", "The ad of PLACEMENT is not on screen.", 1, 1,
       [](CommandContext&, const Args& a) { return ExpectShown(a, false); }},
  });
}

}  // namespace game
