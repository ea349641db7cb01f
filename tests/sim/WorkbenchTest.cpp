// The designer's side of the simulator: tables laid over the shipped ones and checked first,
// cells changed for a run, the report's writes, targets, intervals, comparisons, sweeps and the
// one-page report opened in a browser.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <sstream>

#include "engine/Paths.h"
#include "game/sim/Persona.h"
#include "sim/SimFiles.h"
#include "game/sim/Report.h"
#include "game/sim/SimPlayer.h"
#include "game/sim/SimRuntime.h"
#include "game/sim/Simulation.h"
#include "game/sim/TableSet.h"
#include "game/sim/Targets.h"

namespace fs = std::filesystem;
using namespace game::sim;

namespace {

using sim_test::ReadFile;

fs::path TempDir(const std::string& name) { return sim_test::TempDir("bench", name); }

fs::path Shipped(const std::string& sheet) {
  return engine::Paths::AssetRoot() / "Resources" / "Tables" / (sheet + ".csv");
}

// A copy of one shipped sheet with `from` replaced by `to` (the first match), in `dir`.
void WriteChanged(const fs::path& dir, const std::string& sheet, const std::string& from, const std::string& to) {
  std::string text = ReadFile(Shipped(sheet));
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << sheet << ": " << from;
  text.replace(at, from.size(), to);
  std::ofstream(dir / (sheet + ".csv"), std::ios::binary) << text;
}

struct Ran {
  int code = -1;
  std::string out;
};

// Runs the game's binary with `args` (its output and errors together).
Ran Binary(const std::string& args) {
  Ran r;
  const std::string cmd = std::string("'") + AC_BINARY_DIR + "/adcollector' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// Runs `f` in a child process that is ended after `seconds`: a hang fails instead of stalling
// the suite. True when the child ended by itself with exit 0.
bool EndsWithin(int seconds, const std::function<void()>& f) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    alarm(unsigned(seconds));
    f();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One simulated player of `persona` for `hours` on `tables`.
void PlayOne(const TableSet& tables, const Persona& persona, double hours) {
  SimRuntime rt(tables);
  Layout layout = Layout::FromTables(hours, 4);
  std::vector<int32_t> samples(size_t(layout.sampleCount * layout.metrics()));
  std::vector<float> milestones(size_t(layout.milestones())), days(milestones.size());
  std::vector<int64_t> flows(size_t(layout.items() * kSources)), buckets(layout.bucketFlowSize()),
      ads(layout.adFlowSize());
  SimPlayer player(rt, layout, persona,
                   {samples.data(), milestones.data(), flows.data(), days.data(), buckets.data(), ads.data()});
  player.Play(hours, 7);
}

SimOptions Small(const char* persona = "casual") {
  SimOptions o;
  o.players = 12;
  o.hours = 0.5;
  o.persona = LoadPersona(persona);
  o.progress = false;
  o.threads = 2;
  return o;
}

}  // namespace

// --- the tables of a run

TEST(TableSet, AFolderHoldsOnlyTheChangedSheetsAndTheRestIsShipped) {
  const fs::path dir = TempDir("overlay");
  WriteChanged(dir, "Drop_原生掉落池_Sheet", "6,9770,9970,25004_1", "6,9770,9970,25004_2");
  TableSet set = TableSet::Load(dir);
  EXPECT_TRUE(set.Validate().empty());
  int overlaid = 0;
  for (const SheetSource& s : set.sheets()) {
    EXPECT_FALSE(s.missing) << s.sheetClass;
    overlaid += s.overlaid;
  }
  EXPECT_EQ(overlaid, 1);
  EXPECT_NE(set.Find("Drop_原生掉落池_Sheet")->Hash(), TableSet::Load({}).Find("Drop_原生掉落池_Sheet")->Hash());
  EXPECT_EQ(set.Find("Item_道具_Sheet")->Hash(), TableSet::Load({}).Find("Item_道具_Sheet")->Hash());
  // An empty folder plays the shipped tables, not empty ones.
  const fs::path empty = TempDir("empty");
  EXPECT_TRUE(TableSet::Load(empty).Validate().empty());
  fs::remove_all(dir);
  fs::remove_all(empty);
}

// Broken folders a designer makes: each is refused by the check before anything is played.
TEST(TableSet, BrokenFoldersAreRefusedWithTheCheckersWords) {
  struct Case {
    const char* what;
    const char* sheet;
    const char* from;
    const char* to;
    const char* expect;  // in the problems' text
  };
  const Case cases[] = {
      {"inverted interval", "Drop_原生掉落池_Sheet", "6,9770,9970", "6,9970,9770", "Drop_原生掉落池"},
      {"gapped interval", "Drop_原生掉落池_Sheet", "6,9770,9970", "6,9780,9970", "Drop_原生掉落池"},
      {"a number cell with letters", "Drop_原生掉落池_Sheet", "6,9770,9970", "6,97x0,9970", "97x0"},
      {"an unknown item", "Drop_原生掉落池_Sheet", "25004_1", "99999_1", "99999"},
      {"a misspelt header", "Drop_原生掉落池_Sheet", "概率区间右", "概率区间有", "概率区间"},
      {"an unreadable task reward", "Task_任务_Sheet", "10020_60|10010_40", "10020_sixty", "Task_任务_Sheet"},
      {"a task paying an unknown item", "Task_任务_Sheet", "10020_60|10010_40", "77777_60", "77777"},
      {"a negative task reward", "Task_任务_Sheet", "10020_60|10010_40", "10020_-60|10010_40", "10020_-60"},
      {"a missing column", "Drop_原生掉落池_Sheet", "概率区间右,道具", "概率区间右", "column missing"},
  };
  for (const Case& c : cases) {
    const fs::path dir = TempDir("broken");
    WriteChanged(dir, c.sheet, c.from, c.to);
    std::string text;
    for (const auto& p : TableSet::Load(dir).Validate()) text += p.Format() + "\n";
    EXPECT_NE(text.find(c.expect), std::string::npos) << c.what << ":\n" << text;
    // The simulator refuses to play it.
    SimOptions o = Small();
    o.tables = dir;
    EXPECT_THROW(RunSimulation(o), TableProblems) << c.what;
    fs::remove_all(dir);
  }
  // A file that is no sheet of the game (a misspelt name) is not silently ignored.
  const fs::path dir = TempDir("misnamed");
  std::ofstream(dir / "Drop_原生掉落池.csv") << "id\n";
  auto problems = TableSet::Load(dir).Validate();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].message.find("no sheet of the game"), std::string::npos);
  fs::remove_all(dir);
}

