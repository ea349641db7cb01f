// The game's saves as a player's machine treats them: a folder that cannot be written, a second
// copy of the game on the same folder, and a disk whose every call of a save fails in turn or
// loses its power in the middle. The real program runs each case; a preload library of the tests
// (tests/shim) makes the saves folder's calls fail.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "SaveTestSupport.h"
#include "engine/runner/ScenarioRunner.h"
#include "game/player/PlayerJson.h"
#include "sdk/publisher/PlatformDatabase.h"

namespace {

namespace fs = std::filesystem;
using saveslot::SaveSlotStore;

struct GameRun {
  int code = -1;       // exit status, or 128 + signal
  std::string output;  // stdout and stderr
};

// Runs the game with `args` and extra environment; `asNobody` drops root's rights first, so a
// folder's permissions mean to the game what they mean to a player.
GameRun RunGame(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                bool asNobody = false, pid_t* started = nullptr) {
  TempFolder out;
  fs::path log = out.path / "out.txt";
  pid_t pid = fork();
  if (pid == 0) {
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(120);
    std::string binary = std::string(AC_BINARY_DIR) + "/adcollector";
    std::vector<char*> argv{binary.data()};
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  if (started) {
    *started = pid;
    return {};
  }
  int status = 0;
  waitpid(pid, &status, 0);
  GameRun r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.output = ReadFile(log);
  return r;
}

std::string Record(int generation) {
  return R"({"id":"generation-)" + std::to_string(generation) + R"(","ExpCur":)" +
         std::to_string(generation) + "}";
}

// What a fresh start reads from the saves folder: the record's generation (0: none), and whether
// the store met anything unreadable.
struct Reading {
  int generation = 0;
  bool fault = false;
  std::string why;
};
Reading ReadSaves(const fs::path& saves) {
  TextSaveable s;
  SaveSlotStore store(SaveSlotStore::Options{saves});
  store.Register("SaveManager", &s);
  store.LoadActiveSlot();
  Reading r;
  if (auto fault = store.TakePendingFault()) {
    r.fault = true;
    r.why = fault->reason;
  }
  std::unique_ptr<game::PlayerData> record;
  if (s.text && game::PlayerDataFromJson(*s.text, record) == game::PlayerTextKind::Record)
    r.generation = record->ExpCur;
  return r;
}

std::map<std::string, long> ReadReport(const fs::path& file) {
  std::map<std::string, long> counts;
  std::istringstream in(ReadFile(file));
  std::string kind;
  long n;
  while (in >> kind >> n) counts[kind] = n;
  return counts;
}

class GameSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(dir.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    data = dir.path / "data";
    for (int g : {1, 2}) std::ofstream(dir.path / ("record" + std::to_string(g) + ".json")) << Record(g);
  }
  fs::path Scenario(const std::string& name, const std::string& text) {
    fs::path p = dir.path / name;
    std::ofstream(p) << text;
    return p;
  }
  std::vector<std::string> Args(const fs::path& script, std::vector<std::string> more = {}) {
    std::vector<std::string> a{"--headless", "--seed",       "1", "--data-dir", data.string(),
                               "--script",   script.string()};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  // The first generation, saved by an undisturbed run.
  void SaveFirstGeneration() {
    fs::path first = Scenario(
        "first.scn", "frames 2\nload-player " + (dir.path / "record1.json").string() + "\nsave\nquit\n");
    GameRun r = RunGame(Args(first));
    ASSERT_EQ(r.code, 0) << r.output;
    ASSERT_EQ(ReadSaves(data / "saves").generation, 1);
  }
  // Loads the second generation and saves it during play, then once more as it quits.
  fs::path SecondGeneration() {
    return Scenario("second.scn", "frames 2\nload-player " + (dir.path / "record2.json").string() +
                                      "\nsave\nframes 3\nquit\n");
  }
  std::map<std::string, std::string> Shim(std::map<std::string, std::string> env) {
    env["LD_PRELOAD"] = AC_FAULTSHIM;
    env["ASAN_OPTIONS"] = "verify_asan_link_order=0:detect_leaks=0";
    env["AC_FAULT_DIR"] = (data / "saves").string();
    env["AC_FAULT_REPORT"] = (dir.path / "report.txt").string();
    return env;
  }
  TempFolder dir;
  fs::path data;
};

TEST_F(GameSaves, AFolderThatCannotBeWrittenEndsTheGameAtOnce) {
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  GameRun r = RunGame({"--headless", "--frames", "1", "--data-dir", data.string()}, {}, true);
  EXPECT_EQ(r.code, engine::kExitCannotStart) << r.output;
  EXPECT_NE(r.output.find("cannot write to the data folder " + fs::canonical(data).string()),
            std::string::npos)
      << r.output;
  // A folder whose saves folder alone is closed to the player is found too.
  fs::permissions(data, fs::perms::all);
  fs::create_directories(data / "saves");
  fs::permissions(data / "saves", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
  fs::permissions(data, fs::perms::all);
  r = RunGame({"--headless", "--frames", "1", "--data-dir", data.string()}, {}, true);
  EXPECT_EQ(r.code, engine::kExitCannotStart) << r.output;
  EXPECT_NE(r.output.find((data / "saves").string()), std::string::npos) << r.output;
  fs::permissions(data / "saves", fs::perms::all);
}

TEST_F(GameSaves, ASecondCopyOnTheSameFolderEndsAndTouchesNothing) {
  SaveFirstGeneration();
  std::string before = ReadFile(data / "saves" / "slot0.json");
  // The first copy plays on in real time until it is told to stop.
  pid_t first = 0;
  RunGame({"--headless", "--seed", "1", "--data-dir", data.string()}, {}, false, &first);
  std::string pidText = std::to_string(first) + "\n";
  for (int i = 0; i < 500 && ReadFile(data / "adcollector.lock") != pidText; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(ReadFile(data / "adcollector.lock"), pidText);
  GameRun second = RunGame(Args(SecondGeneration(), {"--fresh"}));
  EXPECT_EQ(second.code, engine::kExitCannotStart) << second.output;
  EXPECT_NE(second.output.find("another copy of the game is using the data folder"), std::string::npos)
      << second.output;
  EXPECT_EQ(ReadFile(data / "saves" / "slot0.json"), before);  // not even --fresh went through
  kill(first, SIGTERM);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadSaves(data / "saves").generation, 1);
  // Once the first copy has gone, the folder is free again.
  EXPECT_EQ(RunGame(Args(SecondGeneration())).code, 0);
  EXPECT_EQ(ReadSaves(data / "saves").generation, 2);
}

TEST_F(GameSaves, ADamagedFileThatCannotBeMovedAsideIsNamedAndNeverWrittenOver) {
  SaveFirstGeneration();
  std::ofstream(data / "saves" / "slot0.json") << "damaged";
  fs::remove(data / "saves" / "slot0.json.bak");
  // Every rename in the saves folder fails: the damaged file stays where it is.
  const std::string told =
      "存档文件损坏，无法读取。\\n也没有可用的备份，将从新的存档开始。\\nslot0.json 无法移开（Input/output "
      "error），游戏不会覆盖它，进度暂时无法保存。";
  GameRun r = RunGame(
      Args(Scenario("look.scn", "frames 3\nexpect-top MessagePanel\nexpect-text ContentText \"" + told +
                                    "\"\nload-player " + (dir.path / "record2.json").string() + "\nquit\n")),
      Shim({{"AC_FAULT_MODE", "fail"},
            {"AC_FAULT_OP", "rename"},
            {"AC_FAULT_NTH", "1"},
            {"AC_FAULT_ERRNO", "EIO"}}));
  EXPECT_EQ(r.code, engine::kExitUnsaved) << r.output;
  EXPECT_NE(r.output.find("ended without saving"), std::string::npos) << r.output;
  std::string log = ReadFile(data / "logs" / "adcollector.log");
  EXPECT_NE(log.find("无法移开无法读取的存档 " + (data / "saves" / "slot0.json").string()), std::string::npos)
      << log;
  EXPECT_EQ(log.find("另存为 \n"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(data / "saves" / "slot0.json"), "damaged");
}

// Each watched call of the saves folder (open, write, fsync, rename, link) fails in turn while the
// game saves twice: during play, then as it quits.
TEST_F(GameSaves, EveryCallOfASaveFailingInTurnLosesNothingAndIsTold) {
  SaveFirstGeneration();
  fs::path base = dir.path / "base";
  fs::copy(data, base, fs::copy_options::recursive);
  const bool soak = std::getenv("AC_SOAK") != nullptr;
  fs::path script = SecondGeneration();

  // How many calls of each kind the two saves make.
  GameRun counted = RunGame(Args(script), Shim({}));
  ASSERT_EQ(counted.code, 0) << counted.output;
  std::map<std::string, long> calls = ReadReport(dir.path / "report.txt");
  ASSERT_GT(calls["write"], 0);
  ASSERT_GT(calls["fsync"], 0);
  ASSERT_GT(calls["rename"], 0);

  int runs = 0, failedSaves = 0;
  for (const char* error :
       soak ? std::vector<const char*>{"ENOSPC", "EIO"} : std::vector<const char*>{"ENOSPC"}) {
    for (const char* kind : {"open", "write", "fsync", "rename", "link"}) {
      for (long nth = 1; nth <= calls[kind]; ++nth) {
        SCOPED_TRACE(std::string(error) + " at " + kind + " #" + std::to_string(nth));
        fs::remove_all(data);
        fs::copy(base, data, fs::copy_options::recursive);
        GameRun r = RunGame(Args(script), Shim({{"AC_FAULT_MODE", "fail"},
                                                {"AC_FAULT_OP", kind},
                                                {"AC_FAULT_NTH", std::to_string(nth)},
                                                {"AC_FAULT_ERRNO", error}}));
        ++runs;
        ASSERT_EQ(ReadReport(dir.path / "report.txt")["fired"], 1);
        std::string log = ReadFile(data / "logs" / "adcollector.log");
        // The slot reads cleanly, as the previous generation or the new one.
        Reading now = ReadSaves(data / "saves");
        EXPECT_FALSE(now.fault) << now.why;
        EXPECT_TRUE(now.generation == 1 || now.generation == 2) << now.generation;
        // A disk that fails the start's own write check ends the game before it plays; a game that
        // ended well has its progress on disk; one that did not says so.
        if (r.code == engine::kExitCannotStart) {
          EXPECT_NE(r.output.find("cannot write to the data folder"), std::string::npos) << r.output;
          EXPECT_EQ(now.generation, 1);
          continue;
        }
        ASSERT_TRUE(r.code == 0 || r.code == engine::kExitUnsaved) << r.output;
        if (r.code == 0)
          EXPECT_EQ(now.generation, 2);
        else
          EXPECT_NE(r.output.find("ended without saving"), std::string::npos) << r.output;
        // A save that failed during play was told to the player, and the quit save made it good.
        size_t quitAt = log.find("退出时保存");
        size_t failedAt = log.find("cannot write ");
        if (failedAt == std::string::npos) failedAt = log.find("cannot flush folder");
        if (failedAt != std::string::npos && failedAt < quitAt) {
          ++failedSaves;
          EXPECT_NE(log.find("无法保存进度"), std::string::npos) << log;
          EXPECT_EQ(r.code, 0) << r.output;
        }
      }
    }
  }
  EXPECT_GT(failedSaves, 0);
  std::cout << "fault runs: " << runs << ", of which a save during play failed: " << failedSaves << "\n";
}

TEST_F(GameSaves, APowerCutAtAnyCallOfASaveLeavesAReadableGeneration) {
  SaveFirstGeneration();
  fs::path base = dir.path / "base";
  fs::copy(data, base, fs::copy_options::recursive);
  fs::path script = SecondGeneration();
  GameRun counted = RunGame(Args(script), Shim({}));
  ASSERT_EQ(counted.code, 0) << counted.output;
  long total = 0;
  for (auto& [kind, n] : ReadReport(dir.path / "report.txt"))
    if (kind != "fired") total += n;
  ASSERT_GT(total, 0);
  // In the short run the cut falls at every call of the first save; the soak covers both.
  const long last = std::getenv("AC_SOAK") ? total : total / 2;
  int old = 0, fresh = 0;
  for (long nth = 1; nth <= last; ++nth) {
    SCOPED_TRACE("power cut at call #" + std::to_string(nth));
    fs::remove_all(data);
    fs::copy(base, data, fs::copy_options::recursive);
    GameRun r =
        RunGame(Args(script), Shim({{"AC_FAULT_MODE", "powercut"}, {"AC_FAULT_NTH", std::to_string(nth)}}));
    ASSERT_EQ(r.code, 99) << r.output;
    Reading now = ReadSaves(data / "saves");
    EXPECT_FALSE(now.fault) << now.why;
    ASSERT_TRUE(now.generation == 1 || now.generation == 2) << now.generation;
    (now.generation == 1 ? old : fresh)++;
  }
  EXPECT_GT(old, 0);
  std::cout << "power cuts: " << last << "; read the previous generation " << old << ", the new one " << fresh
            << "\n";
}

// A closed terminal (HUP), a quit key (QUIT), an interrupt or a kill request each end the game as a
// quit does: the progress is saved and the exit is clean.
TEST_F(GameSaves, EveryEndingSignalSavesAsAQuitDoes) {
  SaveFirstGeneration();
  for (int sig : {SIGHUP, SIGQUIT, SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    struct stat before {};
    ASSERT_EQ(::stat((data / "saves" / "slot0.json").c_str(), &before), 0);
    pid_t game = 0;
    RunGame({"--headless", "--seed", "1", "--data-dir", data.string(), "--set", "save.autosave_interval=0.1"}, {},
            false, &game);
    // An autosave (a new file in the slot's place) says the game is in play, its handlers set.
    bool playing = false;
    for (int i = 0; i < 2000 && !playing; ++i) {
      struct stat now {};
      playing = ::stat((data / "saves" / "slot0.json").c_str(), &now) == 0 && now.st_ino != before.st_ino;
      if (!playing) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(playing);
    kill(game, sig);
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(ReadFile(data / "logs" / "adcollector.log").find("退出时保存"), std::string::npos);
    EXPECT_EQ(ReadSaves(data / "saves").generation, 1);
  }
}

// load-player replaces the record in play only with a record: anything else fails the command
// and the record in play (saved as the game quits) stays.
TEST_F(GameSaves, LoadPlayerRefusesWhatIsNotARecord) {
  std::ofstream(dir.path / "empty.json").flush();
  std::ofstream(dir.path / "braces.json") << "{}";
  std::ofstream(dir.path / "null.json") << "null";
  std::ofstream(dir.path / "foreign.json") << R"({"unknown":1})";
  const std::pair<std::string, const char*> cases[] = {
      {dir.path.string(), "it is a folder"},
      {"/dev/zero", "it is a character device"},
      {(dir.path / "empty.json").string(), "holds no player record"},
      {(dir.path / "braces.json").string(), "holds no player record"},
      {(dir.path / "null.json").string(), "holds no player record"},
      {(dir.path / "foreign.json").string(), "holds no player record"},
  };
  for (auto& [file, says] : cases) {
    SCOPED_TRACE(file);
    fs::remove_all(data);
    GameRun r = RunGame(Args(Scenario("refuse.scn", "frames 2\nload-player " + (dir.path / "record1.json").string() +
                                                        "\nload-player " + file + "\nquit\n")));
    EXPECT_NE(r.code, 0) << r.output;
    EXPECT_NE(r.output.find(says), std::string::npos) << r.output;
    EXPECT_EQ(ReadSaves(data / "saves").generation, 1);
  }
}

// Before the player enters the game every autosave finds no record: the log keeps each warning,
// the console shows it once.
TEST_F(GameSaves, TheNoRecordWarningIsShownOnTheConsoleOnce) {
  GameRun r = RunGame({"--headless", "--seed", "1", "--data-dir", data.string(), "--frames", "240", "--set",
                       "save.autosave_interval=0.1"});
  ASSERT_EQ(r.code, 0) << r.output;
  auto count = [](const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("OnSave  出现空 不保存了"); at != std::string::npos;
         at = text.find("OnSave  出现空 不保存了", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count(r.output), 1u) << r.output;
  EXPECT_GT(count(ReadFile(data / "logs" / "adcollector.log")), 10u);
}

// The game killed (SIGKILL) at any moment while a scenario goes through every screen, saving every
// quarter second: after each kill the slot reads cleanly as a record, nothing was set aside as
// damaged, the preferences read and the platform database opens as it is. The soak runs 1,000
// rounds (AC_PLAY_KILL_ROUNDS); ./test a few.
TEST_F(GameSaves, AKillAtAnyMomentOfPlayOverEveryScreenLosesNothing) {
  std::ofstream(dir.path / "returning.json")
      << R"({"id":"returning-player","isSignID":true,"ExpCur":420,"worktype":2003,"backpackDic":{"10020":57}})";
  std::string script =
      "frames 2\n"
      "load-player RECORD\n"
      "tap AgreeTip\n"
      "wait 0.2\n"
      "tap JoinButton\n"
      "frames 5\n"
      "give 10020 5\n"
      "open MainPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open AdsPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open BannerListPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open BannerSelectPanel 613\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open NativeListPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open NativeSelectPanel 621\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open VideoPanel 601\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open InterstitialFullPanel 602\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open InterstitialMiniPanel 603\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open TiktokPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open RefusePanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open CjModePanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open HurdlePanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open GamePanel 1\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open SportPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open RankPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open TaskPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open AchievementPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open AchievementInfoPanel 1001\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open IllustratedBookPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open BackPackPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open ItemInfoPanel 10020\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open HeadInfoPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open OccupationPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open SettingPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "reward 10020 1\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open MessagePanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "open AgreementPanel\n"
      "wait 0.4\n"
      "key escape\n"
      "wait 0.2\n"
      "save\n";
  script.replace(script.find("RECORD"), 6, (dir.path / "returning.json").string());
  fs::path scn = Scenario("every-screen.scn", script);
  std::vector<std::string> args = Args(scn, {"--set", "ads.latency_min=0", "--set", "ads.latency_max=0", "--set",
                                             "ads.fill_rate=1", "--set", "save.autosave_interval=0.25"});
  // One whole run, undisturbed: how long the kills are spread over.
  auto t0 = std::chrono::steady_clock::now();
  GameRun whole = RunGame(args);
  const double span = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_EQ(whole.code, 0) << whole.output;
  const char* roundsText = std::getenv("AC_PLAY_KILL_ROUNDS");
  const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : std::getenv("AC_SOAK") ? 1000 : 4;
  std::mt19937 rng(20270104);
  int killed = 0, finished = 0, withRecord = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    pid_t pid = 0;
    RunGame(args, {}, false, &pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(std::uniform_real_distribution<double>(0, span)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    (WIFSIGNALED(status) ? killed : finished)++;
    Reading now = ReadSaves(data / "saves");
    ASSERT_FALSE(now.fault) << now.why;
    // The record the scenario loads (420) and plays on, never a reset one: the undisturbed run saved it.
    ASSERT_GE(now.generation, 420);
    ++withRecord;
    for (auto& e : fs::recursive_directory_iterator(data))
      ASSERT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    if (fs::exists(data / "prefs.json")) {
      ASSERT_FALSE(nlohmann::json::parse(ReadFile(data / "prefs.json"), nullptr, false).is_discarded());
    }
    if (fs::exists(data / "platform.db")) {
      TempFolder copy;
      for (const char* side : {"", "-wal", "-journal"}) {
        if (fs::exists(data / (std::string("platform.db") + side)))
          fs::copy_file(data / (std::string("platform.db") + side), copy.path / (std::string("platform.db") + side));
      }
      sdk::publisher::PlatformDatabase db;
      ASSERT_NO_THROW(db.Open(copy.path / "platform.db"));
      ASSERT_TRUE(db.setAsideFile().empty()) << db.damage();
    }
  }
  std::cout << "kill rounds during play over every screen: " << rounds << "; killed " << killed << ", finished "
            << finished << "; the slot read as the player's record after " << withRecord << "; a whole run " << span << " s\n";
}

// The shim over the data folder itself (the lock, the mark, the write check, prefs.json,
// platform.db, analytics) and over its logs folder: each watched call there fails in turn. The
// game never crashes, ends with one of its own codes, and the saves read as a generation.
TEST_F(GameSaves, EveryFileCallOfTheDataFolderFailingInTurnEndsCleanly) {
  SaveFirstGeneration();
  fs::path base = dir.path / "base";
  fs::copy(data, base, fs::copy_options::recursive);
  const bool soak = std::getenv("AC_SOAK") != nullptr;
  fs::path script = SecondGeneration();
  int runs = 0;
  std::map<int, int> codes;
  for (const fs::path& watched : {data, data / "logs"}) {
    auto env = [&](std::map<std::string, std::string> more) {
      more = Shim(std::move(more));
      more["AC_FAULT_DIR"] = watched.string();
      return more;
    };
    fs::remove_all(data);
    fs::copy(base, data, fs::copy_options::recursive);
    GameRun counted = RunGame(Args(script), env({}));
    ASSERT_EQ(counted.code, 0) << counted.output;
    std::map<std::string, long> calls = ReadReport(dir.path / "report.txt");
    for (const char* error : soak ? std::vector<const char*>{"ENOSPC", "EIO"} : std::vector<const char*>{"EIO"}) {
      for (const char* kind : {"open", "write", "fsync", "rename", "link"}) {
        // The short form fails the first two calls of each kind; the soak every one.
        const long last = soak ? calls[kind] : std::min(calls[kind], 2L);
        for (long nth = 1; nth <= last; ++nth) {
          SCOPED_TRACE(watched.filename().string() + ": " + error + " at " + kind + " #" + std::to_string(nth));
          fs::remove_all(data);
          fs::copy(base, data, fs::copy_options::recursive);
          GameRun r = RunGame(Args(script), env({{"AC_FAULT_MODE", "fail"},
                                                 {"AC_FAULT_OP", kind},
                                                 {"AC_FAULT_NTH", std::to_string(nth)},
                                                 {"AC_FAULT_ERRNO", error}}));
          ++runs;
          ++codes[r.code];
          EXPECT_TRUE(r.code == 0 || r.code == engine::kExitUnsaved || r.code == engine::kExitCannotStart ||
                      r.code == engine::kExitFailed)
              << r.code << "\n" << r.output;
          Reading now = ReadSaves(data / "saves");
          EXPECT_FALSE(now.fault) << now.why;
          EXPECT_TRUE(now.generation == 1 || now.generation == 2) << now.generation;
          if (fs::is_regular_file(data / "prefs.json")) {
            EXPECT_FALSE(nlohmann::json::parse(ReadFile(data / "prefs.json"), nullptr, false).is_discarded());
          }
        }
      }
    }
  }
  std::cout << "data-folder fault runs: " << runs << "; exit codes:";
  for (auto& [code, n] : codes) std::cout << " " << code << "×" << n;
  std::cout << "\n";
}

}  // namespace
