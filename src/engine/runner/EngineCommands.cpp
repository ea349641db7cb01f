// The engine's scenario commands. Each is one row of the table: name, usage, help, handler.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/app/Session.h"
#include "engine/prefs/Prefs.h"
#include "engine/runner/Actions.h"
#include "engine/runner/ScenarioCommands.h"
#include "engine/runner/UiQuery.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

// Succeeds only when the whole text is one integer: "12" passes, while "", " 12", "+12", "12x" and
// a value too large for long long fail. `out` may be changed even on failure, as "12x" leaves 12
// in it.
bool ParseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Takes the whole text as ParseInt does, with fractions and exponents ("0.5", "1e3"). from_chars
// also reads "inf" and "nan", so the isfinite test is what keeps them out of the range checks and
// coordinates below.
bool ParseNumber(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Only wraps the text for a message. Quotes inside it are not escaped, so the result is not meant
// to be parsed again; QuoteScenarioWord does that job.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// "Top, Middle" for messages that say where the runner looked.
std::string PanelList(Engine& e) {
  // The separator is added before each name but the first, so an empty result means that no panel
  // is shown.
  std::string out;
  for (Node* p : ShownPanels(e)) out += (out.empty() ? "" : ", ") + p->name();
  return out.empty() ? "none" : out;
}

// The far edges are outside: on a screen 100 wide, x = 99.5 is on it and x = 100 is not.
bool OnScreen(Engine& e, Vec2 p) {
  Vec2i s = e.screenSize();
  return p.x >= 0 && p.y >= 0 && p.x < float(s.x) && p.y < float(s.y);
}

// Turns the name into a point and taps there, so the input dispatch decides what receives it. Ok
// means that the tap was played, not that the named control reacted. The failing paths return
// before any input is pushed or frame run.
R Tap(CommandContext& c, const Args& a) {
  Engine& e = c.engine();
  Node* n = FindActiveControl(e, a[0]);
  if (!n)
    return R::Fail(fmt::format("tap: no active control named {} in the overlay or the shown panels ({})",
                               Quoted(a[0]), PanelList(e)));
  Vec2 p = ScreenCentre(*n);
  if (!OnScreen(e, p))
    return R::Fail(
        fmt::format("tap: the centre of {} is off the screen at ({}, {})", Quoted(a[0]), p.x, p.y));
  TapAt(c.session, p);
  return R::Ok();
}

R TapAtCommand(CommandContext& c, const Args& a) {
  double x = 0, y = 0;
  if (!ParseNumber(a[0], x) || !ParseNumber(a[1], y))
    return R::Fail(fmt::format("tap-at: {} {} is not a pair of numbers", a[0], a[1]));
  // Converted before the screen test, so the value tested is the very one pushed as input.
  Vec2 p{float(x), float(y)};
  if (!OnScreen(c.engine(), p)) {
    Vec2i s = c.engine().screenSize();
    return R::Fail(fmt::format("tap-at: ({}, {}) is outside the {}x{} screen", x, y, s.x, s.y));
  }
  TapAt(c.session, p);
  return R::Ok();
}

// Every argument is checked before the first event is pushed, so a refused drag leaves no finger
// down halfway.
R Drag(CommandContext& c, const Args& a) {
  double v[4] = {};
  for (int i = 0; i < 4; ++i)
    if (!ParseNumber(a[size_t(i)], v[i]))
      return R::Fail(fmt::format("drag: {} {} {} {} is not two points of numbers", a[0], a[1], a[2], a[3]));
  // The default makes 17 frames in DragAt: one for the press, 15 for the moves and one for the
  // release.
  double seconds = 0.25;
  if (a.size() > 4 && (!ParseNumber(a[4], seconds) || seconds < 0 || seconds > 60))
    return R::Fail(fmt::format("drag: {} is not a number of seconds from 0 to 60", Quoted(a[4])));
  const Vec2 from{float(v[0]), float(v[1])}, to{float(v[2]), float(v[3])};
  // Testing the two ends is enough: the screen is a rectangle, so a straight line between two
  // points on it stays on it.
  for (Vec2 p : {from, to})
    if (!OnScreen(c.engine(), p)) {
      Vec2i s = c.engine().screenSize();
      return R::Fail(fmt::format("drag: ({}, {}) is outside the {}x{} screen", p.x, p.y, s.x, s.y));
    }
  DragAt(c.session, from, to, seconds);
  return R::Ok();
}

R KeyCommand(CommandContext& c, const Args& a) {
  Key k = KeyFromName(a[0]);
  // Names that KeyFromName does not know stop here, so PressKey is not called with Key::Unknown.
  if (k == Key::Unknown)
    return R::Fail(fmt::format("key: unknown key {} (space, escape, return, a-z, 0-9)", Quoted(a[0])));
  PressKey(c.session, k);
  return R::Ok();
}

R Type(CommandContext& c, const Args& a) {
  // TypeText returns nothing that would tell whether a field took the text, so the focus has to be
  // checked beforehand.
  if (!c.engine().ui().focused()) return R::Fail("type: no input field has the focus (tap one first)");
  TypeText(c.session, a[0]);
  return R::Ok();
}

// One day in seconds. At 1/60 s a frame this is 5,184,000 frames, which fits in an int, so the
// limit also protects the conversions to int in FramesFor and Frames.
constexpr double kLongestWait = 24 * 3600;

// The time is rounded to whole frames, so 0.01 s (0.6 of a frame) runs one frame and 0.005 s (0.3)
// runs none.
R Wait(CommandContext& c, const Args& a) {
  double s = 0;
  if (!ParseNumber(a[0], s) || s < 0 || s > kLongestWait)
    return R::Fail(
        fmt::format("wait: {} is not a number of seconds from 0 to {}", Quoted(a[0]), kLongestWait));
  WaitSeconds(c.session, s);
  return R::Ok();
}

R Frames(CommandContext& c, const Args& a) {
  long long n = 0;
  // The range is tested on the long long, before the cast to int below could cut off a larger
  // number. Zero is accepted.
  if (!ParseInt(a[0], n) || n < 0 || n > FramesFor(kLongestWait))
    return R::Fail(fmt::format("frames: {} is not a number of frames", Quoted(a[0])));
  c.session.Frames(int(n));
  return R::Ok();
}

// Serves both expect-active and expect-inactive. One active node among several of the same name is
// enough to pass the first and fail the second.
R ExpectActive(CommandContext& c, const Args& a, bool wantActive) {
  const char* cmd = wantActive ? "expect-active" : "expect-inactive";
  // Passing false lets inactive nodes into the result. An empty result fails both commands, so a
  // misspelt name cannot make expect-inactive pass.
  auto all = FindControls(c.engine(), a[0], false);
  if (all.empty()) return R::Fail(fmt::format("{}: there is no node named {}", cmd, Quoted(a[0])));
  bool anyActive = false;
  for (Node* n : all) anyActive = anyActive || n->activeInHierarchy();
  if (anyActive == wantActive) return R::Ok();
  return R::Fail(fmt::format("{}: {} is {}", cmd, Quoted(a[0]),
                             wantActive ? "not active (it or a parent is inactive)" : "active"));
}

R ExpectText(CommandContext& c, const Args& a) {
  Engine& e = c.engine();
  Text* text = nullptr;
  // Nodes that share the name but have no Text are passed over. When none has one, the last
  // assignment leaves `text` null.
  for (Node* n : FindControls(e, a[0], true))
    if ((text = n->GetComponent<Text>())) break;
  if (!text) {
    // A second search, inactive nodes included, only picks the better message: a Text that is
    // hidden, or none of that name at all.
    for (Node* n : FindControls(e, a[0], false))
      if (n->GetComponent<Text>())
        return R::Fail(
            fmt::format("expect-text: the Text {} is not shown (it or a parent is inactive)", Quoted(a[0])));
    return R::Fail(fmt::format("expect-text: no Text named {} in the overlay or the shown panels ({})",
                               Quoted(a[0]), PanelList(e)));
  }
  // With rich text off the tags are drawn, so the player reads them too.
  std::string shown = text->richText ? StripRichText(text->text) : text->text;
  // Word joiners keep a name on one line and are not drawn.
  for (size_t at; (at = shown.find("\u2060")) != std::string::npos;) shown.erase(at, 3);
  // The comparison is exact, so a different case or an extra space fails.
  if (shown == a[1]) return R::Ok();
  return R::Fail(
      fmt::format("expect-text: {} shows {}, expected {}", Quoted(a[0]), Quoted(shown), Quoted(a[1])));
}

R ExpectPref(CommandContext&, const Args& a) {
  const std::string& key = a[0];
  const std::string& want = a[1];
  // Has to come first: a missing key would give back the defaults, fall through to the last branch
  // and be compared as a string.
  if (!Prefs::HasKey(key)) return R::Fail(fmt::format("expect-pref: there is no preference {}", Quoted(key)));
  // A key holds one type; reading it as another gives the default, so two defaults tell.
  std::string actual;
  bool same = false;
  // An int key holding 7 reads as 7 both times. A key of another type reads as 0 and then 1, so
  // the test fails and the float test gets its turn.
  if (Prefs::GetInt(key, 0) == Prefs::GetInt(key, 1)) {
    int v = Prefs::GetInt(key);
    long long w = 0;
    actual = std::to_string(v);
    // The expected text must itself be an integer, so "7.0" does not match an int 7.
    same = ParseInt(want, w) && w == v;
  } else if (Prefs::GetFloat(key, 0.f) == Prefs::GetFloat(key, 1.f)) {
    float v = Prefs::GetFloat(key);
    double w = 0;
    actual = fmt::format("{}", v);
    // The expected number is narrowed to float before comparing. As a double, 0.1 differs from the
    // float 0.1, and the test would fail for a value that was stored correctly.
    same = ParseNumber(want, w) && float(w) == v;
  } else {
    // Neither pair of reads agreed, so the key is taken to hold a string and is compared as text,
    // without any number parsing.
    actual = Quoted(Prefs::GetString(key));
    same = Prefs::GetString(key) == want;
  }
  if (same) return R::Ok();
  return R::Fail(fmt::format("expect-pref: {} is {}, expected {}", Quoted(key), actual, want));
}

// One handler for both log commands; `wanted` says whether finding the text is the success or the
// failure.
R ExpectLog(CommandContext&, const Args& a, bool wanted) {
  bool found = Log::Contains(a[0]);
  if (found == wanted) return R::Ok();
  if (wanted) return R::Fail(fmt::format("expect-log: no log line contains {}", Quoted(a[0])));
  // Contains only says that the text is there, so the lines are searched again to quote the first
  // one that has it.
  for (auto& line : Log::Lines())
    if (line.text.find(a[0]) != std::string::npos)
      return R::Fail(fmt::format("expect-no-log: the log has {}", Quoted(line.text)));
  // Reached only if Contains found the text but no line returned by Lines has it; the command
  // still fails.
  return R::Fail("expect-no-log: " + Quoted(a[0]));
}

R Screenshot(CommandContext& c, const Args& a) {
  std::string error;
  // A relative name lands in the data folder, beside the run's log, not in the working tree.
  std::filesystem::path file(a[0]);
  if (file.is_relative()) file = Paths::DataDir() / file;
  // An absolute name is used as given. Session fills `error` when it fails, and the text goes into
  // the message.
  if (!c.session.Screenshot(file, error)) return R::Fail("screenshot: " + error);
  return R::Ok();
}

R Now(CommandContext&, const Args& a) {
  WallClock::TimePoint at;
  std::string why;
  // `why` is placed after "is not", so the reason from ParseLocal has to read as the end of that
  // sentence.
  if (!WallClock::ParseLocal(a[0], at, &why)) return R::Fail(fmt::format("now: {} is not {}", Quoted(a[0]), why));
  WallClock::Fix(at);
  return R::Ok();
}

R Restart(CommandContext& c, const Args&) {
  c.session.Restart();
  return R::Ok();
}

// --- lists

// The first active scroll list named `name`, or null with the reason in `error`.
ScrollList* FindList(Engine& e, const char* cmd, const std::string& name, std::string& error) {
  // Only the first active node of that name is considered. If it has no ScrollList the command
  // fails, even when a later node of the same name has one.
  Node* n = FindActiveControl(e, name);
  ScrollList* list = n ? n->GetComponent<ScrollList>() : nullptr;
  if (!n)
    error = fmt::format("{}: no active list named {} in the overlay or the shown panels ({})", cmd,
                        Quoted(name), PanelList(e));
  else if (!list)
    error = fmt::format("{}: {} is not a scroll list", cmd, Quoted(name));
  return list;
}

// Works in stages: find the list, check the index, bring the item into view, make sure it can be
// tapped, then tap its centre. A failure after the scrolling leaves the list at its new position.
R TapItem(CommandContext& c, const Args& a) {
  Engine& e = c.engine();
  std::string error;
  ScrollList* list = FindList(e, "tap-item", a[0], error);
  if (!list) return R::Fail(error);
  long long index = 0;
  // With 5 items the valid indexes are 0 to 4. The test is made on the long long, so the casts to
  // int below cannot lose anything.
  if (!ParseInt(a[1], index) || index < 0 || index >= list->count())
    return R::Fail(fmt::format("tap-item: {} is not an item of {} (it has {} items, counted from 0)",
                               Quoted(a[1]), Quoted(a[0]), list->count()));
  // A player scrolls only when the item is not in view already.
  Rect view = list->node()->WorldRect();
  Node* item = list->ItemAt(int(index));
  // ItemAt may give null, which is treated like an item out of view. An item counts as in view
  // when its centre lies inside the list's rectangle, even if its edges are cut off.
  if (!item || !view.Contains(ScreenCentre(*item))) {
    list->ScrollToIndex(int(index));
    // Looked up again because the first result may have been null, and the test below needs the
    // item as it is after scrolling.
    item = list->ItemAt(int(index));
  }
  if (!item || !view.Contains(ScreenCentre(*item)))
    return R::Fail(fmt::format("tap-item: item {} of {} does not come into view", index, Quoted(a[0])));
  // Without this check the tap would still be played at the item's centre and the command would
  // report success, though the item has no button to take it.
  if (!item->GetComponent<Button>())
    return R::Fail(
        fmt::format("tap-item: item {} of {} ({}) has no button of its own; tap a control in it by name",
                    index, Quoted(a[0]), Quoted(item->name())));
  Vec2 p = ScreenCentre(*item);
  // Being inside the list's rectangle is not enough, since the list itself may reach past the edge
  // of the screen.
  if (!OnScreen(e, p))
    return R::Fail(
        fmt::format("tap-item: the centre of item {} of {} is off the screen", index, Quoted(a[0])));
  TapAt(c.session, p);
  return R::Ok();
}

R ExpectCount(CommandContext& c, const Args& a) {
  std::string error;
  ScrollList* list = FindList(c.engine(), "expect-count", a[0], error);
  if (!list) return R::Fail(error);
  long long n = 0;
  if (!ParseInt(a[1], n)) return R::Fail(fmt::format("expect-count: {} is not a number", Quoted(a[1])));
  // A negative N parses as a number and is not refused as such; it just fails to match the count.
  if (list->count() == n) return R::Ok();
  return R::Fail(fmt::format("expect-count: {} has {} items, not {}", Quoted(a[0]), list->count(), n));
}

R Scroll(CommandContext& c, const Args& a) {
  std::string error;
  ScrollList* list = FindList(c.engine(), "scroll", a[0], error);
  if (!list) return R::Fail(error);
  double x = 0, y = 0;
  if (!ParseNumber(a[1], x) || !ParseNumber(a[2], y) || x < 0 || x > 1 || y < 0 || y > 1)
    return R::Fail(fmt::format("scroll: {} {} is not a pair of numbers from 0 to 1", a[1], a[2]));
  // Sets the position directly, without pointer events and without stepping a frame here, unlike
  // drag.
  list->SetNormalizedPosition({float(x), float(y)});
  return R::Ok();
}

}  // namespace

