// The adcollector program as a whole: options, exit codes and the files it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/app/App.h"
#include "engine/render/ImageIO.h"
#include "engine/runner/ScenarioRunner.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Starts the built adcollector program through the shell and judges it by its exit code, its
// combined output and the files it leaves. RunGame quotes the arguments and fills a Result; the
// AppProcess fixture gives each test a temporary directory, and Headless adds the arguments for a
// run with a fixed seed and a data folder inside it. Runs within one test share that folder, so
// later steps often rely on what an earlier run left. The AppParts tests at the end call ParseSize
// and EmptyDataFolder directly, without a child process.
struct Result {
  int code = -1;
  std::string output;  // stdout and stderr together
};

std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  // Within single quotes the shell takes every character literally except the quote itself, so
  // that one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Result RunGame(const std::vector<std::string>& args) {
  std::string cmd = ShellQuote(std::string(AC_BINARY_DIR) + "/adcollector");
  for (auto& a : args) cmd += " " + ShellQuote(a);
  // popen in read mode captures stdout only; the redirection brings warnings and errors into the
  // same text.
  cmd += " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  // pclose waits for the child and returns a wait status, not an exit code, hence the macros. An
  // end other than a normal exit gives -1, which no process can return as its code (0 to 255).
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// search for its text.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AppProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "adcollector-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    // The data folder is only named here, not created: a test's first run starts without one and
    // the program has to make it.
    data = dir / "data";
  }
  void TearDown() override { fs::remove_all(dir); }
  // Each call overwrites the same test.scn, so a script has to be run before the next one is
  // written.
  fs::path Script(const std::string& text) {
    fs::path p = dir / "test.scn";
    std::ofstream(p) << text;
    return p;
  }
  // The seed is fixed at 1, which the tests that look for "seed 1" in the log depend on.
  Result Headless(std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--seed", "1", "--data-dir", data.string()};
    args.insert(args.end(), more.begin(), more.end());
    return RunGame(args);
  }
  fs::path dir, data;
};

TEST_F(AppProcess, HelpListsEveryOption) {
  Result r = RunGame({"--help"});
  EXPECT_EQ(r.code, 0);
  for (const char* opt :
       {"--headless", "--script", "--frames", "--screenshot", "--data-dir", "--fresh", "--screen", "--window",
        "--seed", "--set", "--show-prefab", "--list-commands", "--help"})
    EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
}

TEST_F(AppProcess, FramesRunsThatManyFramesAndLeavesTheLogInTheDataFolder) {
  Result r = Headless({"--frames", "3"});
  EXPECT_EQ(r.code, 0) << r.output;
  std::string log = ReadFile(data / "logs" / "adcollector.log");
  // No --screen is passed in this run, so 1080x1920 is the size the program picks by itself.
  EXPECT_NE(log.find("seed 1, screen 1080x1920"), std::string::npos) << log;
  EXPECT_NE(log.find("adcollector quit after 3 frames"), std::string::npos) << log;
  // Zero frames is a valid run, not a usage error. The run before it logged 3 frames, so the text
  // "quit after 0 frames" can only come from this one.
  EXPECT_EQ(Headless({"--frames", "0", "--screen", "720x1280"}).code, 0);
  EXPECT_NE(ReadFile(data / "logs" / "adcollector.log").find("quit after 0 frames"), std::string::npos);
}

// A player starting the game from a terminal sees warnings and errors only (no save text, no
// debug chatter); --verbose shows everything. The log file keeps every line either way.
TEST_F(AppProcess, TheConsoleShowsWarningsUnlessVerboseAndTheLogFileKeepsEverything) {
  for (bool verbose : {false, true}) {
    std::vector<std::string> args{"--frames", "3"};
    if (verbose) args.push_back("--verbose");
    Result r = Headless(args);
    EXPECT_EQ(r.code, 0) << r.output;
    // Comparing the search result with verbose checks both directions in one line: the text must
    // be missing without the option and present with it.
    EXPECT_EQ(r.output.find("adcollector quit after 3 frames") != std::string::npos, verbose) << r.output;
    EXPECT_EQ(r.output.find("[debug]") != std::string::npos, verbose) << r.output;
    EXPECT_NE(ReadFile(data / "logs" / "adcollector.log").find("adcollector quit after 3 frames"),
              std::string::npos);
  }
}

