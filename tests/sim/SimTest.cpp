// The economy simulator: personas, determinism whatever the number of workers, the report, and
// a simulated player against the real game played through the scenario runner.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "game/player/LocalData.h"
#include "game/player/PlayerJson.h"
#include "game/sim/Persona.h"
#include "sim/SimFiles.h"
#include "game/sim/Report.h"
#include "game/sim/SimPlayer.h"
#include "game/sim/SimRuntime.h"
#include "game/sim/Simulation.h"
#include "sdk/saveslot/Json.h"

namespace fs = std::filesystem;
using namespace game::sim;

namespace {

using sim_test::ReadFile;

fs::path TempDir(const std::string& name) { return sim_test::TempDir("sim", name); }

}  // namespace

// --- personas

TEST(Persona, ShippedPersonasLoadWithTheirOccupation) {
  for (auto [name, occupation] : {std::pair{"casual", 2006}, {"regular", 2003}, {"grinder", 2002}}) {
    Persona p = LoadPersona(name);
    EXPECT_EQ(p.name, name);
    EXPECT_EQ(p.occupation, occupation);
  }
}

TEST(Persona, AFaultyFileNamesTheKey) {
  struct Case {
    const char* text;
    const char* key;  // the message must name it
  };
  const Case cases[] = {
      {"[sessions]\nper_day = \"three\"\n", "sessions.per_day"},
      {"[sessions]\nminutes = -4\n", "sessions.minutes"},
      {"[play]\nvideo_abandon = 1.5\n", "play.video_abandon"},
      {"[play]\nbanner_close = 2\n", "play.banner_close"},  // misspelt
      {"colour = \"red\"\n", "colour"},
      {"occupation = 1999\n", "occupation"},
      {"occupation = \"hacker\"\n", "occupation"},
      {"mix = 3\n", "mix"},
      {"[mix]\nhub = 0\nfeed = 0\nrefusal = 0\nchallenge = 0\nvideo = 0\n", "mix"},
  };
  for (const Case& c : cases) {
    try {
      ParsePersona(c.text, "p.toml");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const PersonaError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(std::string("p.toml: ") + c.key + ":"), std::string::npos) << m;
    }
  }
}

TEST(Persona, ASyntaxErrorGivesTheLineAndAMissingNameTheSearchedPath) {
  try {
    ParsePersona("[play]\nfeed_seconds = = 3\n", "bad.toml");
    ADD_FAILURE();
  } catch (const PersonaError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.toml:2"), std::string::npos) << e.what();
  }
  try {
    LoadPersona("nobody");
    ADD_FAILURE();
  } catch (const PersonaError& e) {
    EXPECT_NE(std::string(e.what()).find("nobody.toml"), std::string::npos) << e.what();
  }
}

// --- determinism and the report

TEST(Simulation, TheSameSeedGivesTheSameResultsWhateverTheWorkers) {
  SimOptions o;
  o.players = 7;
  o.hours = 0.4;
  o.persona = LoadPersona("grinder");
  o.seed = 42;
  o.progress = false;
  o.threads = 1;
  SimResults one = RunSimulation(o);
  o.threads = 3;
  SimResults three = RunSimulation(o);
  EXPECT_EQ(three.workers, 3);
  EXPECT_EQ(one.samples, three.samples);
  EXPECT_EQ(one.milestones, three.milestones);
  EXPECT_EQ(one.flows, three.flows);
  EXPECT_EQ(one.milestoneDays, three.milestoneDays);
  EXPECT_EQ(one.bucketFlows, three.bucketFlows);
  EXPECT_EQ(one.adFlows, three.adFlows);
  // The players did play: experience was earned, and another seed plays otherwise.
  const Layout& L = one.layout;
  EXPECT_GT(one.samples[size_t(L.sampleCount - 1) * L.metrics() + Layout::kFirstItemMetric], 0);
  o.seed = 43;
  EXPECT_NE(RunSimulation(o).samples, one.samples);
}

