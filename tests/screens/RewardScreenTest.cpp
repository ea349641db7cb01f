// The reward screen, its item tiles and the item detail, in the game as it boots, over the
// shipped design tables.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/ResManager.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/screens/ItemInfoPanel.h"
#include "game/screens/ItemSample.h"
#include "game/screens/RewardPanel.h"
#include "support/GameHarness.h"

using namespace game;

namespace {

// Boots a whole game for each test and gives it a blank player record. Tests pay into that record
// with GetReward, run a few frames, and then inspect the screen that opened, through Screen and
// Tiles or through scenario commands.
class RewardScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<testsupport::GameHarness>();
    game_->Frames(3);
    // Set after the boot frames, so the test starts from this blank record and not from one that
    // booting may have set.
    LocalData::playerData = std::make_unique<PlayerData>();
  }
  void TearDown() override {
    // The game goes first, so the record still exists while the game shuts down.
    game_.reset();
    LocalData::playerData.reset();
  }
  testsupport::GameHarness& game() { return *game_; }
  PlayerData& record() { return *LocalData::playerData; }
  // Looks the panel up afresh on each call and gives null when it isn't shown, so a test asserts
  // on the result before using it.
  RewardPanel* Screen() {
    auto& shown = UIManager::Instance->ShowUiList;
    auto it = shown.find(EnumUIType::RewardPanel);
    return it == shown.end() ? nullptr : dynamic_cast<RewardPanel*>(it->second);
  }
  // The tiles the list shows, in item order.
  std::vector<ItemSample*> Tiles() {
    // ItemAt gives null for an item the list has no tile for, such as one scrolled out of view.
    // The result can therefore be shorter than list->count(), and its indexes match the item
    // indexes only while the list stands at its start.
    std::vector<ItemSample*> out;
    engine::ScrollList* list = Screen() ? Screen()->rect : nullptr;
    for (int i = 0; list && i < list->count(); ++i)
      if (engine::Node* n = list->ItemAt(i); n && n->activeInHierarchy()) out.push_back(n->GetComponent<ItemSample>());
    return out;
  }
  // A missing node or text component comes back as "(none)", so the comparison fails with a
  // readable value and isn't mistaken for an empty label.
  static std::string TextOf(engine::Node* root, const char* name) {
    engine::Node* n = root ? root->FindDeep(name) : nullptr;
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }

 private:
  std::unique_ptr<testsupport::GameHarness> game_;
};

TEST_F(RewardScreen, ShowsTheTitleTheTextAndOneTilePerItem) {
  // Item 10010 is experience: it gets a tile like the others, but the summary line leaves it out,
  // so three items give three tiles and only two names in the text.
  record().GetReward({{10020, 100}, {10010, 50}, {21101, 3}});
  game().Frames(3);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(game().Run("expect-top RewardPanel\n"
                         "expect-text Title \"奖励\"\n"
                         "expect-text ContentText \"恭喜获得  金币X100  激励视频碎片X3 \"\n"
                         "expect-reward \"恭喜获得  金币X100  激励视频碎片X3 \"\n"));
  std::vector<ItemSample*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 3u);
  struct Tile {
    std::string name, num;
  };
  const Tile want[] = {{"金币", "100"}, {"经验", "50"}, {"激励视频碎片", "3"}};
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TextOf(tiles[i]->node(), "Name"), want[i].name);
    EXPECT_EQ(TextOf(tiles[i]->node(), "Num"), want[i].num);
    // The lines of a reward carry no chance, so the label for it has to be switched off.
    EXPECT_FALSE(tiles[i]->node()->FindDeep("Ratio")->activeSelf());
    ASSERT_NE(tiles[i]->icon, nullptr);
    EXPECT_NE(tiles[i]->icon->sprite(), nullptr) << "no icon";
  }
}

