// Synthesis of collection entries.
#include "RulesFixture.h"

using namespace game;
using rules_test::RulesFixture;

namespace {

// Entry 6011 needs 2 苹果 (1001) and 1 香蕉 (1002); entry 6012 has an empty condition.
class Collection : public RulesFixture {
 protected:
  // Unlike in the achievement sheet, the parts of this condition are all required: 1001_2|1002_1
  // means two of 1001 and one of 1002.
  void SetUp() override {
    RulesFixture::SetUp();
    Tables({{"Pokedex_图鉴_Sheet", "Id,奖励,合成条件,广告类型ID,稀有度,Icon,名字,介绍\n"
                                  "6011,10010_30,1001_2|1002_1,601,1,Icon/Ads/601,激励视频,看完\n"
                                  "6012,10010_30,,601,2,Icon/Ads/601,金色激励视频,看完\n"}});
  }
  // The row pointer is dereferenced unchecked, so the id must be in the table loaded last.
  const 图鉴& Entry(int32_t id) { return *GameDataManager::ins->图鉴Data->GetData(id); }
  // Reading creates a missing counter with 0, so this also works on a fresh record where nothing
  // was unlocked.
  int32_t Counter5004() { return record().GetActionNum(ActionEnum::累计收集图鉴数量); }
};

TEST_F(Collection, SynthesisByItemsHeld) {
  struct Case {
    const char* what;
    int32_t apples, bananas;
    bool unlocked;
    std::string inventoryAfter;
  };
  const Case cases[] = {
      {"exactly the condition: both items are used up", 2, 1, true, ""},
      {"one apple more than needed remains", 3, 1, true, "1001:1"},
      {"one apple short: nothing happens", 1, 1, false, "1001:1 1002:1"},
      {"no banana at all: nothing happens", 2, 0, false, "1001:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalData::playerData = std::make_unique<PlayerData>();
    // Toasts run on from case to case while the record is replaced, so the earlier ones are
    // counted here and cut off below.
    size_t toastsBefore = Toasts().size();
    engine::Log::ClearMemory();
    // An amount of 0 is left out because AddItem would still make an entry, and the inventory
    // would then read 1002:0.
    if (c.apples) record().AddItem(1001, c.apples);
    if (c.bananas) record().AddItem(1002, c.bananas);
    record().ReachedPokedex(Entry(6011));
    EXPECT_EQ(record().pokedexDic.contains("6011"), c.unlocked);
    EXPECT_EQ(RulesFixture::Inventory(), c.inventoryAfter);
    EXPECT_EQ(Counter5004(), c.unlocked ? 1 : 0);
    std::vector<std::string> toasts = Toasts();
    toasts.erase(toasts.begin(), toasts.begin() + std::ptrdiff_t(toastsBefore));
    EXPECT_EQ(toasts, c.unlocked ? std::vector<std::string>{"激励视频图鉴合成成功"} : std::vector<std::string>{});
    EXPECT_EQ(ErrorLinesContaining(""), 0);  // the amounts were checked: no shortage line
  }
}

TEST_F(Collection, CounterIsRaisedBeforeTheItemsAreConsumed) {
  record().AddItem(1001, 2);
  record().AddItem(1002, 1);
  std::vector<std::string> seen;
  // Added after the counter's own listener and called after it, so it sees the raised counter.
  // Each call notes the state at that very moment, which a check after the synthesis could not
  // show.
  EventCenter::AddListener(EventType::ActionChange,
                           CallBack<ActionEnum, int, bool>(this, [&](const ActionEnum& code, const int& num, const bool& set) {
                             seen.push_back(std::to_string(int(code)) + "," + std::to_string(num) + "," +
                                            (set ? "set" : "add") + " counter=" + std::to_string(Counter5004()) +
                                            " inv=" + RulesFixture::Inventory() +
                                            " unlocked=" + (record().pokedexDic.contains("6011") ? "yes" : "no"));
                           }));
  // The expected order is: the entry is stored, the counter change is announced, then the items
  // are taken. A listener therefore finds the entry unlocked but the 2 and 1 items still held.
  record().ReachedPokedex(Entry(6011));
  // The counter's own listener ran first; the items were still held.
  EXPECT_EQ(seen, (std::vector<std::string>{"5004,1,add counter=1 inv=1001:2 1002:1 unlocked=yes"}));
  EXPECT_EQ(RulesFixture::Inventory(), "");
}

TEST_F(Collection, SecondSynthesisOfTheSameEntryDoesNothing) {
  // Enough for two syntheses, so the second call is stopped by the existing entry and not by a
  // shortage. One synthesis leaves 2 of 1001 and 1 of 1002.
  record().AddItem(1001, 4);
  record().AddItem(1002, 2);
  record().ReachedPokedex(Entry(6011));
  record().ReachedPokedex(Entry(6011));
  EXPECT_EQ(RulesFixture::Inventory(), "1001:2 1002:1");
  EXPECT_EQ(record().pokedexDic.size(), 1u);
  EXPECT_EQ(Counter5004(), 1);
  EXPECT_EQ(Toasts().size(), 1u);
}

TEST_F(Collection, EntriesKeepTheOrderOfUnlocking) {
  Tables({{"Pokedex_图鉴_Sheet", "Id,奖励,合成条件,广告类型ID,稀有度,Icon,名字,介绍\n"
                                "1,10010_1,1001_1,601,1,,a,\n2,10010_1,1002_1,602,1,,b,\n"}});
  record().AddItem(1001, 1);
  record().AddItem(1002, 1);
  // Unlocks against both the sheet order and the numeric order, so a sorted dictionary would give
  // 1 before 2 and fail.
  record().ReachedPokedex(Entry(2));
  record().ReachedPokedex(Entry(1));
  EXPECT_EQ(record().pokedexDic.Keys(), (std::vector<std::string>{"2", "1"}));
  // The stored value starts as false; being unlocked is shown by the key alone.
  EXPECT_FALSE(*record().pokedexDic.find("1"));
}

TEST_F(Collection, UnreadableConditionChangesNothing) {
  // Items are held, so the refusal can't come from an empty inventory. An empty condition counts
  // as unreadable, not as a synthesis that costs nothing.
  record().AddItem(1001, 5);
  record().ReachedPokedex(Entry(6012));
  EXPECT_FALSE(record().pokedexDic.contains("6012"));
  EXPECT_EQ(RulesFixture::Inventory(), "1001:5");
  EXPECT_EQ(ErrorLinesContaining("图鉴 6012 的合成条件读不出"), 1);
  EXPECT_TRUE(Toasts().empty());
}

}  // namespace