TEST_F(AppProcess, AScenarioThatHoldsExitsZero) {
  Result r =
      Headless({"--script", Script("# fine\nframes 2\nexpect-log \"seed 1\"\nrestart\nwait 0.1\n").string()});
  EXPECT_EQ(r.code, 0) << r.output;
  // The restart quit once after 2 frames, the end once after the 6 frames of the wait.
  std::string log = ReadFile(data / "logs" / "adcollector.log");
  // The frame count starts over at the restart: the log has 2 and then 6, not a total of 8.
  EXPECT_NE(log.find("quit after 2 frames"), std::string::npos) << log;
  EXPECT_NE(log.find("quit after 6 frames"), std::string::npos) << log;
}

TEST_F(AppProcess, FramesRunAfterTheScenarioUnlessItQuit) {
  // The frames of --frames are added to those of the script, 2 + 5 = 7. With quit in the script
  // the run ends at 2 and the 5 are never run.
  EXPECT_EQ(Headless({"--script", Script("frames 2\n").string(), "--frames", "5"}).code, 0);
  EXPECT_NE(ReadFile(data / "logs" / "adcollector.log").find("quit after 7 frames"), std::string::npos);
  EXPECT_EQ(Headless({"--script", Script("frames 2\nquit\n").string(), "--frames", "5"}).code, 0);
  EXPECT_NE(ReadFile(data / "logs" / "adcollector.log").find("quit after 2 frames"), std::string::npos);
}

TEST_F(AppProcess, AFailedExpectationExitsOneNamingFileAndLine) {
  fs::path scn = Script("frames 1\n\nexpect-log \"never written\"\nframes 1\n");
  Result r = Headless({"--script", scn.string()});
  EXPECT_EQ(r.code, kExitFailed);
  EXPECT_NE(r.output.find(scn.string() + ":3: expect-log: no log line contains \"never written\""),
            std::string::npos)
      << r.output;
}

// One command line with the exit code and a piece of the output it must give. SCRIPT:, DIR and BIG
// in args are placeholders that the test's loop replaces with real paths, since the temporary
// directory is not known until the test runs.
struct UsageCase {
  std::vector<std::string> args;
  int code;
  const char* says;
};