TEST(TableSet, CellEditsChangeOneCellOrSayWhatIsNotThere) {
  ASSERT_FALSE(ParseCellEdit("Drop_原生掉落池:6=1").has_value());
  ASSERT_FALSE(ParseCellEdit("a:b:c").has_value());
  auto e = ParseCellEdit("Drop_原生掉落池:6:道具=25004_2");
  ASSERT_TRUE(e.has_value());
  TableSet set = TableSet::Load({}, {*e});
  EXPECT_TRUE(set.Validate().empty());
  EXPECT_NE(set.Find("Drop_原生掉落池_Sheet")->text.find("6,9770,9970,25004_2"), std::string::npos);
  EXPECT_EQ(set.Find("Drop_原生掉落池_Sheet")->edits.size(), 1u);
  // The row class alone names the sheet too; a missing row, column or sheet is a problem.
  EXPECT_EQ(ResolveSheetName("原生掉落池"), "Drop_原生掉落池_Sheet");
  for (const char* bad : {"Drop_原生掉落池:66:道具=1", "Drop_原生掉落池:6:道具名=1", "Nope:6:道具=1"})
    EXPECT_EQ(TableSet::Load({}, {*ParseCellEdit(bad)}).problems().size(), 1u) << bad;
}

// --- what used to hang or overflow

