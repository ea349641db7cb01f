#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

using namespace engine;

// A long session logs a few lines for every ad shown and closed: the memory keeps the most
// recent ones and lets the oldest go, so it stays bounded while tests still read what just
// happened.
TEST(Log, MemoryKeepsTheMostRecentLinesAndStaysBounded) {
  Log::ClearMemory();
  Log::SetConsole(false);
  const size_t total = Log::kKeptLines * 2 + 17;
  for (size_t i = 0; i < total; ++i) Log::Debug("line " + std::to_string(i));
  Log::SetConsole(true);

  const auto& lines = Log::Lines();
  EXPECT_LE(lines.size(), Log::kKeptLines);
  EXPECT_GE(lines.size(), Log::kKeptLines / 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "line " + std::to_string(total - 1));
  // The kept lines are the latest ones, in order.
  const size_t first = total - lines.size();
  EXPECT_EQ(lines.front().text, "line " + std::to_string(first));
  EXPECT_TRUE(Log::Contains("line " + std::to_string(total - 1)));
  Log::ClearMemory();
}