// The detail opens over the reward screen. The two CloseBtn taps hit different panels: the first
// closes the detail and uncovers the reward screen, the second closes that one too.
TEST_F(RewardScreen, TappingATileOpensItsDetailWithTheShortCountLine) {
  record().GetReward({{10030, 5}});
  game().Frames(3);
  ASSERT_EQ(Tiles().size(), 1u);
  game().Wait(0.2);
  ASSERT_TRUE(game().Tap("ItemSample"));
  game().Frames(3);
  EXPECT_TRUE(game().Run("expect-top ItemInfoPanel\n"
                         "expect-text name \"钻石\"\n"
                         "expect-text num \"数量:5\"\n"
                         "expect-text ContentText \"稀有的广告收益，金色图鉴离不开它。\"\n"
                         "wait 0.2\n"
                         "tap CloseBtn\n"
                         "frames 2\n"
                         "expect-top RewardPanel\n"
                         "wait 0.2\n"
                         "tap CloseBtn\n"
                         "frames 2\n"
                         "expect-closed RewardPanel\n"));
}

// The panel an item was opened from decides the wording of its count: from the backpack the line
// adds how many can be combined, from the illustrated book it gives the count alone.
TEST_F(RewardScreen, DetailOfAnInventoryItemShowsTheLongCountLine) {
  ItemData line;
  line.from = EnumUIType::BackPackPanel;
  line.itemId = 10020;
  line.num = 3;
  UIManager::Instance->OpenUI(EnumUIType::ItemInfoPanel, line);
  game().Frames(3);
  EXPECT_TRUE(game().Run("expect-text num \"数量: 3 ( 可合成: 0 )\"\nexpect-text name \"金币\"\n"));

  line.from = EnumUIType::IllustratedBookPanel;
  UIManager::Instance->OpenUI(EnumUIType::ItemInfoPanel, line);  // shown already: new data only
  EXPECT_TRUE(game().Run("expect-text num \"数量:3\"\n"));
}

TEST_F(RewardScreen, ManyItemsScrollAndANewRewardReplacesTheTiles) {
  ItemMap many;
  // The amounts vary from 1 to 7 with the id: 10020 % 7 is 3, so that item is paid 4 times.
  for (int id : {10020, 10030, 21101, 22101, 22201, 23101, 23201, 23301, 23401, 23501}) many.insert(id, id % 7 + 1);
  record().GetReward(many);
  game().Frames(3);
  engine::ScrollList* list = Screen()->rect;
  // count() covers all ten items, with or without a tile. Index 9 is in the fourth line of three,
  // so it has no tile until the list is scrolled.
  EXPECT_EQ(list->count(), 10);
  EXPECT_EQ(list->ItemAt(9), nullptr);  // two lines of three fit; the rest is below
  // 0 is the bottom end of the list. The tile for the last item has to exist as soon as the
  // position is set, without a frame in between.
  list->SetVerticalNormalizedPosition(0);
  ASSERT_NE(list->ItemAt(9), nullptr);
  EXPECT_EQ(TextOf(list->ItemAt(9), "Name"), "Banner600_300\n碎片");

  // The screen is still open and its list still stands at the bottom. The new reward has to reuse
  // both, so the list pointer taken above stays in use, and its only tile must be in view.
  record().GetReward({{10030, 1}});
  game().Frames(1);
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(Tiles().size(), 1u);
  EXPECT_EQ(TextOf(Tiles()[0]->node(), "Name"), "钻石");
}

TEST_F(RewardScreen, LongRewardTextStaysInItsBox) {
  ItemMap many;
  for (int id : {10020, 10030, 21101, 22101, 22201, 23101, 23201, 23301, 23401, 23501, 23601, 23701, 23801, 24101,
                 24102, 24201, 24301})
    many.insert(id, 10);
  record().GetReward(many);
  game().Frames(3);
  engine::Text* text = Screen()->content_txt;
  ASSERT_NE(text, nullptr);
  // The height of the text node, which stays the same when the box around it is cut down. The end
  // of the test relies on that: the box has to come back to exactly this height.
  float room = text->node()->Size().y;
  ASSERT_GT(text->preferredHeight(), room);  // too long even at the smallest font
  // Its box clips it, so it draws over neither the title nor the list, and it reads from its start;
  // the box ends after the last line that fits whole, so no line shows cut through.
  engine::Node* box = text->node()->parent();
  ASSERT_NE(box->GetComponent<engine::RectMask>(), nullptr);
  // One character measured at a practically endless width gives the height of a single line in the
  // current style.
  const float line = engine::TextEngine::Get().Measure("一", text->Style(), 1e9f).y;
  const float lines = box->Size().y / line;
  EXPECT_LE(box->Size().y, room);
  EXPECT_GE(lines, 3);
  // The box must hold a whole number of lines, within a hundredth of one. A box of 3.5 lines would
  // be 0.5 away from the nearest whole number and fail.
  EXPECT_NEAR(lines, std::round(lines), 0.01f);
  // Top alignment and no offset together keep the first line at the upper edge, so the clipping
  // takes lines off the end only.
  EXPECT_EQ(text->node()->rect().anchoredPosition.y, 0);
  EXPECT_EQ(text->alignment, engine::TextAlign::UpperCenter);

  // The same panel is filled again, so everything the long text changed has to be undone:
  // alignment, font size and the height of the box.
  record().GetReward({{10030, 1}});  // a short text again: full size, centred, in the whole box
  game().Frames(1);
  EXPECT_EQ(text->alignment, engine::TextAlign::MiddleCenter);
  EXPECT_EQ(text->fontSize, 42);
  EXPECT_EQ(box->Size().y, room);
}