TEST_F(AppProcess, BadCommandLinesAndScenariosAreUsageErrors) {
  // Several numbers sit just past a limit: 18446744073709551616 is 2^64, one more than an unsigned
  // 64-bit integer holds, and 99999999999 does not fit in 32 bits. Line and column numbers in the
  // messages count from 1, so the quote in type "open is at column 6.
  const UsageCase cases[] = {
      {{"--script", "SCRIPT:tap\n"}, kExitUsage, ":1: usage: tap NAME"},
      {{"--script", "SCRIPT:frames 1\nfly away\n"}, kExitUsage, ":2: unknown command \"fly\""},
      {{"--script", "SCRIPT:type \"open\n"}, kExitUsage, ":1: the quote opened at column 6 is not closed"},
      {{"--script", (fs::temp_directory_path() / "no-such-scenario.scn").string()},
       kExitUsage,
       "cannot read"},
      {{"--frames", "-3"}, kExitUsage, "--frames"},
      {{"--frames", "many"}, kExitUsage, "--frames"},
      {{"--frames", ""}, kExitUsage, "--frames wants a number"},
      {{"--frames", "99999999999"}, kExitUsage, "--frames wants a number"},
      {{"--seed", "-1"}, kExitUsage, "--seed wants a whole number"},
      {{"--seed", ""}, kExitUsage, "--seed wants a whole number"},
      {{"--seed", "12x"}, kExitUsage, "--seed wants a whole number"},
      {{"--seed", "18446744073709551616"}, kExitUsage, "--seed wants a whole number"},
      {{"--script", "DIR"}, kExitUsage, "is not one"},
      {{"--script", "/dev/zero"}, kExitUsage, "is not one"},
      {{"--script", "BIG"}, kExitUsage, "larger than 4 MB"},
      {{"--screen", "720"}, kExitUsage, "--screen wants WxH"},
      {{"--screen", "0x100"}, kExitUsage, "--screen wants WxH"},
      {{"--window", "axb"}, kExitUsage, "--window wants WxH"},
      {{"--set", "nodot=1"}, kExitUsage, "--set wants section.key=value"},
      {{"--set", "a.b"}, kExitUsage, "--set wants section.key=value"},
      {{"--set", "save.autosave_interval=nan"}, kExitUsage, "wants a number from 0 to 86400, not \"nan\""},
      {{"--set", "audio.output_channels=7"}, kExitUsage, "wants a whole number from 1 to 2"},
      {{"--no-such-option"}, kExitUsage, "no-such-option"},
      {{"--now", "2262-04-11 23:47:17"}, kExitUsage, "the last the game's clock holds"},
      {{"--now", "1969-07-20 20:17"}, kExitUsage, "--now wants a date from 1970 on"},
      {{"--now", "noon"}, kExitUsage, "--now wants a local time"},
  };
  for (auto& c : cases) {
    std::vector<std::string> args = c.args;
    for (auto& a : args) {
      // rfind with position 0 is a prefix test, and 7 is the length of "SCRIPT:"; the rest of the
      // argument is the scenario's text.
      if (a.rfind("SCRIPT:", 0) == 0) a = Script(a.substr(7)).string();
      if (a == "DIR") a = dir.string();
      if (a == "BIG") {
        a = (dir / "big.scn").string();
        std::ofstream big(a);
        // With its newline each line is 1024 bytes, and 4097 of them make 4195328 bytes, 1024 over
        // 4 MB. The lines are all comments, so the size is the only thing to object to. The stream
        // closes at the end of this block, before the program reads the file.
        std::string line(1023, '#');
        for (int i = 0; i < 4 * 1024 + 1; ++i) big << line << '\n';
      }
    }
    // A case about the seed gives its own in place of the usual one.
    std::vector<std::string> own{"--headless", "--data-dir", data.string()};
    own.insert(own.end(), args.begin(), args.end());
    Result r = std::find(args.begin(), args.end(), "--seed") != args.end() ? RunGame(own) : Headless(args);
    EXPECT_EQ(r.code, c.code) << c.says << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

TEST_F(AppProcess, FreshEmptiesOnlyAGivenDataFolderTheGameMade) {
  // The game's own folder: made by a first run, then filled with what a player leaves.
  ASSERT_EQ(Headless({"--frames", "1"}).code, 0);
  // A nested folder shows that emptying goes all the way down, not just through the top level.
  fs::create_directories(data / "old" / "deep");
  std::ofstream(data / "old" / "deep" / "left.txt") << "from before";
  std::ofstream(data / "prefs.json") << R"({"agree": {"int": 1}})";
  // This file lies next to the data folder, not in it, and must survive the emptying.
  std::ofstream(dir / "beside.txt") << "kept";
  EXPECT_EQ(Headless({"--fresh", "--frames", "1"}).code, 0);
  EXPECT_FALSE(fs::exists(data / "old"));
  // The game may write preferences of its own at start, but not the old ones.
  EXPECT_EQ(ReadFile(data / "prefs.json").find("agree"), std::string::npos);
  EXPECT_TRUE(fs::exists(data / "logs" / "adcollector.log"));
  EXPECT_TRUE(fs::exists(dir / "beside.txt"));
  // RunGame is used directly because Headless would supply the --data-dir whose absence is being
  // tested.
  Result r = RunGame({"--headless", "--fresh", "--frames", "1"});
  EXPECT_EQ(r.code, kExitUsage);
  EXPECT_NE(r.output.find("needs --data-dir"), std::string::npos);
  // A folder given empty is the game's from then on.
  fs::create_directories(dir / "empty");
  EXPECT_EQ(RunGame({"--headless", "--data-dir", (dir / "empty").string(), "--fresh", "--frames", "1"}).code,
            0);
  EXPECT_TRUE(fs::exists(dir / "empty" / "logs"));
}

// Only the game's own mark, a regular file with its words, makes a folder of files one that --fresh
// empties: a link of that name, an empty file or someone else's text does not.
TEST_F(AppProcess, FreshTrustsOnlyTheGamesOwnMark) {
  ASSERT_EQ(Headless({"--frames", "1"}).code, 0);
  const fs::path mark = data / ".adcollector-data";
  // The mark's words are read from a real run instead of being written out here, so the test keeps
  // working when they change.
  const std::string words = ReadFile(mark);
  ASSERT_FALSE(words.empty());
  fs::path elsewhere = dir / "real-mark";
  std::ofstream(elsewhere) << words;
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  // The link leads to a file with the right words, so it is refused for being a link and not for
  // its content.
  const Case cases[] = {
      {"a link to a true mark", [&] { fs::create_symlink(elsewhere, mark); }},
      {"an empty file", [&] { std::ofstream(mark).flush(); }},
      {"other words", [&] { std::ofstream(mark) << "mine\n"; }},
      {"a folder", [&] { fs::create_directory(mark); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left a link, a file or a folder under this name. remove_all
    // handles each of them, and for a link it removes the link and leaves real-mark alone.
    fs::remove_all(mark);
    c.make();
    // The file shows that a refusal comes before anything is deleted: it has to be intact after
    // each refused run.
    std::ofstream(data / "notes.txt") << "mine";
    Result r = Headless({"--fresh", "--frames", "1"});
    EXPECT_EQ(r.code, kExitCannotStart) << r.output;
    EXPECT_NE(r.output.find("refusing to empty"), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(data / "notes.txt"), "mine");
  }
  // The true mark back in place: the folder is the game's again.
  fs::remove_all(mark);
  std::ofstream(mark) << words;
  EXPECT_EQ(Headless({"--fresh", "--frames", "1"}).code, 0);
  EXPECT_FALSE(fs::exists(data / "notes.txt"));
}

TEST_F(AppProcess, AnEmptyDataFolderNameIsRefused) {
  // The empty name is refused with and without --fresh.
  for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--data-dir", "", "--frames", "1"},
                                        {"--headless", "--data-dir", "", "--fresh", "--frames", "1"}}) {
    Result r = RunGame(args);
    EXPECT_EQ(r.code, kExitUsage) << r.output;
    EXPECT_NE(r.output.find("--data-dir wants a folder name"), std::string::npos) << r.output;
  }
}

// A game killed during its start's write check leaves its probe file; the next start clears such
// files, in the data folder and in the folders within, and leaves everything else.
TEST_F(AppProcess, ProbeFilesOfKilledStartsAreRemoved) {
  ASSERT_EQ(Headless({"--frames", "1"}).code, 0);
  // An ofstream does not create folders, so this relies on the first run having made saves and
  // logs.
  for (const fs::path& f : {data / ".write-check-4242", data / "saves" / ".write-check-77", data / "logs" / ".write-check-9"})
    std::ofstream(f) << "xxxx";
  // It shares the prefix of the probe files but has no number after it, so it must stay.
  std::ofstream(data / ".write-check-notes") << "not a probe";
  ASSERT_EQ(Headless({"--frames", "1"}).code, 0);
  std::vector<std::string> left;
  for (auto& e : fs::recursive_directory_iterator(data))
    if (e.path().filename().string().rfind(".write-check-", 0) == 0) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{".write-check-notes"});
}

TEST_F(AppProcess, AMisspelledSettingIsWarnedAboutWithTheClosestKnownOne) {
  Result r = Headless({"--frames", "1", "--set", "ads.fil_rate=1"});
  // An unknown name in a well-formed --set only draws a warning and the run goes on, whereas a
  // malformed one or a value out of range ends with kExitUsage.
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("unknown setting \"ads.fil_rate\"; did you mean \"ads.fill_rate\"?"),
            std::string::npos)
      << r.output;
}