TEST(Report, PercentilesByNearestRankKeepNever) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Percentile({5, 1, 3, 2, 4}, 50), 3);
  EXPECT_EQ(Percentile({5, 1, 3, 2, 4}, 10), 1);
  EXPECT_EQ(Percentile({5, 1, 3, 2, 4}, 90), 5);
  EXPECT_EQ(Percentile({1, inf, inf}, 50), inf);
  EXPECT_EQ(Percentile({1, 2, inf}, 50), 2);
}

TEST(Report, WritesTablesChartsAndNamesWhatNobodyReached) {
  SimOptions o;
  o.players = 4;
  o.hours = 0.2;
  o.persona = LoadPersona("casual");
  o.progress = false;
  o.threads = 1;
  SimResults r = RunSimulation(o);
  const fs::path dir = TempDir("report");
  // The chart drivers keep memory to the end of the process: the report is written in a child.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string summary = WriteReport(r, o, dir);
    std::ofstream(dir / "printed.txt") << summary;
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* f : {"series.csv", "milestones.csv", "flows.csv", "flows_over_time.csv", "ad_flows.csv",
                        "summary.txt", "report.html", "inputs.txt", "level.png", "level.svg", "cards.png", "cards.svg",
                        "milestones.png", "coins.svg", "diamonds.svg", "fragments.svg", "essence.svg",
                        "crystals.svg", "retention.svg", "achievements.png"})
    EXPECT_GT(fs::file_size(dir / f), 100u) << f;
  const std::string summary = ReadFile(dir / "printed.txt");
  // Twelve minutes of play reach no shining card: it is named.
  EXPECT_NE(summary.find("Not reached by the 90th percentile"), std::string::npos);
  EXPECT_NE(summary.find("first shining card"), std::string::npos);
  const std::string series = ReadFile(dir / "series.csv");
  EXPECT_EQ(
      series.substr(0, series.find('\n')).find("minutes,level_p10,level_p50,level_p90,cards_normal_p10"), 0u);
  const std::string flows = ReadFile(dir / "flows.csv");
  EXPECT_NE(flows.find(",hub video,"), std::string::npos) << flows;
  fs::remove_all(dir);
}

// --- the simulator plays the game's rules, not a copy: the same actions with the same seed
// through the real video screen end with the same record

namespace {

// The simulator plays `script` on a new player with `seed`; the real game then plays `scenario`
// (after the login, with an instant and certain ad network) through the scenario runner with the
// same seed, and must end with the same record. `id` and `changetime` are random and clock-based
// in the game, `worktype` is chosen on a screen the scenarios skip: they are not compared.
void ExpectSameRecord(const char* name, uint64_t seed, const std::function<void(SimPlayer&)>& script,
                      const std::string& scenario) {
  std::string expected;
  {
    SimRuntime rt;
    Layout layout = Layout::FromTables(1, 1);
    Persona persona;
    persona.occupation = 2006;  // chooses no counter, as a game where no occupation was chosen
    std::vector<int32_t> samples(size_t(layout.sampleCount * layout.metrics()));
    std::vector<float> milestones(size_t(layout.milestones()));
    std::vector<int64_t> flows(size_t(layout.items() * kSources));
    SimPlayer player(rt, layout, persona, {samples.data(), milestones.data(), flows.data()});
    player.StartGame(seed);
    script(player);
    expected = game::PlayerDataToJson(*game::LocalData::playerData);
  }
  saveslot::JsonValue root;
  ASSERT_TRUE(saveslot::ParseJson(expected, root));

  const fs::path dir = TempDir(name);
  std::ostringstream scn;
  scn << "frames 5\ntap AgreeTip\nwait 0.2\ntap JoinButton\nframes 2\nwait 0.2\ncompliance adult\nframes 5\n"
         "ad load\nads-ready\n"
      << scenario;
  for (const char* field :
       {"ExpCur", "backpackDic", "actionDic", "adsFirst", "achivementDic", "pokedexDic", "hurdleDic"}) {
    const saveslot::JsonValue* v = root.Find(field);
    ASSERT_NE(v, nullptr) << field;
    std::string quoted = "\"";
    for (char c : expected.substr(v->begin, v->end - v->begin))
      quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    scn << "expect-player " << field << " " << quoted << "\"\n";
  }
  std::ofstream(dir / "same.scn") << scn.str();

  std::string cmd = std::string("'") + AC_BINARY_DIR + "/adcollector' --headless --seed " +
                    std::to_string(seed) + " --data-dir '" + (dir / "data").string() +
                    "' --set ads.latency_min=0 --set ads.latency_max=0 --set ads.fill_rate=1 --script '" +
                    (dir / "same.scn").string() + "' 2>&1";
  std::string output;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << scn.str() << "\n" << output;
  fs::remove_all(dir);
}

}  // namespace