// Each row gives the name, usage, help, least and most arguments, and handler. Handlers index
// their arguments without testing the size, so the two counts must agree with what the handler
// reads. The order here is also the order of the rows in Markdown().
void AddEngineCommands(ScenarioCommands& t) {
  t.Register(
      {"tap", "tap NAME",
       "Taps the centre of the first active control named NAME (\"a/b\" paths allowed), looking in the "
       "ad overlay first, then in the shown panels from the top one down; PANEL/NAME looks inside the panel "
       "PANEL alone (so in every command that takes a name). Fails when there is none.",
       1, 1, Tap});
  t.Register(
      {"tap-item", "tap-item LIST INDEX",
       "Scrolls the scroll list named LIST until item INDEX (from 0) is in view, as a player would, and "
       "taps the item's own button.",
       2, 2, TapItem});
  t.Register(
      {"expect-count", "expect-count LIST N", "The scroll list named LIST has N items.", 2, 2, ExpectCount});
  t.Register({"scroll", "scroll LIST X Y",
              "Sets the normalized position of the scroll list named LIST: X from 0 (left) to 1, Y from 0 "
              "(bottom) to 1 (top); a list uses the one of its direction.",
              3, 3, Scroll});
  t.Register({"tap-at", "tap-at X Y", "Taps at a point of the logical screen, in pixels from the top left.",
              2, 2, TapAtCommand});
  // The only row whose two counts differ: SECONDS is optional, so Drag checks the size before
  // reading a[4].
  t.Register({"drag", "drag X1 Y1 X2 Y2 [SECONDS]",
              "Draws a finger across the logical screen from (X1, Y1) to (X2, Y2), in pixels from the top "
              "left, over SECONDS (default 0.25): down, moved frame by frame, up. A swipe; never read as a tap.",
              4, 5, Drag});
  t.Register({"key", "key KEY", "Presses a key for one frame: space, escape, return, a-z or 0-9.", 1, 1,
              KeyCommand});
  t.Register({"type", "type \"TEXT\"",
              "Types TEXT into the focused input field; fails when none has the focus.", 1, 1, Type});
  t.Register({"wait", "wait SECONDS", "Runs frames of 1/60 s covering SECONDS of game time.", 1, 1, Wait});
  t.Register({"frames", "frames N", "Runs N frames.", 1, 1, Frames});
  t.Register({"expect-text", "expect-text NAME \"TEXT\"",
              "The Text named NAME (the overlay first, then the shown panels, top first) shows exactly TEXT, "
              "rich-text tags removed.",
              2, 2, ExpectText});
  // The table calls handlers with two arguments, so a lambda supplies the third, which tells this
  // command from expect-inactive.
  t.Register({"expect-active", "expect-active NAME",
              "Some node named NAME in the overlay or the panels is active in the hierarchy.", 1, 1,
              [](CommandContext& c, const Args& a) { return ExpectActive(c, a, true); }});
  t.Register({"expect-inactive", "expect-inactive NAME",
              "Nodes named NAME exist in the overlay or the panels and none of them is active.", 1, 1,
              [](CommandContext& c, const Args& a) { return ExpectActive(c, a, false); }});
  t.Register({"expect-log", "expect-log \"TEXT\"", "Some log line written since the start contains TEXT.", 1,
              1, [](CommandContext& c, const Args& a) { return ExpectLog(c, a, true); }});
  t.Register({"expect-no-log", "expect-no-log \"TEXT\"", "No log line written since the start contains TEXT.",
              1, 1, [](CommandContext& c, const Args& a) { return ExpectLog(c, a, false); }});
  t.Register({"expect-pref", "expect-pref KEY VALUE",
              "The preference KEY holds VALUE (compared as a number when it holds an int or a float).", 2, 2,
              ExpectPref});
  t.Register({"screenshot", "screenshot FILE",
              "Writes what the player sees now as a PNG file; a relative FILE is put in the data folder.", 1,
              1, Screenshot});
  t.Register({"now", "now \"YYYY-MM-DD HH:MM[:SS]\"",
              "Sets the calendar to this local time; it moves on with game time from there.", 1, 1, Now});
  t.Register({"restart", "restart",
              "Quits as a player would (every component gets OnApplicationQuit), then starts the game again "
              "with the same data folder.",
              0, 0, Restart});
  // The handler does not touch the session; it only returns Stop, and acting on that is left to
  // the caller.
  t.Register({"quit", "quit", "Quits as a player would and ends the scenario; later lines are not played.", 0,
              0, [](CommandContext&, const Args&) { return R::Stop(); }});
}

}  // namespace engine
