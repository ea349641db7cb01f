// The play bot for a few minutes of game time; scripts/playbot runs it for longer
// (AC_BOT_MINUTES, AC_BOT_SEED).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "playbot/PlayBot.h"
#include "support/GameHarness.h"

namespace {

double EnvNumber(const char* name, double fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtod(v, nullptr) : fallback;
}

TEST(PlayBot, PlaysWithoutBreakingAPromise) {
  const double minutes = EnvNumber("AC_BOT_MINUTES", 3);
  const auto seed = uint64_t(EnvNumber("AC_BOT_SEED", 7));
  testsupport::HarnessOptions options;
  options.seed = seed;
  // Quick ads that sometimes fail to fill, so the screens meet both answers.
  options.settings = {{"ads.latency_min", "0"}, {"ads.latency_max", "0.5"}, {"ads.fill_rate", "0.8"}};
  testsupport::GameHarness game(options);
  ASSERT_TRUE(
      game.Run("frames 5\ntap AgreeTip\nwait 0.2\ntap JoinButton\nframes 2\nwait 0.2\ncompliance adult\n"
               "frames 5\nad load\nads-ready\n"));
  playbot::PlayBot bot(game, seed);
  bot.Play(minutes * 60);
  const playbot::Figures& f = bot.figures();
  std::cout << "play bot, seed " << seed << ": " << f.Summary() << "\n";
  for (const std::string& p : f.problems) ADD_FAILURE() << p;
  EXPECT_GT(f.taps, 0);
}

}  // namespace

namespace {

// The bot's own bookkeeping of the ad network's promises, fed the callbacks a faulty network
// would send.
TEST(PlayBot, NamesEachBrokenAdPromise) {
  testsupport::GameHarness game;
  struct Case {
    const char* what;
    std::vector<std::string> calls;  // show/close/reward, all on the rewarded format
    const char* problem;             // a fragment of the problem reported; "" for none
  };
  const std::vector<Case> cases = {
      {"a show closed once, paid once", {"show", "reward", "close"}, ""},
      {"two shows, each closed", {"show", "close", "show", "reward", "close"}, ""},
      {"closed twice", {"show", "close", "close"}, "closed twice or without a show"},
      {"paid twice", {"show", "reward", "reward", "close"}, "paid twice for one show"},
      {"paid with no show", {"reward"}, "paid without a show"},
      {"a show begun over one not closed", {"show", "show"}, "was not closed"},
  };
  for (const Case& c : cases) {
    playbot::PlayBot bot(game, 1);
    for (const std::string& call : c.calls) {
      if (call == "show") bot.OnShow("rewarded", "r1");
      if (call == "close") bot.OnClose("rewarded", "r1");
      if (call == "reward") bot.OnReward("r1");
    }
    const auto& problems = bot.figures().problems;
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0]);
    } else {
      ASSERT_EQ(problems.size(), 1u) << c.what;
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << ": " << problems[0];
    }
  }
}

}  // namespace
