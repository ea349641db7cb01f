/*
 * Runs the game without a window for a test. The constructor picks a data folder, builds a session
 * from the options and boots it, and the playing methods then drive that one session until the
 * destructor ends it. State that belongs to the process, not the session, is wiped when the
 * harness ends, so harnesses in one process are meant to follow one another, not overlap.
 */
#include "support/GameHarness.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/runner/Actions.h"
#include "engine/runner/UiQuery.h"
#include "game/GameSetup.h"
#include "game/core/HudManager.h"
#include "game/core/ToastManager.h"
#include "game/player/LocalData.h"
#include "game/startup/StartupScene.h"
#include "sdk/publisher/ComplianceKit.h"

namespace testsupport {

// The same scene and scenario commands as the program (src/game/GameSetup.cpp).
engine::SceneBuilder GameSceneBuilder() {
  game::RegisterGameScenarioCommands();
  return game::BuildStartupScene;
}

namespace {
std::filesystem::path MakeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "adcollector-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so tmpl must be a writable string, and
  // it is tmpl that is returned. It gives null on failure.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary data folder");
  return tmpl;
}
}  // namespace

GameHarness::GameHarness(HarnessOptions options) {
  if (options.dataDir.empty()) {
    dataDir_ = MakeTempDir();
    ownsDataDir_ = true;
  } else {
    dataDir_ = options.dataDir;
  }
  engine::SessionOptions so;
  so.headless = true;
  so.screen = options.screen;
  so.seed = options.seed;
  so.now = options.now;
  so.dataDir = dataDir_;
  so.settings = options.settings;
  // Cleared before the session is made, so the lines logged while building and booting are still
  // there for LogContains() and LogLines().
  engine::Log::ClearMemory();
  // GameSceneBuilder() runs only when no builder was given, so a test with its own scene does not
  // register the game's commands here.
  session_ = std::make_unique<engine::Session>(so, options.builder ? options.builder : GameSceneBuilder());
  session_->Boot();
}

void GameHarness::ForgetEarlierGames() {
  // What lives as long as the process, not as long as a game: the live player record (a game
  // with no save yet keeps whatever record it finds), the feedback histories and the compliance
  // kit. A game played after this one in the same process starts as the program does.
  game::LocalData::playerData.reset();
  game::ToastManager::History().clear();
  game::HudManager::History().clear();
  sdk::publisher::ComplianceKit::Get().Reset();
}

GameHarness::~GameHarness() {
  // The session must end first: a live game could refill the state cleared next, and its log file
  // lies in the folder removed last.
  session_.reset();
  ForgetEarlierGames();
  if (ownsDataDir_ && !std::getenv("AC_KEEP_TEST_DATA")) {
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing, which inside a
    // destructor would end the whole test program.
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void GameHarness::Frames(int frames) { session_->Frames(frames); }
void GameHarness::Wait(double seconds) { engine::WaitSeconds(*session_, seconds); }

bool GameHarness::Tap(std::string_view name) {
  engine::Node* n = Find(name);
  if (!n) return false;
  engine::Vec2 p = engine::ScreenCentre(*n);
  engine::Vec2i s = engine().screenSize();
  // The far edges are outside: on a screen 1080 wide, x = 1079.5 can be tapped and x = 1080
  // cannot.
  if (p.x < 0 || p.y < 0 || p.x >= float(s.x) || p.y >= float(s.y)) return false;
  engine::TapAt(*session_, p);
  return true;
}

void GameHarness::TapAt(engine::Vec2 p) { engine::TapAt(*session_, p); }
void GameHarness::Key(engine::Key key) { engine::PressKey(*session_, key); }
void GameHarness::Type(const std::string& utf8) { engine::TypeText(*session_, utf8); }
void GameHarness::Restart() { session_->Restart(); }
engine::Node* GameHarness::Find(std::string_view name) { return engine::FindActiveControl(engine(), name); }

engine::ScenarioReport GameHarness::RunReport(std::string_view text) {
  engine::ScenarioRunner runner(*session_);
  return runner.RunText(text, "harness");
}

::testing::AssertionResult GameHarness::Run(std::string_view text) {
  auto report = RunReport(text);
  if (report.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << report.message;
}

bool GameHarness::LogContains(std::string_view fragment) const { return engine::Log::Contains(fragment); }

std::vector<std::string> GameHarness::LogLines() const {
  std::vector<std::string> out;
  for (auto& l : engine::Log::Lines()) out.push_back(l.text);
  return out;
}

std::string GameHarness::LogFileText() const {
  // Lines still buffered must reach the file before it is read back.
  engine::Log::Flush();
  std::ifstream in(session_->logFile(), std::ios::binary);
  std::stringstream s;
  // If the file cannot be opened nothing is copied, and the result is an empty text.
  s << in.rdbuf();
  return s.str();
}

}  // namespace testsupport