// The grid fits a few tiles in a frame and card that shrink to them; more lines than the frame
// holds show part of the next line and a hint, and every tile can be scrolled into view.
TEST_F(RewardScreen, AFewTilesFitTheGridAndMoreShowTheNextLineAndAHint) {
  // Each case pays the first count ids of this list, so it must hold at least as many ids as the
  // largest case, 13.
  const int ids[] = {10020, 10010, 10030, 21101, 22101, 22201, 23101,
                     23201, 23301, 24101, 24201, 25003, 26001};
  struct Case {
    int count;
    bool scrolls;
  };
  // The counts sit at the edges of lines of three: 3 fills the first line, 4 starts the second, 6
  // fills it, 7 starts the third and is the first to scroll, and 13 leaves one tile alone in the
  // fifth.
  const Case cases[] = {{1, false}, {3, false}, {4, false}, {6, false}, {7, true}, {13, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ItemMap items;
    for (int i = 0; i < c.count; ++i) items.insert(ids[i], i + 1);
    // The screen isn't closed between cases, so each one also checks the change from the layout
    // before it. Case 13 follows a list scrolled to its end and still expects the first lines in
    // view.
    record().GetReward(items);
    game().Frames(3);
    RewardPanel* screen = Screen();
    ASSERT_NE(screen, nullptr);
    engine::ScrollList* list = screen->rect;
    // In these rectangles y grows downward: y is the upper edge and y + h the lower one. From top
    // to bottom the card holds the text, the well with the list, the hint if there is one, and the
    // button.
    const engine::Rect view = list->node()->WorldRect();
    const engine::Rect well = screen->listWell->node()->WorldRect();
    const engine::Rect card = screen->card->node()->WorldRect();
    const engine::Rect button = screen->closeBtn->node()->WorldRect();
    const engine::Rect content = screen->content_txt->node()->parent()->WorldRect();
    // Allows half a unit on each side, so that rounding in the layout doesn't fail the test.
    auto within = [](const engine::Rect& in, const engine::Rect& out) {
      return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
             in.y + in.h <= out.y + out.h + 0.5f;
    };
    EXPECT_TRUE(within(view, well));
    EXPECT_TRUE(within(well, card));
    EXPECT_TRUE(within(button, card));
    EXPECT_LE(content.y + content.h, well.y);
    EXPECT_LE(well.y + well.h, button.y);
    // The hint shows only when there is something to scroll to, and it then sits between the well
    // and the button.
    EXPECT_EQ(screen->scrollHint->node()->activeInHierarchy(), c.scrolls);
    if (c.scrolls) {
      const engine::Rect hint = screen->scrollHint->node()->WorldRect();
      EXPECT_LE(well.y + well.h, hint.y);
      EXPECT_LE(hint.y + hint.h, button.y);
      EXPECT_EQ(screen->scrollHint->text, "上下滑动查看全部 " + std::to_string(c.count) + " 件奖励");
      // The line after the two whole ones shows its top, cut by the frame.
      engine::Node* next = list->ItemAt(6);
      ASSERT_NE(next, nullptr);
      const engine::Rect r = next->WorldRect();
      // More than 20 units of the seventh tile are visible and its lower edge is outside the view.
      // With the view ending at 500, a tile from 470 to 620 passes: 490 is less than 500 and 620
      // is more.
      EXPECT_LT(r.y + 20, view.y + view.h);
      EXPECT_GT(r.y + r.h, view.y + view.h);
      list->SetVerticalNormalizedPosition(0);
      game().Frames(1);
      ASSERT_NE(list->ItemAt(c.count - 1), nullptr);
      EXPECT_TRUE(within(list->ItemAt(c.count - 1)->WorldRect(), view)) << "the last tile scrolls into view";
    } else {
      // Without scrolling, each item must already have its tile, and that tile must be wholly
      // visible.
      for (int i = 0; i < c.count; ++i) {
        ASSERT_NE(list->ItemAt(i), nullptr) << i;
        EXPECT_TRUE(within(list->ItemAt(i)->WorldRect(), view)) << i;
      }
    }
  }
}

// A name too wide for its tile breaks where its Latin part ends, not before its last character.
TEST_F(RewardScreen, LongNamesBreakWhereTheirLatinPartEnds) {
  record().GetReward({{23101, 1}, {23201, 1}, {25003, 1}, {21101, 1}, {10020, 1}});
  game().Frames(3);
  std::vector<ItemSample*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 5u);
  // A break is put in only where it's needed: the third name also mixes Latin and Chinese but fits
  // on one line, so it stays whole.
  const char* want[] = {"Banner600_90\n碎片", "Banner640_100\n碎片", "Banner金色精华", "激励视频碎片",
                        "金币"};
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(want[i]);
    engine::Text* name = tiles[i]->name_txt;
    EXPECT_EQ(name->text, want[i]);
    // Each of its lines fits the tile.
    engine::TextStyle line = name->Style();
    // With wrapping off, the width measured is that of the whole piece on one line.
    line.wrap = false;
    size_t from = 0;
    // Walks over the pieces between line breaks. In "Banner600_90\n碎片" the break is at 12, so the
    // first piece is characters 0 to 11 and the next search starts at 13. It finds no break, which
    // makes the rest the last piece and ends the loop.
    for (size_t cut = 0; cut != std::string::npos; from = cut + 1) {
      cut = name->text.find('\n', from);
      std::string part = name->text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
      EXPECT_LE(engine::TextEngine::Get().Measure(part, line, 1e9f).x, name->node()->Size().x) << part;
    }
  }
}

