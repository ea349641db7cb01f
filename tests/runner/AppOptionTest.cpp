// Options a later layer adds to the program (`--check-data` and the like).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/app/App.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs App inside the test process with two extra options, one for each App::Option::When point
// used here, and checks when their actions run and what they can see. Install registers callbacks
// that write into the fixture's check and give records. RunApp then builds a command line and
// calls Run, after which a test compares the records and the exit code. Install has to come before
// RunApp, and the callbacks hold the fixture's this pointer, so the App must not outlive the
// fixture.
struct Seen {
  int calls = 0;
  std::string value;
  bool hadEngine = false;
  fs::path dataDir;
};

// argv points into the strings of args, so the fixed arguments go in first: inserting after the
// loop could move the strings and leave the pointers dangling.
int RunApp(App& app, std::vector<std::string> args, const fs::path& data) {
  args.insert(args.begin(), {"adcollector", "--headless", "--data-dir", data.string()});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app.Run(int(argv.size()), argv.data());
}

class AppOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "adcollector-opt-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so data is taken from tmpl only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    data = tmpl;
  }
  void TearDown() override { fs::remove_all(data); }
  void Install(App& app) {
    app.AddOption({"--check-data", "Check every table and exit", false, App::Option::When::BeforeBoot,
                   [this](App&, const std::string&) -> std::optional<int> {
                     ++check.calls;
                     check.hadEngine = Engine::Current() != nullptr;
                     check.dataDir = Paths::DataDir();
                     // A returned value ends the run and becomes Run's result.
                     return 7;
                   }});
    app.AddOption({"--give", "Give an item after start", true, App::Option::When::AfterBoot,
                   [this](App&, const std::string& v) -> std::optional<int> {
                     ++give.calls;
                     give.value = v;
                     give.hadEngine = Engine::Current() != nullptr;
                     return std::nullopt;  // the run goes on
                   }});
  }
  fs::path data;
  Seen check, give;
};

TEST_F(AppOptions, AnActionRunsOnlyWhenItsOptionIsGiven) {
  App app;
  Install(app);
  EXPECT_EQ(RunApp(app, {"--frames", "1"}, data), 0);
  EXPECT_EQ(check.calls, 0);
  EXPECT_EQ(give.calls, 0);
}

TEST_F(AppOptions, BeforeBootHasPathsButNoEngineAndItsCodeEndsTheRun) {
  App app;
  Install(app);
  EXPECT_EQ(RunApp(app, {"--check-data", "--frames", "1"}, data), 7);
  EXPECT_EQ(check.calls, 1);
  EXPECT_FALSE(check.hadEngine);
  EXPECT_EQ(check.dataDir, data);
  EXPECT_EQ(give.calls, 0);
}

TEST_F(AppOptions, AfterBootSeesTheEngineAndTheRunGoesOn) {
  App app;
  Install(app);
  Log::ClearMemory();
  EXPECT_EQ(RunApp(app, {"--give", "10010_5", "--frames", "2"}, data), 0);
  EXPECT_EQ(give.calls, 1);
  EXPECT_EQ(give.value, "10010_5");
  EXPECT_TRUE(give.hadEngine);
  EXPECT_TRUE(Log::Contains("quit after 2 frames"));
}

}  // namespace
}  // namespace engine
