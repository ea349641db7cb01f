/*
 * Runs whole sessions, mostly through GameHarness, and checks what a player's run depends on:
 * pause and quit events, the log file, start failures, and where settings and preferences are read
 * from. A test gives the harness a scene builder, steps frames, then looks at the recorded events,
 * the log or the clock. Destroying the harness also delivers the quit event, so inner scopes
 * decide when a run ends. Settings, preferences and environment variables are shared by the whole
 * process, so a test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/Settings.h"
#include "runner/TinyScene.h"
#include "support/GameHarness.h"

namespace engine {
namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

// Points at the running fixture's events from SetUp to TearDown. Listener writes through it
// without a null check, so a harness holding listeners must be gone before TearDown; as a local of
// the test body it is.
std::vector<std::string>* g_events = nullptr;

// Writes the application events it hears into g_events.
class Listener : public Component {
 public:
  explicit Listener(std::string tag = "L") : tag_(std::move(tag)) {}
  void OnApplicationPause(bool paused) override {
    g_events->push_back(tag_ + (paused ? " pause" : " resume"));
  }
  void OnApplicationQuit() override { g_events->push_back(tag_ + " quit"); }

 private:
  std::string tag_;
};

// Stands for a component whose quit handler fails, to show that the others still get their turn.
class Thrower : public Component {
 public:
  void OnApplicationQuit() override { throw std::runtime_error("save failed"); }
};

class ApplicationEvents : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
};

TEST_F(ApplicationEvents, FocusChangesReachEveryWokenComponentAsPauseAndResume) {
  HarnessOptions o;
  // The expected order is scene before canvas, which the tags make visible in one shared list.
  o.builder = [](Engine& e) {
    e.scene().AddChild("Store")->AddComponent<Listener>("scene");
    e.canvas().AddChild("Panel")->AddComponent<Listener>("canvas");
    // Never woken: its node was inactive from the start.
    Node* off = e.canvas().AddChild("Off");
    // Switched off before the component is added, so there is no moment at which the component
    // sits on an active node.
    off->SetActive(false);
    off->AddComponent<Listener>("asleep");
  };
  GameHarness game(o);
  game.engine().input().SetFocus(false);
  game.Frames(1);
  game.Frames(3);  // no change, nothing more
  game.engine().input().SetFocus(true);
  game.Frames(1);
  // Two woken listeners and two changes of focus give four entries; the sleeping one adds none.
  EXPECT_EQ(events,
            (std::vector<std::string>{"scene pause", "canvas pause", "scene resume", "canvas resume"}));
  EXPECT_FALSE(game.engine().paused());
}

TEST_F(ApplicationEvents, QuitIsDeliveredOnceEvenWhenAComponentThrows) {
  HarnessOptions o;
  o.builder = [](Engine& e) {
    // Added before Store, so that a delivery in this order meets the exception first and must
    // carry on to reach the listener.
    e.scene().AddChild("Bad")->AddComponent<Thrower>();
    e.scene().AddChild("Store")->AddComponent<Listener>();
  };
  {
    // The scope ends the harness, which would deliver a quit of its own. The list still holding
    // one entry after it shows that the explicit quit is not repeated.
    GameHarness game(o);
    game.engine().NotifyApplicationQuit();
    EXPECT_EQ(events, std::vector<std::string>{"L quit"});
    EXPECT_TRUE(game.LogContains("save failed"));
  }
  EXPECT_EQ(events, std::vector<std::string>{"L quit"});
}

TEST_F(ApplicationEvents, ADestroyedHarnessStillQuitsAsAPlayerWould) {
  HarnessOptions o;
  o.builder = [](Engine& e) { e.scene().AddChild("Store")->AddComponent<Listener>(); };
  { GameHarness game(o); }
  EXPECT_EQ(events, std::vector<std::string>{"L quit"});
}

TEST(SessionLog, TheLogFileIsInTheDataFolderWithEveryMessageAsGiven) {
  GameHarness game(tiny::Empty());
  // Colour markup, Chinese text, braces and a percent sign would be changed or fail if a message
  // were ever treated as a format string.
  const std::string messages[] = {"plain", "中文 <color=#FF99CC>广告</color>", "{} braces {0} and 100% stay"};
  Log::Debug(messages[0]);
  Log::Warning(messages[1]);
  Log::Error(messages[2]);
  EXPECT_EQ(game.session().logFile(), game.dataDir() / "logs" / "adcollector.log");
  std::string text = game.LogFileText();
  EXPECT_NE(text.find("[debug] plain\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[warning] " + messages[1] + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[error] " + messages[2] + "\n"), std::string::npos) << text;
  auto lines = game.LogLines();
  ASSERT_GE(lines.size(), 3u);
  // Only the last three lines are compared, since starting the session may log lines of its own.
  // These lines carry the bare message, while the file puts the level in front.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            std::vector<std::string>(std::begin(messages), std::end(messages)));
}

TEST(SessionLog, ARestartKeepsWritingTheSameFile) {
  GameHarness game(tiny::Empty());
  Log::Debug("before the restart");
  game.Restart();
  Log::Debug("after the restart");
  // Read after the restart, so finding the earlier message proves the file was not emptied when
  // logging began again.
  std::string text = game.LogFileText();
  EXPECT_NE(text.find("before the restart"), std::string::npos);
  EXPECT_NE(text.find("after the restart"), std::string::npos);
}

TEST(Session, BootFailsClearlyWhenTheDataFolderCannotBeMade) {
  std::string file = (std::filesystem::temp_directory_path() / "adcollector-not-a-folder").string();
  // A plain file sits where a parent folder is needed, so no folder can be made beneath it. The
  // temporary stream closes at the end of the statement.
  std::ofstream(file) << "x";
  SessionOptions so;
  so.dataDir = std::filesystem::path(file) / "sub";
  Session s(so, nullptr);
  EXPECT_THROW(s.Boot(), std::runtime_error);
  EXPECT_FALSE(s.running());
  std::filesystem::remove(file);
}

TEST(Session, ASceneBuilderThatThrowsIsLoggedAndTheGameRuns) {
  HarnessOptions o;
  o.builder = [](Engine&) { throw std::runtime_error("missing prefab"); };
  GameHarness game(o);
  EXPECT_TRUE(game.LogContains("missing prefab"));
  game.Frames(2);
  // Both frames count even though the builder threw before them.
  EXPECT_EQ(game.engine().clock().frameCount(), 2u);
}

TEST(Session, SetOverridesBeatTheUserCopyForTheSessionOnly) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("adcollector-set-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.toml") << "[save]\nautosave_interval = 12\n";
  {
    HarnessOptions o = tiny::Empty();
    o.dataDir = dir;
    o.settings = {{"save.autosave_interval", "5"}};
    GameHarness game(o);
    EXPECT_EQ(Settings::GetInt("save.autosave_interval"), 5);
    game.Restart();  // a restart is the same run: the override holds
    EXPECT_EQ(Settings::GetInt("save.autosave_interval"), 5);
  }
  {
    // Same folder, but no override this time. Reading 12 shows that the 5 of the first run was
    // never written into the user's file.
    HarnessOptions o = tiny::Empty();
    o.dataDir = dir;
    GameHarness game(o);
    EXPECT_EQ(Settings::GetInt("save.autosave_interval"), 12);  // the user's copy beats the build's 30
  }
  std::filesystem::remove_all(dir);
}

TEST(Session, WithoutADataFolderSettingsComeFromTheConfigFolderAndPreferencesStayWithTheData) {
  namespace fs = std::filesystem;
  fs::path home = fs::temp_directory_path() / ("adcollector-xdg-" + std::to_string(::getpid()));
  fs::create_directories(home / "config" / "adcollector");
  std::ofstream(home / "config" / "adcollector" / "settings.toml") << "[save]\nautosave_interval = 7\n";
  // Where preferences were kept before: taken over by a data folder that has none yet.
  std::ofstream(home / "config" / "adcollector" / "prefs.json") << R"({"ints":{"old":5}})";
  // The player's own folders, as XDG names them, moved into a scratch folder for the test.
  auto keep = [](const char* name) {
    // Copied into a string at once, because a later setenv may invalidate the pointer that getenv
    // returned.
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto oldData = keep("XDG_DATA_HOME"), oldConfig = keep("XDG_CONFIG_HOME");
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  // Two copies, each with a data folder of its own and one config folder.
  for (const char* copy : {"one", "two"}) {
    SCOPED_TRACE(copy);
    ::setenv("XDG_DATA_HOME", (home / copy).c_str(), 1);
    // Preferences are held for the whole process, so each round has to start from its own folder
    // and not from what the last round left in memory.
    Prefs::Reload();
    {
      // With no data folder in the options, the session has to find its folders through the XDG
      // variables set above.
      Session s(SessionOptions{}, nullptr);
      s.Boot();
      EXPECT_EQ(s.dataDir(), home / copy / "adcollector");
      EXPECT_EQ(Settings::GetInt("save.autosave_interval"), 7);
      EXPECT_EQ(Prefs::GetInt("old"), 5);
      // This matters in the second round: the first one saved the key "one" in its own folder, and
      // it must not show up here.
      EXPECT_FALSE(Prefs::HasKey("one")) << "the other copy's preference";
      Prefs::SetInt(copy, 1);
      EXPECT_TRUE(Prefs::Save());
    }
    EXPECT_TRUE(fs::exists(home / copy / "adcollector" / "prefs.json"));
    EXPECT_TRUE(fs::exists(home / copy / "adcollector" / "logs" / "adcollector.log"));
  }
  EXPECT_EQ(std::ifstream(home / "config" / "adcollector" / "prefs.json").get(), '{');  // left as it was
  EXPECT_EQ(Paths::UserConfigDir(), Paths::DataDir());  // after the run, the data folder again
  // An empty optional means the variable was not set at all, so it is removed again and not set to
  // an empty text.
  for (auto& [name, value] : {std::pair{"XDG_DATA_HOME", oldData}, std::pair{"XDG_CONFIG_HOME", oldConfig}}) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Done once the variables are back, so that later tests in this process do not go on with values
  // from the scratch folders.
  Prefs::Reload();
  Settings::Reload();
  fs::remove_all(home);
}

TEST(Session, FramesStopWhenTheGameQuits) {
  GameHarness game(tiny::Empty());
  game.Frames(3);
  game.engine().RequestQuit();
  // The quit is requested before any of the ten frames, so none runs and the clock stays at 3.
  EXPECT_EQ(game.session().Frames(10), 0);
  EXPECT_EQ(game.engine().clock().frameCount(), 3u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(GameHarnessDefault, BootsTheGamesOwnSceneWithItsCommands) {
  // No builder is given here, unlike in the tests above, so the harness uses the game's own scene
  // and commands.
  testsupport::GameHarness game;
  game.Frames(10);
  EXPECT_GT(game.engine().scene().childCount(), 0u);
  EXPECT_FALSE(game.LogContains("未处理的异常"));
  EXPECT_NE(ScenarioCommands::Global().Find("expect-top"), nullptr);
}

}  // namespace
}  // namespace engine
