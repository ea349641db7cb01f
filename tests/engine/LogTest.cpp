#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

using namespace engine;

// A long session logs a few lines for every ad shown and closed: the memory keeps the most
// recent ones and lets the oldest go, so it stays bounded, by lines and by bytes of text, while
// tests still read what just happened.
struct KeptCase {
  const char* name;
  size_t total;   // lines written
  size_t length;  // of each line's text
};

class LogMemory : public ::testing::TestWithParam<KeptCase> {};

TEST_P(LogMemory, KeepsTheMostRecentLinesInOrderWithinItsBounds) {
  const KeptCase& c = GetParam();
  Log::ClearMemory();
  Log::SetConsole(false);
  auto text = [&](size_t i) {
    std::string s = "line " + std::to_string(i) + " ";
    s.resize(std::max(c.length, s.size()), 'x');
    return s;
  };
  for (size_t i = 0; i < c.total; ++i) Log::Debug(text(i));
  Log::SetConsole(true);

  const auto& lines = Log::Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), Log::kKeptLines);
  size_t bytes = 0;
  for (const auto& l : lines) bytes += l.text.size();
  // Only a single line over the budget is kept whole: the newest.
  if (lines.size() > 1) {
    EXPECT_LE(bytes, Log::kKeptBytes);
  }
  // The memory is full, not emptied in halves: it lets go of no more than it must.
  const size_t fit = std::min(Log::kKeptLines, std::max<size_t>(1, Log::kKeptBytes / c.length));
  const size_t expected = std::min(c.total, fit);
  EXPECT_GE(lines.size(), expected - expected / 100);
  // The kept lines are the latest ones, in order.
  const size_t first = c.total - lines.size();
  for (size_t i = 0; i < lines.size(); i += std::max<size_t>(1, lines.size() / 50))
    EXPECT_EQ(lines[i].text, text(first + i));
  EXPECT_EQ(lines.back().text, text(c.total - 1));
  EXPECT_TRUE(Log::Contains("line " + std::to_string(c.total - 1) + " "));
  Log::ClearMemory();
  EXPECT_TRUE(Log::Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LogMemory,
                         ::testing::Values(KeptCase{"FewerThanKept", 100, 20},
                                           KeptCase{"ManyShortLines", Log::kKeptLines * 2 + 17, 20},
                                           KeptCase{"LongLinesFillTheBytesFirst", 5000, 1000},
                                           KeptCase{"OneLineOverTheBudget", 3, Log::kKeptBytes + 10}),
                         [](const auto& info) { return std::string(info.param.name); });
