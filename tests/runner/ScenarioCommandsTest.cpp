/*
 * Plays short scenario scripts against a small test game and checks what they did to it, from taps
 * and frames to text, preferences, log lines and files. A script goes in as text through
 * GameHarness, or through a ScenarioRunner on its session when a test brings its own command
 * table. What comes back is a report whose message names the script, the line and the reason. Most
 * tests share one fixture, which the scroll list tests extend. A restart inside a script replaces
 * the engine, and with it the nodes found earlier.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ImageIO.h"
#include "engine/runner/UiQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runner/TinyScene.h"
#include "support/GameHarness.h"

namespace engine {
namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

// GoogleTest builds a new fixture, and so a new game, for each test: tap counts, keys and frames
// don't carry over from one to the next.
class ScenarioCommandsTest : public ::testing::Test {
 protected:
  ScenarioCommandsTest() : game(Options()) {}
  static HarnessOptions Options() {
    HarnessOptions o;
    o.builder = tiny::Build;
    return o;
  }
  // For lines that are well formed but fail when played. A script refused before play gives
  // kExitUsage instead, so the tests for those call RunReport themselves.
  std::string Fails(std::string_view text) {
    auto report = game.RunReport(text);
    EXPECT_EQ(report.exitCode, kExitFailed) << text;
    return report.message;
  }
  tiny::KeyProbe& keys() { return *game.engine().scene().FindDeep("Keys")->GetComponent<tiny::KeyProbe>(); }
  uint64_t frame() { return game.engine().clock().frameCount(); }
  GameHarness game;
};

TEST_F(ScenarioCommandsTest, TapHitsTheTopPanelsControlFirst) {
  ASSERT_TRUE(game.Run("tap OK"));
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Front/OK"), 1);
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Back/OK"), 0);
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Closed/OK"), 0);
}

TEST_F(ScenarioCommandsTest, TapFollowsPathsAndSkipsWhatIsNotShown) {
  ASSERT_TRUE(game.Run("tap Back/OK"));
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Back/OK"), 1);
  game.engine().canvas().FindDeep("Front")->SetActive(false);
  ASSERT_TRUE(game.Run("tap OK"));
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Back/OK"), 2);
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Front/OK"), 0);
}

TEST_F(ScenarioCommandsTest, TapLooksInTheOverlayBeforeThePanels) {
  Node* ad = tiny::Box(game.engine().overlay(), "Ad", {0, 1000, 400, 400});
  tiny::Box(*ad, "OK", {10, 10, 100, 100})->AddComponent<tiny::TapProbe>();
  ASSERT_TRUE(game.Run("tap OK"));
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Ad/OK"), 1);
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Front/OK"), 0);
}

TEST_F(ScenarioCommandsTest, TapUsesTheShownPanelsTheGameReports) {
  SetShownPanelsProvider([](Engine& e) -> std::optional<std::vector<Node*>> {
    return std::vector<Node*>{e.canvas().FindDeep("Back")};
  });
  auto report = game.RunReport("tap OK");
  // The provider is set by a free function and not on this game, so it is cleared before the
  // ASSERT, which could leave the test early and let later tests run with it.
  SetShownPanelsProvider(nullptr);
  ASSERT_TRUE(report.ok()) << report.message;
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Back/OK"), 1);
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Front/OK"), 0);
}

TEST_F(ScenarioCommandsTest, TapTakesTwoFramesDownThenUp) {
  uint64_t before = frame();
  ASSERT_TRUE(game.Run("tap OK"));
  EXPECT_EQ(frame(), before + 2);
}

TEST_F(ScenarioCommandsTest, HitTestingDecidesWhatATapReaches) {
  int clicks = 0;
  Node* start = tiny::Box(*game.engine().canvas().FindDeep("Front"), "Start", {100, 1200, 300, 120});
  start->AddComponent<Image>();
  start->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  ASSERT_TRUE(game.Run("tap Start"));
  EXPECT_EQ(clicks, 1);
  // An ad view above everything takes the tap, though the button is still found by name.
  Node* ad = game.engine().overlay().AddChild("AdView");
  ad->rect().Stretch();
  ad->AddComponent<Image>();
  // The command still succeeds, because it reports that the control was found and its point
  // tapped, not that the control was clicked. clicks stays at 1, so a scenario that cares must
  // check the effect of its tap.
  ASSERT_TRUE(game.Run("tap Start"));
  EXPECT_EQ(clicks, 1);
  ad->SetActive(false);
  ASSERT_TRUE(game.Run("tap Start"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScenarioCommandsTest, TapFailsWithoutAnActiveControl) {
  EXPECT_EQ(
      Fails("tap Missing"),
      "harness:1: tap: no active control named \"Missing\" in the overlay or the shown panels (Front, Back)");
  EXPECT_NE(Fails("tap Inner").find("no active control named \"Inner\""), std::string::npos);
  EXPECT_NE(Fails("tap Hidden/Inner").find("no active control"), std::string::npos);
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Inner"), 0);
}

TEST_F(ScenarioCommandsTest, TapFailsWhenTheControlIsOffTheScreen) {
  // The node is active and is found by name, but its left edge at x 2000 is past the 1080-wide
  // screen, so this failure differs from that of a missing control.
  tiny::Box(*game.engine().canvas().FindDeep("Front"), "Away", {2000, 100, 50, 50});
  EXPECT_NE(Fails("tap Away").find("off the screen"), std::string::npos);
}

TEST_F(ScenarioCommandsTest, TapAtTapsThatPoint) {
  ASSERT_TRUE(game.Run("tap-at 150 150\ntap-at 550.5 599"));
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Back/OK"), 1);
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Front/OK"), 1);
  // Coordinates start at 0 and stop short of the size: x 1080 is already outside a screen 1080
  // wide.
  EXPECT_NE(Fails("tap-at 1080 10").find("outside the 1080x1920 screen"), std::string::npos);
  EXPECT_NE(Fails("tap-at -1 10").find("outside"), std::string::npos);
  EXPECT_NE(Fails("tap-at ten 10").find("not a pair of numbers"), std::string::npos);
}

// "PANEL/NAME" finds NAME inside that panel alone, in every command that takes a name, so an ad's
// control of the same name in the overlay is not taken for the panel's; bare names keep the
// overlay-first order, and a first word that names no panel keeps its old meaning of a path.
TEST_F(ScenarioCommandsTest, PanelSlashNameLooksInsideThatPanelAlone) {
  // Ad repeats the names Label and OK from the panels, so the text shown or the tap count that
  // changes tells where each name was looked up.
  Node* ad = tiny::Box(game.engine().overlay(), "Ad", {0, 1400, 400, 400});
  tiny::Box(*ad, "Label", {0, 0, 300, 100})->AddComponent<Text>()->text = "广告";
  tiny::Box(*ad, "OK", {10, 200, 100, 100})->AddComponent<tiny::TapProbe>();
  struct Case {
    const char* line;
    bool ok;
  };
  const Case cases[] = {
      {"expect-text Label \"广告\"", true},            // bare: the overlay first
      {"expect-text Front/Label \"金币 10\"", true},   // inside Front, however deep
      {"expect-text Front/Box/Label \"金币 10\"", true},
      {"expect-text Front/Label \"广告\"", false},
      {"expect-active Front/Label", true},
      {"expect-active Back/Inner", false},              // there, but not shown
      {"expect-inactive Back/Inner", true},
      {"expect-inactive Closed/Title", true},
      {"expect-text Closed/Title \"closed\"", false},  // a panel not shown is not looked in
      {"expect-text Ad/Label \"广告\"", true},          // no panel named Ad: the path from the overlay
      {"expect-text Nowhere/Label \"广告\"", false},
  };
  for (const Case& c : cases) {
    auto report = game.RunReport(c.line);
    EXPECT_EQ(report.ok(), c.ok) << c.line << ": " << report.message;
  }
  ASSERT_TRUE(game.Run("tap OK\ntap Front/OK\ntap Back/OK"));
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Ad/OK"), 1);
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Front/OK"), 1);
  EXPECT_EQ(tiny::TapsOn(game.engine(), "Back/OK"), 1);
  EXPECT_NE(Fails("tap Closed/OK").find("no active control named \"Closed/OK\""), std::string::npos);
}

// A finger drawn across the screen: down where it starts, moved along frame by frame, up where it
// ends; a button it crosses is not clicked.
class PointerLog : public Component {
 public:
  std::vector<PointerEvent> events;
  void Update() override {
    for (auto& e : Engine::Current()->input().pointerEvents()) events.push_back(e);
  }
};

TEST_F(ScenarioCommandsTest, DragDrawsAFingerAcrossTheScreenAndIsNeverATap) {
  Node* front = game.engine().canvas().FindDeep("Front");
  // The box spans x 100 to 700 and y 1100 to 1500, so the finger goes down and comes up on the
  // same button. The missing click can't be put down to having left it.
  Node* box = tiny::Box(*front, "Swipe", {100, 1100, 600, 400});
  box->AddComponent<Image>();
  int clicks = 0;
  box->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  auto* log = game.engine().scene().AddChild("Log")->AddComponent<PointerLog>();
  const uint64_t before = frame();
  ASSERT_TRUE(game.Run("drag 150 1450 650 1150 0.5"));
  EXPECT_EQ(frame() - before, 32u);  // down, 30 frames of moves, up
  ASSERT_GE(log->events.size(), 3u);
  // Index 1, because one other event is logged before the press.
  EXPECT_EQ(log->events[1].type, PointerEvent::Type::Down);
  EXPECT_EQ(log->events[1].position, (Vec2{150, 1450}));
  EXPECT_EQ(log->events.back().type, PointerEvent::Type::Up);
  EXPECT_EQ(log->events.back().position, (Vec2{650, 1150}));
  // Moves start at index 2, so this is move 15 of 30, the halfway point: x is 150 + 500 * 15 / 30
  // = 400 and y is 1450 - 300 * 15 / 30 = 1300.
  const PointerEvent& half = log->events[2 + 14];
  EXPECT_EQ(half.type, PointerEvent::Type::Move);
  EXPECT_NEAR(half.position.x, 400, 1);
  EXPECT_NEAR(half.position.y, 1300, 1);
  EXPECT_EQ(clicks, 0);
  ASSERT_TRUE(game.Run("drag 150 1450 650 1150"));  // a quarter of a second by default
  EXPECT_EQ(clicks, 0);
  // Shows that the button does answer a plain tap, so the zeros above come from the drag and not
  // from a dead button.
  ASSERT_TRUE(game.Run("tap Swipe"));
  EXPECT_EQ(clicks, 1);

  EXPECT_NE(Fails("drag 0 0 2000 10").find("outside the 1080x1920 screen"), std::string::npos);
  EXPECT_NE(Fails("drag 0 0 10 ten").find("not two points"), std::string::npos);
  EXPECT_NE(Fails("drag 0 0 10 10 -1").find("not a number of seconds"), std::string::npos);
  EXPECT_EQ(game.RunReport("drag 0 0 10").exitCode, kExitUsage);
}

TEST_F(ScenarioCommandsTest, KeysReachTheInput) {
  ASSERT_TRUE(game.Run("key space\nkey escape\nkey return\nkey q\nkey 7"));
  EXPECT_EQ(keys().keys, (std::vector<Key>{Key::Space, Key::Escape, Key::Return, Key::Q, Key::Num7}));
  EXPECT_NE(Fails("key f1").find("unknown key \"f1\""), std::string::npos);
}

TEST_F(ScenarioCommandsTest, TypeGoesToTheFocusedField) {
  EXPECT_EQ(Fails("type abc"), "harness:1: type: no input field has the focus (tap one first)");
  auto* field = game.engine().canvas().FindDeep("Field")->GetComponent<tiny::TextSink>();
  game.engine().ui().SetFocus(field);
  // Quotes keep the space inside one argument. The second type adds to the first with nothing
  // between them, and the key probe gets the same text as the focused field.
  ASSERT_TRUE(game.Run("type \"你好 world\"\ntype !"));
  EXPECT_EQ(field->typed, "你好 world!");
  EXPECT_EQ(keys().text, "你好 world!");
}

TEST_F(ScenarioCommandsTest, WaitAndFramesAdvanceTheVirtualClock) {
  uint64_t f0 = frame();
  double t0 = game.engine().clock().time();
  // At 60 frames a second, wait 0.5 is 30 frames, and the two zeros add none. wait 0.01 is 0.6 of
  // a frame and still takes a whole one, which gives 30 + 3 + 1 = 34.
  ASSERT_TRUE(game.Run("wait 0.5\nframes 3\nwait 0\nframes 0\nwait 0.01"));
  EXPECT_EQ(frame(), f0 + 30 + 3 + 1);
  EXPECT_NEAR(game.engine().clock().time() - t0, 34.0 / 60.0, 1e-9);
  for (const char* bad : {"wait -1", "wait soon", "wait nan", "frames -2", "frames 1.5", "frames x"})
    EXPECT_NE(Fails(bad).find("is not a number"), std::string::npos) << bad;
}

TEST_F(ScenarioCommandsTest, ExpectActiveAndInactive) {
  EXPECT_TRUE(
      game.Run("expect-active Front\nexpect-active OK\nexpect-active Box/Label\n"
               "expect-inactive Hidden\nexpect-inactive Inner\nexpect-inactive Closed"));
  EXPECT_EQ(Fails("expect-active Hidden"),
            "harness:1: expect-active: \"Hidden\" is not active (it or a parent is inactive)");
  EXPECT_EQ(Fails("expect-inactive Label"), "harness:1: expect-inactive: \"Label\" is active");
  EXPECT_EQ(Fails("expect-active Nothing"), "harness:1: expect-active: there is no node named \"Nothing\"");
  // A name that doesn't exist fails here too, so a misspelt name can't pass as inactive.
  EXPECT_NE(Fails("expect-inactive Nothing").find("no node named"), std::string::npos);
}

TEST_F(ScenarioCommandsTest, ExpectTextComparesWhatTheTextShows) {
  EXPECT_TRUE(game.Run("expect-text Label \"金币 10\"\nexpect-text Box/Label \"金币 10\""));
  EXPECT_EQ(Fails("expect-text Label \"金币 11\""),
            "harness:1: expect-text: \"Label\" shows \"金币 10\", expected \"金币 11\"");
  EXPECT_EQ(Fails("expect-text Title closed"),
            "harness:1: expect-text: the Text \"Title\" is not shown (it or a parent is inactive)");
  EXPECT_NE(Fails("expect-text OK x").find("no Text named \"OK\""), std::string::npos);
  Text* label = game.engine().canvas().FindDeep("Label")->GetComponent<Text>();
  // The tags are stripped before the comparison: what remains of this string is 金币, a space and
  // 10.
  label->text = "<color=#FF0000>金币</color> <size=40><b>10</b></size>";
  EXPECT_TRUE(game.Run("expect-text Label \"金币 10\""));
  // With rich text off the player reads the tags as they stand.
  label->richText = false;
  label->text = "<b>10</b>";
  EXPECT_TRUE(game.Run("expect-text Label <b>10</b>"));
}

TEST_F(ScenarioCommandsTest, ExpectPrefComparesByTheStoredType) {
  Prefs::SetInt("agree", 1);
  Prefs::SetFloat("music_Ratio", 0.5f);
  Prefs::SetString("TapTapDataName", "玩家 一");
  Prefs::SetString("digits", "007");
  // A number is compared by value, so 0.50 matches the stored 0.5. digits was stored as a string
  // and is compared as one: 007 matches, and 7 fails below.
  EXPECT_TRUE(
      game.Run("expect-pref agree 1\nexpect-pref music_Ratio 0.5\nexpect-pref music_Ratio 0.50\n"
               "expect-pref TapTapDataName \"玩家 一\"\nexpect-pref digits 007"));
  EXPECT_EQ(Fails("expect-pref agree 0"), "harness:1: expect-pref: \"agree\" is 1, expected 0");
  EXPECT_EQ(Fails("expect-pref music_Ratio 0.25"),
            "harness:1: expect-pref: \"music_Ratio\" is 0.5, expected 0.25");
  EXPECT_EQ(Fails("expect-pref digits 7"), "harness:1: expect-pref: \"digits\" is \"007\", expected 7");
  EXPECT_EQ(Fails("expect-pref agreed 1"), "harness:1: expect-pref: there is no preference \"agreed\"");
}

TEST(ScenarioScreenshot, WritesWhatThePlayerSees) {
  HarnessOptions o;
  // Half the size of the 1080 by 1920 canvas, so the picture has to be scaled by 0.5.
  o.screen = {540, 960};
  o.builder = [](Engine& e) {
    Node* left = tiny::Box(e.canvas(), "Red", {0, 0, 540, 1920});
    left->AddComponent<Image>()->color = {255, 0, 0, 255};
    Node* ad = e.overlay().AddChild("Ad");
    // Anchored to the right edge, so the 540-unit-wide blue image covers the canvas from x 540 to
    // 1080. It has to be in the shot although it belongs to the overlay.
    ad->rect().Place({1, 0}, {1, 0}, {0, 0}, {540, 1920});
    ad->AddComponent<Image>()->color = {0, 0, 255, 255};
  };
  GameHarness game(o);
  std::filesystem::path file = game.dataDir() / "shots" / "first.png";
  // The path is quoted because the data folder's name may hold spaces, which would split it into
  // several words.
  ASSERT_TRUE(game.Run("frames 1\nscreenshot " + QuoteScenarioWord(file.string())));
  PixelBuffer shot;
  ASSERT_TRUE(LoadPng(file, shot));
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  auto at = [&](int x, int y) {
    const uint8_t* p = &shot.rgba[size_t(y * shot.width + x) * 4];
    return Color{p[0], p[1], p[2], p[3]};
  };
  // Half a canvas (540 of 1080 units) is 270 pixels on a 540-pixel-wide screen.
  EXPECT_EQ(at(100, 480), (Color{255, 0, 0, 255}));
  EXPECT_EQ(at(400, 480), (Color{0, 0, 255, 255}));
}

TEST_F(ScenarioCommandsTest, ScreenshotWithARelativeNameLandsInTheDataFolder) {
  ASSERT_TRUE(game.Run("frames 1\nscreenshot shots/relative.png"));
  EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "shots" / "relative.png"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "shots" / "relative.png"));
}

TEST_F(ScenarioCommandsTest, ScreenshotFailsClearlyWhenItCannotWrite) {
  // Linux lets no folder be made under /proc, so the write fails whoever runs the test.
  std::string message = Fails("screenshot /proc/no/such/folder/shot.png");
  EXPECT_EQ(message.rfind("harness:1: screenshot: ", 0), 0u) << message;
}

TEST_F(ScenarioCommandsTest, ExpectLogMatchesFragmentsOfLinesWrittenSinceTheStart) {
  // Written after the game started but before any script, and still found by expect-log. The match
  // is on the raw line, tags included, unlike expect-text.
  Log::Debug("金币 +10 <color=#FF99CC>收集</color>");
  EXPECT_TRUE(
      game.Run("expect-log \"金币 +10\"\nexpect-log \"<color=#FF99CC>收集\"\nexpect-no-log \"金币 +11\""));
  EXPECT_EQ(Fails("expect-log \"nothing like this\""),
            "harness:1: expect-log: no log line contains \"nothing like this\"");
  EXPECT_EQ(Fails("expect-no-log 收集"),
            "harness:1: expect-no-log: the log has \"金币 +10 <color=#FF99CC>收集</color>\"");
}

TEST_F(ScenarioCommandsTest, QuitEndsTheScenarioAndLaterLinesAreNotPlayed) {
  uint64_t f0 = frame();
  // tap Missing would fail and frames 100 would move the clock, so an ok report and exactly 2
  // frames show that neither was played.
  auto report = game.RunReport("frames 2\nquit\ntap Missing\nframes 100");
  EXPECT_TRUE(report.ok()) << report.message;
  EXPECT_TRUE(report.quit);
  EXPECT_EQ(frame(), f0 + 2);
}

TEST_F(ScenarioCommandsTest, EveryLineIsCheckedBeforeTheFirstRuns) {
  uint64_t f0 = frame();
  auto report = game.RunReport("frames 5\n\ntpa OK\n");
  EXPECT_EQ(report.exitCode, kExitUsage);
  EXPECT_EQ(report.message, "harness:3: unknown command \"tpa\"");
  report = game.RunReport("frames 5\ntap\n");
  EXPECT_EQ(report.exitCode, kExitUsage);
  EXPECT_EQ(report.message, "harness:2: usage: tap NAME");
  report = game.RunReport("restart now\n");
  EXPECT_EQ(report.message, "harness:1: usage: restart");
  report = game.RunReport("type \"unclosed\n");
  EXPECT_EQ(report.exitCode, kExitUsage);
  EXPECT_EQ(frame(), f0);
}

TEST_F(ScenarioCommandsTest, StopsAtTheFirstFailure) {
  uint64_t f0 = frame();
  EXPECT_EQ(Fails("frames 1\nexpect-active Nothing\nframes 10"),
            "harness:2: expect-active: there is no node named \"Nothing\"");
  EXPECT_EQ(frame(), f0 + 1);
}

TEST_F(ScenarioCommandsTest, AGameThatQuitsEndsTheScenario) {
  game.engine().RequestQuit();
  EXPECT_EQ(Fails("frames 1"), "harness:1: the game has quit before this line");
  EXPECT_TRUE(game.RunReport("").quit);
}

// Writes how often the game started into the data folder when it quits.
class BootCounter : public Component {
 public:
  int boots = 0;
  // On the first start there is no boots.txt, the read fails and boots stays 0, so it becomes 1. A
  // later start reads what the last quit wrote and adds one.
  void Awake() override {
    std::ifstream in(Paths::DataDir() / "boots.txt");
    in >> boots;
    ++boots;
  }
  // The count reaches the next start only through this call, so a restart that skipped
  // OnApplicationQuit would leave boots at 1.
  void OnApplicationQuit() override { std::ofstream(Paths::DataDir() / "boots.txt") << boots; }
};

TEST(ScenarioRestart, QuitsAsAPlayerWouldAndStartsAgainOnTheSameData) {
  HarnessOptions o;
  o.builder = [](Engine& e) { e.scene().AddChild("Counter")->AddComponent<BootCounter>(); };
  GameHarness game(o);
  // Looks the counter up on every call, since a restart builds a new engine and a pointer kept
  // from before would belong to the old one.
  auto boots = [&] { return game.engine().scene().FindDeep("Counter")->GetComponent<BootCounter>()->boots; };
  EXPECT_EQ(boots(), 1);
  ASSERT_TRUE(game.Run("frames 2\nrestart\nframes 1"));
  EXPECT_EQ(boots(), 2);
  EXPECT_EQ(game.engine().clock().frameCount(), 1u);  // a new engine, its clock from zero
  EXPECT_EQ(Paths::DataDir(), game.dataDir());
  ASSERT_TRUE(game.Run("restart\nrestart"));
  EXPECT_EQ(boots(), 4);
}

TEST(ScenarioRestart, PreferencesSurviveARestart) {
  GameHarness game(tiny::Empty());
  Prefs::SetInt("is_music_mute", 1);
  ASSERT_TRUE(game.Run("frames 1\nrestart\nexpect-pref is_music_mute 1"));
  EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "prefs.json"));
}

TEST(ScenarioCommandTable, LayersRegisterTheirCommandsInTheSameTable) {
  ScenarioCommands table;
  AddEngineCommands(table);
  size_t engineCommands = table.all().size();
  int gave = 0;
  // The two 2s are the least and the most arguments. The handler gets the arguments without the
  // command's name, so a[0] is ITEM and a[1] is N.
  table.Register({"give", "give ITEM N", "Gives the player N of ITEM.", 2, 2,
                  [&](CommandContext&, const std::vector<std::string>& a) {
                    gave += std::stoi(a[1]);
                    return CommandResult::Ok();
                  }});
  // Registering a name again replaces the old entry. Of these two calls only give adds one, hence
  // engineCommands + 1.
  table.Register(
      {"frames", "frames N", "Replaced.", 1, 1,
       [](CommandContext&, const std::vector<std::string>&) { return CommandResult::Fail("replaced"); }});
  EXPECT_EQ(table.all().size(), engineCommands + 1);
  table.Register({"pick", "pick a|b", "Picks a or b | nothing else.", 1, 1, nullptr});
  EXPECT_NE(table.Markdown().find("| `give ITEM N` | Gives the player N of ITEM. |"), std::string::npos);
  // A bare | would end the cell in a Markdown table, so it is written as \| in both columns.
  EXPECT_NE(table.Markdown().find("| `pick a\\|b` | Picks a or b \\| nothing else. |"), std::string::npos);

  HarnessOptions o;
  o.builder = tiny::Build;
  GameHarness game(o);
  ScenarioRunner runner(game.session(), table);
  EXPECT_TRUE(runner.RunText("give 10010 5\ngive 1 2").ok());
  EXPECT_EQ(gave, 7);
  EXPECT_EQ(runner.RunText("give 1").message, "scenario:1: usage: give ITEM N");
  EXPECT_EQ(runner.RunText("frames 1").message, "scenario:1: replaced");
}

TEST(ScenarioCommandTable, AHandlerThatThrowsFailsItsLine) {
  ScenarioCommands table;
  table.Register({"boom", "boom", "Throws.", 0, 0,
                  [](CommandContext&, const std::vector<std::string>&) -> CommandResult {
                    throw std::runtime_error("kaput");
                  }});
  HarnessOptions o;
  o.builder = tiny::Build;
  GameHarness game(o);
  ScenarioRunner runner(game.session(), table);
  auto report = runner.RunText("boom");
  EXPECT_EQ(report.exitCode, kExitFailed);
  // The exception's text is put after the command's name. A message returned through Fail goes out
  // as it is, like "replaced" in the test above.
  EXPECT_EQ(report.message, "scenario:1: boom: kaput");
}

}  // namespace
}  // namespace engine

#include "engine/ui/ScrollList.h"

namespace engine {
namespace {

// A vertical list of 20 buttons, three in view, on the front panel; each records its index
// when clicked.
struct ListCommands : ScenarioCommandsTest {
  // Points into the scene and isn't owned here; a restart in a script would leave it dangling.
  ScrollList* list = nullptr;
  std::vector<int> clicked;
  void SetUp() override {
    Node* front = game.engine().canvas().FindDeep("Front");
    Node* n = tiny::Box(*front, "List", {100, 1100, 200, 300});
    n->AddComponent<Image>();
    list = n->AddComponent<ScrollList>();
    list->itemSize = {200, 100};
    list->itemFactory = [] {
      auto item = Node::Create("Item");
      item->AddComponent<Image>();
      item->AddComponent<Button>();
      return item;
    };
    list->fillItem = [this](int index, Node* item) {
      Button* b = item->GetComponent<Button>();
      if (!b) return;
      // An item node may be filled again for another index. Without this, one click would also
      // record the indexes it had before.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([this, index] { clicked.push_back(index); });
    };
    list->SetCount(20);
    game.Frames(2);
  }
};

TEST_F(ListCommands, TapItemScrollsOnlyWhenTheItemIsOutOfView) {
  // Items are 100 high in a view of 300, so item 1 spans 100 to 200 and needs no scrolling.
  ASSERT_TRUE(game.Run("expect-count List 20\ntap-item List 1"));
  EXPECT_EQ(list->scrollOffset(), 0) << "item 1 was in view";
  ASSERT_TRUE(game.Run("tap-item List 15"));
  ASSERT_TRUE(game.Run("tap-item List 19"));
  EXPECT_EQ(clicked, (std::vector<int>{1, 15, 19}));
  // 20 items are 2000 high, so the furthest offset is 2000 - 300 = 1700. There item 19, from 1900
  // to 2000, is the last in view, and the normalized position is 0, with 1 for the start.
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0) << "the end of the list is as far as it goes";
  ASSERT_TRUE(game.Run("scroll List 0 1\nframes 1"));
  EXPECT_EQ(list->scrollOffset(), 0);
}

TEST_F(ListCommands, MistakesAreNamed) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect-count List 3", "expect-count: \"List\" has 20 items, not 3"},
      {"tap-item List 20", "tap-item: \"20\" is not an item of \"List\" (it has 20 items, counted from 0)"},
      {"tap-item OK 0", "tap-item: \"OK\" is not a scroll list"},
      {"tap-item Nowhere 0", "tap-item: no active list named \"Nowhere\""},
      {"scroll List 0 2", "scroll: 0 2 is not a pair of numbers from 0 to 1"},
  };
  for (const auto& c : cases) EXPECT_NE(Fails(c.line).find(c.message), std::string::npos) << c.line;

  list->itemFactory = [] {
    auto item = Node::Create("Plain");
    item->AddComponent<Image>();
    return item;
  };
  // The old nodes are all destroyed before the list grows again, so no earlier item with a Button
  // can turn up as item 0. fillItem returns early for the plain ones.
  list->SetCount(0);
  game.Frames(1);
  // Takes child 0 each time, because every Destroy shortens the list; the loop relies on the child
  // leaving its parent at once.
  for (Node* n = list->content(); n->childCount() > 0;) n->child(0)->Destroy();
  game.Frames(1);
  list->SetCount(5);
  game.Frames(1);
  EXPECT_NE(Fails("tap-item List 0").find("has no button of its own"), std::string::npos);
}

}  // namespace
}  // namespace engine