TEST_F(RewardScreen, LargeAmountsFitTheirBadge) {
  // 2147483647 is the largest signed 32-bit number and has ten digits. The second item checks that
  // widening one badge leaves its neighbour alone.
  record().GetReward({{10020, 2147483647}, {10030, 7}});
  game().Frames(3);
  std::vector<ItemSample*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 2u);
  for (ItemSample* tile : tiles) {
    SCOPED_TRACE(tile->num_txt->text);
    // Two limits hold together: the number fits its text node, and the badge around it is no wider
    // than the tile.
    EXPECT_LE(tile->num_txt->preferredWidth(), tile->num_txt->node()->Size().x);
    EXPECT_LE(tile->num_txt->node()->parent()->Size().x, tile->node()->Size().x);
  }
  EXPECT_GT(tiles[0]->num_txt->node()->parent()->Size().x, 120);  // the badge widened for ten digits
  EXPECT_EQ(tiles[1]->num_txt->node()->parent()->Size().x, 120);  // and stays as drawn for one
  EXPECT_EQ(tiles[1]->num_txt->fontSize, 32);

  // A pooled tile given a short amount again gets its badge back.
  record().GetReward({{10020, 5}});
  game().Frames(1);
  ASSERT_EQ(Tiles().size(), 1u);
  EXPECT_EQ(Tiles()[0]->num_txt->node()->parent()->Size().x, 120);
}