TEST(SimHardening, BadRowsEndTheRunInsteadOfLoopingOrOverflowing) {
  struct Case {
    const char* what;
    const char* edit;
    int occupation;
  };
  const Case cases[] = {
      // A daily task whose reward cannot be read: its claim is refused every time.
      {"unreadable task reward", "Task_任务_Sheet:1:奖励=10020_sixty", 2006},
      {"unreadable task reward, every task", "Task_任务_Sheet:2:奖励=junk", 2006},
      // A challenge level with a negative time: the countdown must not turn the clock back.
      {"negative level time", "Hurdle_时间关卡:1:时间=-30", 2006},
      // A skill rate of 1e30: every payment is the most an amount can hold, and adding them must
      // not overflow.
      {"huge experience skill rate", "Skill_技能列表:1001:基础率=1e30", 2005},
  };
  for (const Case& c : cases) {
    TableSet set = TableSet::Load({}, {*ParseCellEdit(c.edit)});
    ASSERT_TRUE(set.problems().empty()) << c.what;
    Persona p = LoadPersona("casual");
    p.occupation = c.occupation;
    p.mixChallenge = 20;  // mostly challenges: the negative time is met at once
    EXPECT_TRUE(EndsWithin(60, [&] { PlayOne(set, p, 0.5); })) << c.what;
  }
}

// --- the report's writes