TEST_F(AppProcess, FreshRefusesAFolderItDidNotMakeAboveAFakeHome) {
  // The data folder given is the parent of the home folder: nothing in it may go.
  fs::path home = dir / "home" / "player";
  fs::create_directories(home / ".config");
  std::ofstream(home / "notes.txt") << "mine";
  // The HOME= prefix changes the variable for this one command only. RunGame has no way to pass
  // it, so the command line is built by hand here.
  std::string cmd =
      "HOME=" + ShellQuote(home.string()) + " " + ShellQuote(std::string(AC_BINARY_DIR) + "/adcollector") +
      " --headless --frames 1 --fresh --data-dir " + ShellQuote((dir / "home").string()) + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), kExitCannotStart) << out;
  EXPECT_NE(out.find("refusing to empty " + (dir / "home").string()), std::string::npos) << out;
  EXPECT_EQ(ReadFile(home / "notes.txt"), "mine");
  EXPECT_TRUE(fs::is_directory(home / ".config"));
  // Nothing of the game's is left behind in the refused folder either.
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir / "home")) names.push_back(e.path().filename().string());
  // No log folder or mark may appear beside player, so the refusal has to come before the program
  // writes anything there.
  EXPECT_EQ(names, std::vector<std::string>{"player"});
}

TEST_F(AppProcess, ScreenshotWritesTheLastFrameAtTheScreensSize) {
  // The out folder does not exist yet; the program has to create it to save the picture.
  fs::path shot = dir / "out" / "last.png";
  Result r = Headless({"--frames", "2", "--screen", "720x1280", "--screenshot", shot.string()});
  EXPECT_EQ(r.code, 0) << r.output;
  PixelBuffer pixels;
  ASSERT_TRUE(LoadPng(shot, pixels));
  EXPECT_EQ(pixels.width, 720);
  EXPECT_EQ(pixels.height, 1280);
  // Folders cannot be created under /proc, so the save fails even for root. The frames themselves
  // ran, hence kExitFailed and not a usage error.
  r = Headless({"--frames", "1", "--screenshot", "/proc/no/such/place.png"});
  EXPECT_EQ(r.code, kExitFailed);
  EXPECT_NE(r.output.find("screenshot:"), std::string::npos) << r.output;
}