TEST_F(RewardScreen, ChanceLabelOnlyWhenTheLineHasOne) {
  EXPECT_EQ(RatioText(0.25f), "25%");
  EXPECT_EQ(RatioText(0.125f), "12.5%");
  EXPECT_EQ(RatioText(0), "0%");
  record().GetReward({{10030, 1}});
  game().Frames(3);
  // A reward line has no chance of its own, so the test borrows a tile from the screen and hands
  // it a line that has one. at() throws if there is no tile, which fails the test instead of
  // reading past the end.
  ItemSample* tile = Tiles().at(0);
  ItemData line;
  line.itemId = 10020;
  line.num = 2;
  line.isHasRatio = true;
  line.ratio = 0.25f;
  tile->UpdateSample(line);
  EXPECT_TRUE(tile->node()->FindDeep("Ratio")->activeSelf());
  EXPECT_EQ(TextOf(tile->node(), "Ratio"), "25%");
}

TEST_F(RewardScreen, ScenarioShortcutsPayIntoTheRecord) {
  // The arguments are pairs of item id and amount. Item 10010 goes to the experience, while 10020
  // goes to the backpack, which is keyed by the id as text.
  EXPECT_TRUE(game().Run("give 10020 7 10010 30\n"));
  EXPECT_EQ(*record().backpackDic.find("10020"), 7);
  EXPECT_EQ(record().ExpCur, 30);
  EXPECT_FALSE(UIManager::Instance->IsOpen(EnumUIType::RewardPanel));  // give is silent

  EXPECT_TRUE(game().Run("reward 10030 2\nframes 3\nexpect-reward \"恭喜获得  钻石X2 \"\n"));

  struct Case {
    const char* line;
    const char* message;
  };
  // The last case needs the reward screen opened just above to be still showing. It also proves
  // that expect-reward compares the whole text: the beginning alone is refused.
  const Case refused[] = {
      {"give 4242 1", "give: item 4242 is not in the item table"},
      {"give 10020", "give"},
      {"give 10020 x", "give: \"10020 x\" is not an item id and an amount"},
      {"give 10020 1 10020 2", "give: item 10020 is given twice"},
      {"expect-reward \"恭喜获得\"", "expect-reward: the reward screen shows \"恭喜获得  钻石X2 \", not \"恭喜获得\""},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.line);
    engine::ScenarioReport report = game().RunReport(c.line);
    EXPECT_FALSE(report.ok());
    // The expected message may be just a part of the report, which is why a bare "give" is enough
    // for the second case.
    EXPECT_NE(report.message.find(c.message), std::string::npos) << report.message;
  }
  // One refused line starts with a valid pair, 10020 1, and repeats the id after it. The count is
  // still 7, so a line is checked to its end before anything is paid.
  EXPECT_EQ(*record().backpackDic.find("10020"), 7);  // nothing of a refused line was paid

  LocalData::playerData.reset();
  engine::ScenarioReport none = game().RunReport("give 10020 1");
  EXPECT_NE(none.message.find("there is no player record yet"), std::string::npos) << none.message;
}

// Every item of the shipped item table has an icon at its Icon path.
TEST(ItemIcons, EveryItemOfTheItemTableHasOne) {
  testsupport::GameHarness game;
  game.Frames(2);
  const auto& items = GameDataManager::ins->道具Data->GetDic();
  // Without a minimum size, an empty table would pass the loop below without checking one icon.
  ASSERT_GE(items.size(), 3u);
  for (const auto& [id, row] : items) {
    SCOPED_TRACE(id);
    auto sprite = ResManager::instance->LoadSprite(row->Icon());
    ASSERT_NE(sprite, nullptr) << row->Icon();
    // Icons have to be exactly 160 by 160, so one of another size fails even if it loads.
    EXPECT_EQ(sprite->size, (engine::Vec2i{160, 160}));
  }
}

// The shipped level table starts a new player at level 1 and still has the level-0 row.
TEST(ShippedLevels, NewPlayerIsLevelOne) {
  testsupport::GameHarness game;
  game.Frames(2);
  PlayerData fresh;
  EXPECT_EQ(fresh.GetLevel(), 1);
  EXPECT_NE(GameDataManager::ins->经验等级Data->GetData(0), nullptr);
  const 经验等级* one = GameDataManager::ins->经验等级Data->GetData(1);
  ASSERT_NE(one, nullptr);
  // The threshold is inclusive: experience equal to the amount in the level 1 row already makes
  // level 2.
  fresh.ExpCur = one->到下级的经验值();
  EXPECT_EQ(fresh.GetLevel(), 2);
}

}  // namespace