TEST(Report, AFullDiskIsAnErrorNotASilentEmptyReport) {
  SimOptions o = Small();
  o.threads = 1;
  SimResults r = RunSimulation(o);
  const fs::path dir = TempDir("full");
  // A file size limit stands in for a full disk: every write past it fails. The chart drivers
  // keep memory to the end of the process: each report is written in a child.
  const fs::path error = dir.string() + "-error.txt";
  auto writeWithLimit = [&](rlim_t bytes) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit lim{bytes, bytes};
      if (bytes) setrlimit(RLIMIT_FSIZE, &lim);
      try {
        WriteReport(r, o, dir);
      } catch (const ReportError& e) {
        std::ofstream(error) << e.what();
        _exit(7);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(writeWithLimit(0), 0);
  // The tables are written before the charts: a limit that holds every table but not the
  // largest chart is met by the chart library, which does not say so itself.
  uintmax_t csvs = 0, charts = 0;
  for (const auto& f : fs::directory_iterator(dir)) {
    const std::string ext = f.path().extension().string();
    if (ext == ".csv") csvs = std::max(csvs, f.file_size());
    if (ext == ".png" || ext == ".svg") charts = std::max(charts, f.file_size());
  }
  ASSERT_LT(csvs, charts);
  EXPECT_EQ(writeWithLimit(2000), 7);  // the first table
  EXPECT_NE(ReadFile(error).find(".csv"), std::string::npos) << ReadFile(error);
  EXPECT_EQ(writeWithLimit(rlim_t(csvs + 1)), 7);  // a chart
  EXPECT_TRUE(std::regex_search(ReadFile(error), std::regex("\\.(svg|png) whole"))) << ReadFile(error);
  fs::remove_all(dir);
  fs::remove(error);
  // A folder that cannot be made.
  EXPECT_THROW(WriteReport(r, o, "/dev/null/report"), ReportError);
}

// --- statistics

TEST(Report, IntervalsHoldThePercentileAndNarrowWithMorePlayers) {
  std::vector<double> small, large;
  for (int i = 0; i < 50; ++i) small.push_back(i);
  for (int i = 0; i < 5000; ++i) large.push_back(i / 100.0);
  for (double p : {10.0, 50.0, 90.0}) {
    auto [lo, hi] = PercentileInterval(small, p);
    EXPECT_LE(lo, Percentile(small, p));
    EXPECT_GE(hi, Percentile(small, p));
    auto [llo, lhi] = PercentileInterval(large, p);
    EXPECT_LT((lhi - llo) / 50, (hi - lo) / 50 / 3) << p;  // far narrower for 100 times the players
  }
  // The median of 50 values 0..49 has its 95 % interval near ranks 18 to 32.
  auto [lo, hi] = PercentileInterval(small, 50);
  EXPECT_NEAR(lo, 17, 2);
  EXPECT_NEAR(hi, 32, 2);
  // "never" at the top stays never.
  const double inf = std::numeric_limits<double>::infinity();
  auto [nlo, nhi] = PercentileInterval({1, 2, inf, inf, inf}, 50);
  EXPECT_EQ(nhi, inf);
  EXPECT_LE(nlo, 2);
  // A single player: the interval is that player.
  EXPECT_EQ(PercentileInterval({4}, 50), std::make_pair(4.0, 4.0));
}

TEST(Persona, RetentionFallsThroughItsPointsAndIsChecked) {
  Persona p = ParsePersona("[retention]\nday1 = 0.5\nday7 = 0.2\nday30 = 0.1\n", "r.toml");
  EXPECT_DOUBLE_EQ(p.Retention(0), 1);
  EXPECT_NEAR(p.Retention(1), 0.5, 1e-12);
  EXPECT_NEAR(p.Retention(7), 0.2, 1e-12);
  EXPECT_NEAR(p.Retention(30), 0.1, 1e-12);
  EXPECT_GT(p.Retention(4), 0.2);
  EXPECT_LT(p.Retention(4), 0.5);
  EXPECT_LT(p.Retention(60), 0.1);
  EXPECT_GT(p.Retention(60), 0);
  EXPECT_NE(p.text.find("day7"), std::string::npos);
  for (const char* bad : {"[retention]\nday1 = 0.1\nday7 = 0.3\n", "[retention]\nday1 = 2\n", "[retention]\nweek = 1\n"})
    EXPECT_THROW(ParsePersona(bad, "bad.toml"), PersonaError) << bad;
}

// --- targets

TEST(Targets, ParseAndRefuseWithTheTargetsNumber) {
  auto t = ParseTargets(
      "[[target]]\nmilestone = \"first card\"\npercentile = 50\nmax_minutes = 10\n"
      "[[target]]\nseries = \"level\"\nrises_every_minutes = 5\nuntil_minutes = 60\n",
      "t.toml");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].maxMinutes, 10);
  EXPECT_EQ(t[1].untilMinutes, 60);
  struct Case {
    const char* text;
    const char* expect;
  };
  const Case cases[] = {
      {"[[target]]\nmilestone = \"first card\"\n", "target 1: a milestone needs max_minutes"},
      {"[[target]]\nmilestone = \"x\"\nmax_minutes = 1\npercentile = 120\n", "percentile"},
      {"[[target]]\nmilestone = \"x\"\nmax_minutes = 1\nbound = 2\n", "bound: unknown key"},
      {"[[target]]\nseries = \"coins\"\nrises_every_minutes = 5\nuntil_minutes = 60\n", "only \"level\""},
      {"[[target]]\nmax_minutes = 1\n", "needs a milestone or a series"},
      {"name = 1\n", "name: unknown key"},
      {"[[target]\n", "t.toml:1"},
  };
  for (const Case& c : cases) {
    try {
      ParseTargets(c.text, "t.toml");
      ADD_FAILURE() << c.text;
    } catch (const TargetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

TEST(Targets, PassMissAndNotCheckedAgainstARun) {
  SimOptions o = Small();
  SimResults r = RunSimulation(o);
  auto targets = ParseTargets(
      "[[target]]\nmilestone = \"first card\"\nmax_minutes = 10\n"
      "[[target]]\nmilestone = \"first card\"\nmax_minutes = 0.01\n"
      "[[target]]\nmilestone = \"first shining card\"\nmax_hours = 20\n"
      "[[target]]\nmilestone = \"first card\"\nmax_minutes = 10\npersona = \"grinder\"\n"
      "[[target]]\nmilestone = \"no such thing\"\nmax_minutes = 10\n",
      "t.toml");
  auto res = CheckTargets(targets, r, o);
  ASSERT_EQ(res.size(), 5u);
  EXPECT_EQ(res[0].status, TargetStatus::Pass) << res[0].value;
  EXPECT_EQ(res[1].status, TargetStatus::Miss) << res[1].value;
  EXPECT_EQ(res[2].status, TargetStatus::NotChecked) << res[2].value;  // half an hour says nothing of 20 h
  EXPECT_EQ(res[3].status, TargetStatus::NotChecked);
  EXPECT_EQ(res[4].status, TargetStatus::Miss);
  EXPECT_NE(res[0].value.find("95 %"), std::string::npos);
}

// The shipped tables' pacing in the first hours of a casual player, against the shipped targets
// (config/targets.toml): a table change that slows the start down fails here rather than in a
// designer's report. The twenty-hour and hundred-hour goals need the longer runs of
// docs/balance.md and are not checked in so short a run.
TEST(Pacing, TheShippedTablesMeetTheShippedTargetsOfTheFirstHours) {
  SimOptions o;
  o.players = 120;
  o.hours = 3;
  o.samples = 36;  // one sample every five minutes
  o.persona = LoadPersona("casual");
  o.seed = 1;
  o.threads = 2;
  o.progress = false;
  SimResults r = RunSimulation(o);
  const auto targets = LoadTargets((engine::Paths::ConfigDir() / "targets.toml").string());
  int checked = 0;
  for (const TargetResult& t : CheckTargets(targets, r, o)) {
    EXPECT_NE(t.status, TargetStatus::Miss) << t.target->name << ": " << t.value << " " << t.note;
    checked += t.status == TargetStatus::Pass;
  }
  EXPECT_EQ(checked, 3);  // the first card, the level-ups of the first hour, the first gold card
}

// --- the command line

TEST(SimulateCommand, RefusesBadInputAndChecksAFolderAlone) {
  const fs::path dir = TempDir("cmd");
  WriteChanged(dir, "Drop_原生掉落池_Sheet", "6,9770,9970", "6,9970,9770");
  const std::string out = (dir / "out").string();
  struct Case {
    const char* what;
    std::string args;
    int code;
    const char* expect;
  };
  const Case cases[] = {
      {"negative seed", "--simulate --seed -1 --out " + out, 2, "--seed"},
      {"broken tables", "--simulate --players 2 --hours 0.1 --tables " + dir.string() + " --out " + out, 2,
       "design tables: "},
      {"a folder checked alone", "--check-data --tables " + dir.string(), 1, "Drop_原生掉落池"},
      {"a sweep value the check refuses",
       "--simulate --players 2 --hours 0.1 --vary Drop_原生掉落池:6:概率区间右=9980..9990:10 --out " + out, 2,
       "概率区间"},
      {"a malformed sweep", "--simulate --vary Drop_原生掉落池:6=1..2 --out " + out, 2, "SHEET:ROW:COLUMN"},
      {"targets that do not read", "--simulate --targets " + (dir / "none.toml").string() + " --out " + out, 2,
       "no targets file"},
      {"compare with a side that is nothing", "--simulate --compare shipped nowhere --out " + out, 2, "nowhere"},
      {"the game's help lists the simulator", "--help", 0, "--simulate"},
  };
  for (const Case& c : cases) {
    Ran r = Binary(c.args);
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.expect), std::string::npos) << c.what << "\n" << r.out;
  }
  EXPECT_FALSE(fs::exists(dir / "out" / "summary.txt"));  // nothing was played
  fs::remove_all(dir / "bad");
  // A good folder checks silently.
  const fs::path good = TempDir("good");
  WriteChanged(good, "Drop_原生掉落池_Sheet", "6,9770,9970,25004_1", "6,9770,9970,25004_2");
  Ran ok = Binary("--check-data --tables " + good.string());
  EXPECT_EQ(ok.code, 0) << ok.out;
  EXPECT_EQ(ok.out, "");
  fs::remove_all(dir);
  fs::remove_all(good);
}

