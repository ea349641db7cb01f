/*
 * Checks the lookups built over two advertising tables: slots by row id, by format and kind, or by
 * placement id, and kinds with the slot ids they refer to. Each case puts its CSV rows behind a
 * fixed header and loads them through the table fixture. Repeated keys in the slot table and
 * malformed slot lists in the kind table end the loading with an exception.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace game;

namespace {

const char* kSlotHeader = "id,五大类型,细分类型,广告位id,广告名字,宽,高,比例,掉落池1,掉落池2\n";
const char* kKindHeader = "id,类型名,类型,介绍,首次奖励,对应广告id\n";

// Both sheets are supplied even when a case has no rows for one, so that table is empty and not
// missing.
std::map<std::string, std::string> Catalogue(std::string slots, std::string kinds = "") {
  return {{"Ads_广告位类型_Sheet", kSlotHeader + slots}, {"Ads_广告类型_Sheet", kKindHeader + kinds}};
}

TEST(SlotIndexes, PlacementIdsFindTheirSlotInOrder) {
  TableFixture t(Catalogue(
      "42101,2,1,A|B,全屏插屏,1080,1920,0.5,119,42101\n"
      "43101,3,1,C|,Banner600_90,600,90,6.6,120,43101\n"
      "44501,4,8,D,竖屏原生,1080,1800,0.6,121,44501\n"));
  auto& slots = *t.holder.广告位类型Data;
  // The first lookup of any index loads the table.
  const 广告位类型* a = slots.GetTypeData("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->id(), 42101);
  EXPECT_EQ(slots.GetTypeData("B"), a);
  EXPECT_EQ(slots.Get广告位类型List(a), (std::vector<std::string>{"A", "B"}));
  // A trailing bar registers the empty id.
  ASSERT_NE(slots.GetTypeData(""), nullptr);
  // "C|" splits into "C" and an empty piece, and both lead to slot 43101.
  EXPECT_EQ(slots.GetTypeData("")->id(), 43101);
  EXPECT_EQ(slots.GetTypeData("Z"), nullptr);

  // The arguments are the format and the kind within it, the second and third columns.
  auto [row, ids] = slots.GetData(2, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->id(), 42101);
  EXPECT_EQ(*ids, (std::vector<std::string>{"A", "B"}));
  // Format 3 exists but has no kind 99; the row and the list pointer are then both null.
  auto missing = slots.GetData(3, 99);
  EXPECT_EQ(missing.first, nullptr);
  EXPECT_EQ(missing.second, nullptr);
  EXPECT_EQ(slots.GetData(12345).first, nullptr);
  EXPECT_EQ(slots.GetData(44501).first->比例(), 0.6f);

  EXPECT_EQ(slots.GetTypeList(3).size(), 1u);
  // A format without rows gives an empty list here, whereas the kind table throws.
  EXPECT_TRUE(slots.GetTypeList(1).empty());
}

TEST(SlotIndexes, FormatWithoutSlotsGivesAnEmptyMap) {
  TableFixture t(Catalogue("43101,3,1,C,Banner600_90,600,90,6.6,120,43101\n"));
  EXPECT_TRUE(t.holder.广告位类型Data->GetTypeList(4).empty());
  EXPECT_EQ(t.holder.广告位类型Data->Get广告位类型List(nullptr), std::vector<std::string>{});
}

TEST(SlotIndexes, RepeatsEndTheLoading) {
  struct Case {
    const char* rows;
    const char* what;
  };
  // The repeats are, in turn, the pair 3 and 1 in two rows, "B" in two slots, and "A" twice in one
  // cell. The message has to name the repeated key.
  for (const Case& c : {Case{"43101,3,1,A,x,1,1,1,1,1\n43201,3,1,B,y,1,1,1,1,1\n", "细分类型"},
                        Case{"43101,3,1,A|B,x,1,1,1,1,1\n43201,3,2,B,y,1,1,1,1,1\n", "\"B\""},
                        Case{"43101,3,1,A|A,x,1,1,1,1,1\n", "\"A\""}}) {
    TableFixture t(Catalogue(c.rows));
    try {
      t.holder.广告位类型Data->LoadData();
      ADD_FAILURE() << "no failure for " << c.rows;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST(SlotIndexes, ARepeatedPlacementIdStopsAfterTheSlotsIdsWereStored) {
  // The slot and its placement list are stored before its placement ids are registered, so what
  // was built before the failure answers as far as it goes.
  TableFixture t(Catalogue("43101,3,1,A|B,x,1,1,1,1,1\n43201,3,2,C|A|D,y,1,1,1,1,1\n"));
  auto& slots = *t.holder.广告位类型Data;
  EXPECT_THROW(slots.LoadData(), std::invalid_argument);
  auto [row, ids] = slots.GetData(43201);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(*ids, (std::vector<std::string>{"C", "A", "D"}));
  // Ids are registered from left to right: "C" is stored, "A" already belongs to 43101 and throws,
  // and "D" is not reached.
  EXPECT_EQ(slots.GetTypeData("C"), row);
  EXPECT_EQ(slots.GetTypeData("A")->id(), 43101);
  EXPECT_EQ(slots.GetTypeData("D"), nullptr);
}

TEST(KindIndexes, SlotListsFormatsAndMissingKinds) {
  TableFixture t(Catalogue("", "604,Banner,3,,10020_5,43101|43201\n609,毛细小广告,3,,10020_5,43101\n"
                               "605,原生,4,,10020_5, 44302 | 44401 \n"));
  auto& kinds = *t.holder.广告类型Data;
  auto [row, slots] = kinds.GetData(604);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(slots, (std::vector<int32_t>{43101, 43201}));
  // The spaces around the ids in the cell are ignored.
  EXPECT_EQ(kinds.Get广告位ID类型List(kinds.GetData(605).first), (std::vector<int32_t>{44302, 44401}));
  auto missing = kinds.GetData(699);
  EXPECT_EQ(missing.first, nullptr);
  EXPECT_TRUE(missing.second.empty());
  ASSERT_EQ(kinds.GetTypeList(3).size(), 2u);
  EXPECT_EQ(kinds.GetTypeList(3)[1]->id(), 609);
  EXPECT_EQ(kinds.GetList().size(), 3u);
  EXPECT_THROW(kinds.GetTypeList(1), std::out_of_range);
}

TEST(KindIndexes, SlotListThatIsNotIdsEndsTheLoading) {
  // An empty cell, an empty piece after a bar and a piece that is no number all fail. The slot
  // table accepts such a trailing bar, but there the pieces are text.
  for (const char* ids : {"", "43101|", "43101|abc"}) {
    TableFixture t(Catalogue("", std::string("604,Banner,3,,10020_5,\"") + ids + "\"\n"));
    EXPECT_THROW(t.holder.广告类型Data->LoadData(), DataError) << ids;
  }
}

}  // namespace
