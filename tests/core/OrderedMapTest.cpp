#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/core/OrderedMap.h"

namespace game {
namespace {

using Map = OrderedMap<std::string, int>;
using Pairs = std::vector<std::pair<std::string, int>>;

Pairs AsPairs(const Map& m) { return Pairs(m.begin(), m.end()); }

// The order of first insertion is what the screens show and the record saves: every change
// keeps it, and the hash lookup stays right after an entry in the middle is removed.
TEST(OrderedMapTest, EveryChangeKeepsTheOrderOfFirstInsertion) {
  struct Case {
    const char* what;
    void (*change)(Map&);
    Pairs expected;
  } cases[] = {
      {"insert appends", [](Map& m) { EXPECT_TRUE(m.insert("d", 4)); }, {{"c", 3}, {"a", 1}, {"b", 2}, {"d", 4}}},
      {"insert keeps a present key", [](Map& m) { EXPECT_FALSE(m.insert("a", 9)); }, {{"c", 3}, {"a", 1}, {"b", 2}}},
      {"insert_or_assign replaces in place", [](Map& m) { m.insert_or_assign("a", 9); },
       {{"c", 3}, {"a", 9}, {"b", 2}}},
      {"operator[] appends a default", [](Map& m) { EXPECT_EQ(m["z"], 0); }, {{"c", 3}, {"a", 1}, {"b", 2}, {"z", 0}}},
      {"erase in the middle", [](Map& m) { EXPECT_TRUE(m.erase("a")); }, {{"c", 3}, {"b", 2}}},
      {"erase of a missing key", [](Map& m) { EXPECT_FALSE(m.erase("q")); }, {{"c", 3}, {"a", 1}, {"b", 2}}},
  };
  for (const auto& c : cases) {
    Map m{{"c", 3}, {"a", 1}, {"b", 2}};
    c.change(m);
    EXPECT_EQ(AsPairs(m), c.expected) << c.what;
    for (const auto& [k, v] : c.expected) {
      ASSERT_NE(m.find(k), nullptr) << c.what << ": " << k;
      EXPECT_EQ(*m.find(k), v) << c.what << ": " << k;
    }
  }
}

TEST(OrderedMapTest, LookupsOfMissingKeysAndComparison) {
  Map m{{"a", 1}, {"b", 2}, {"a", 5}};
  EXPECT_EQ(AsPairs(m), (Pairs{{"a", 1}, {"b", 2}}));  // a key given twice keeps its first value
  EXPECT_EQ(m.find("x"), nullptr);
  EXPECT_FALSE(m.contains("x"));
  EXPECT_THROW(m.at("x"), std::out_of_range);
  EXPECT_EQ(m.at("b"), 2);
  EXPECT_EQ(m.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_NE(m, (Map{{"b", 2}, {"a", 1}}));  // the same entries in another order are another map
  EXPECT_EQ(m, (Map{{"a", 1}, {"b", 2}}));
  m.clear();
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(m.find("a"), nullptr);
}

}  // namespace
}  // namespace game