// A comparison and a sweep through the command line, each into one report; the page is then
// opened in headless Chromium, which must draw every chart without an error.
TEST(SimulateCommand, CompareAndSweepWriteOnePageThatABrowserDraws) {
  const fs::path dir = TempDir("ab");
  WriteChanged(dir, "Drop_原生掉落池_Sheet", "6,9770,9970,25004_1", "6,9770,9970,25004_3");
  const std::string common = "--simulate --hours 0.25 --threads 2 --quiet";
  Ran a = Binary(common + " --players 6 --compare shipped " + (dir).string() + " --out " + (dir / "cmp").string());
  ASSERT_EQ(a.code, 0) << a.out;
  const std::string ms = ReadFile(dir / "cmp" / "milestones.csv");
  EXPECT_NE(ms.find("A_p50_minutes"), std::string::npos);
  EXPECT_NE(ms.find("B_p50_minutes"), std::string::npos);
  EXPECT_NE(ms.find("p50_difference_minutes,difference_lo,difference_hi"), std::string::npos);
  const std::string summary = ReadFile(dir / "cmp" / "summary.txt");
  EXPECT_NE(summary.find("B - A"), std::string::npos);
  EXPECT_NE(summary.find("2 workers"), std::string::npos);

  const fs::path targets = dir / "t.toml";
  std::ofstream(targets) << "[[target]]\nmilestone = \"first card\"\nmax_minutes = 0.01\n";
  Ran s = Binary(common + " --players 3 --vary Drop_原生掉落池:6:道具=25004_1..25004_1 --out " +
                 (dir / "bad").string());
  EXPECT_EQ(s.code, 2) << s.out;  // FROM and TO must be numbers
  s = Binary(common + " --players 4 --vary Hurdle_时间关卡:1:时间=15..25:10 --vary Hurdle_时间关卡:1:广告生成数量=2..4:2"
             " --targets " + targets.string() + " --out " + (dir / "sweep").string());
  EXPECT_EQ(s.code, 1) << s.out;  // the target is missed, and the run says so
  const std::string sweep = ReadFile(dir / "sweep" / "summary.txt");
  EXPECT_NE(sweep.find("Hurdle_时间关卡:1:时间 (shipped 21)"), std::string::npos) << sweep;
  EXPECT_NE(sweep.find("MISS"), std::string::npos);
  for (const char* f : {"tornado.svg", "sweep1_m0.svg", "sweep2_m3.png", "report.html"})
    EXPECT_TRUE(fs::exists(dir / "sweep" / f)) << f;

  // The page records its inputs: tables with a hash per sheet, the persona's text, seed, build.
  const std::string page = ReadFile(dir / "cmp" / "report.html");
  EXPECT_NE(page.find("Drop_原生掉落池_Sheet"), std::string::npos);
  EXPECT_NE(page.find("per_day = 3"), std::string::npos);
  EXPECT_NE(page.find("Seed: 1"), std::string::npos);
  EXPECT_NE(page.find("Build: adcollector"), std::string::npos);
  EXPECT_EQ(page.find("src=\"http"), std::string::npos);  // nothing fetched: readable offline

  std::string chromium;
  for (const char* c : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (fs::exists(c)) chromium = c;
  if (chromium.empty()) {
    fs::remove_all(dir);
    GTEST_SKIP() << "chromium is not installed (scripts/install-deps installs it): the page was not opened";
  }
  for (const char* report : {"cmp", "sweep"}) {
    const fs::path profile = TempDir(std::string("chromium-") + report);
    std::string cmd = "timeout 60 " + chromium +
                      " --headless --disable-gpu --no-first-run --disable-background-networking"
                      " --disable-component-update --disable-sync --enable-logging=stderr --v=0" +
                      std::string(geteuid() == 0 ? " --no-sandbox" : "") + " --user-data-dir=" + profile.string() +
                      " --dump-dom 'file://" + (dir / report / "report.html").string() + "' 2>" +
                      (profile / "log.txt").string();
    std::string dom;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[8192];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) dom.append(buf, n);
    pclose(p);
    std::smatch m;
    const std::string body = dom.substr(0, dom.find('>', dom.find("<body")) + 1);
    ASSERT_TRUE(std::regex_search(body, m, std::regex("data-charts=\"(\\d+)\" data-charts-drawn=\"(\\d+)\" "
                                                      "data-errors=\"(\\d+)\"")))
        << report << ": " << body << "\n" << ReadFile(profile / "log.txt");
    EXPECT_GE(std::stoi(m[1]), 10) << report;
    EXPECT_EQ(m[1], m[2]) << report << ": a chart was not drawn";
    EXPECT_EQ(m[3], "0") << report;
    const std::string log = ReadFile(profile / "log.txt");
    EXPECT_EQ(log.find("CONSOLE"), std::string::npos) << log;
    fs::remove_all(profile);
  }
  fs::remove_all(dir);
}