TEST(SimAgainstGame, WelfareVideosEndWithTheSameRecord) {
  std::string scn = "open AdsPanel\nframes 3\ntap-item Rect 0\nframes 3\nexpect-top VideoPanel\n";
  for (int i = 0; i < 2; ++i)
    scn +=
        "wait 0.2\ntap ShowButton\nframes 3\nad finish\nframes 3\nwait 0.6\nexpect-top RewardPanel\n"
        "tap CloseBtn\nframes 3\n";
  scn += "wait 0.2\ntap ShowButton\nframes 3\nwait 2\nad abandon\nframes 3\nwait 1\n";
  ExpectSameRecord(
      "video", 5,
      [](SimPlayer& player) {
        ASSERT_TRUE(player.WatchVideo(true, 20));
        ASSERT_TRUE(player.WatchVideo(true, 20));
        ASSERT_TRUE(player.WatchVideo(false, 2));
      },
      scn);
}

// Three channels of the feed, each paid by its own whole seconds (one below the time pools'
// six seconds, so it pays no draw) when the feed is left.
TEST(SimAgainstGame, TheFeedEndsWithTheSameRecord) {
  ExpectSameRecord(
      "feed", 5,
      [](SimPlayer& player) {
        player.FeedOpen();
        player.Wait(7);
        player.FeedNext();
        player.Wait(13);
        player.FeedNext();
        player.Wait(3);
        player.FeedLeave();
      },
      "open TiktokPanel\nframes 3\nexpect-top TiktokPanel\nwait 7\ntap NextButton\nframes 2\n"
      "wait 13\ntap NextButton\nframes 2\nwait 3\ntap backButton\nframes 3\n"
      "expect-top RewardPanel\ntap CloseBtn\nframes 3\n");
}

// Level 1 from the level select: three of its four banners closed by the player, the fourth taken
// down when the countdown runs out, two stars recorded and paid.
TEST(SimAgainstGame, AChallengeEndsWithTheSameRecord) {
  ExpectSameRecord(
      "challenge", 5, [](SimPlayer& player) { ASSERT_TRUE(player.ChallengeAttempt(1, 3, 21)); },
      "open HurdlePanel\nframes 3\nwait 0.2\ntap-item Rect 0\nframes 3\nexpect-top MessagePanel\n"
      "wait 0.2\ntap rightButton\nframes 3\nexpect-top GamePanel\nwait 0.2\ntap StartButton\nframes 2\n"
      "wait 0.2\ntap rightButton\nframes 3\nchallenge close\nframes 2\nchallenge close\nframes 2\n"
      "challenge close\nframes 2\nwait 21\nexpect-top MessagePanel\n"
      "expect-text ContentText \"游戏结束 本轮共成功关闭广告3次\\n达到 2 星 条件\"\n"
      "wait 0.2\ntap rightButton\nframes 3\nexpect-top RewardPanel\nwait 0.2\ntap CloseBtn\nframes 3\n");
}