TEST_F(AppProcess, ListCommandsPrintsTheTable) {
  Result r = RunGame({"--list-commands"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.output.find("| `tap NAME` |"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("| `quit` |"), std::string::npos);
}

TEST(AppParts, ParseSizeAcceptsOnlyWxH) {
  Vec2i s;
  EXPECT_TRUE(ParseSize("720x1280", s));
  EXPECT_EQ(s, (Vec2i{720, 1280}));
  // A capital X is accepted as the separator too.
  EXPECT_TRUE(ParseSize("1X1", s));
  for (const char* bad :
       {"", "720", "720x", "x1280", "720x1280x", "720*1280", "-1x5", "0x5", "99999x5", "7 20x5"})
    EXPECT_FALSE(ParseSize(bad, s)) << bad;
}

TEST(AppParts, EmptyDataFolderRefusesTheRootAndHome) {
  std::string error;
  EXPECT_FALSE(EmptyDataFolder("/", error));
  EXPECT_NE(error.find("refusing"), std::string::npos);
  if (const char* home = std::getenv("HOME")) {
    EXPECT_FALSE(EmptyDataFolder(home, error));
    // "/." names the same folder with a different spelling, which a plain comparison of strings
    // would let through.
    EXPECT_FALSE(EmptyDataFolder(std::string(home) + "/.", error));
  }
  // A folder that does not exist counts as already empty, so this is a success.
  EXPECT_TRUE(EmptyDataFolder(fs::temp_directory_path() / "adcollector-never-made", error)) << error;
}

}  // namespace
}  // namespace engine
