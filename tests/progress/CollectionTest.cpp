// The collection book, its cards and the card detail.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsEnums.h"
#include "game/core/ButtonEx.h"
#include "game/core/ToggleEx.h"
#include "game/data/Rows.h"
#include "game/screens/ItemSample.h"
#include "game/screens/progress/AdsInfoPanel.h"
#include "game/screens/progress/AdsSample.h"
#include "game/screens/progress/IllustratedBookPanel.h"
#include "game/screens/progress/ProgressLook.h"
#include "progress/ProgressFixture.h"

using namespace game;

namespace {

// Shipped cards: 6011 (common, 601, needs 12 of 21101 and 30 of 10020), 6012 (gold), 6013 (shining).
constexpr int kCommon = 6011, kGold = 6012, kShining = 6013;

class Collection : public progresstest::ProgressTest {
 protected:
  AdsInfoPanel* Detail() { return Shown<AdsInfoPanel>(EnumUIType::AdsInfoPanel); }
  IllustratedBookPanel* Book() { return Shown<IllustratedBookPanel>(EnumUIType::IllustratedBookPanel); }
  // Adds exactly what the card's table row asks for, so a synthesis afterwards uses the materials
  // up. It changes the record only; a screen that is already open does not have to show it until
  // it is redrawn.
  void GiveAll(int card) {
    for (auto& [item, need] : ReadItemList(tables().图鉴Data->GetData(card)->合成条件(), "合成条件"))
      record().AddItem(item, need);
  }
  // Gives null when the current tab does not list the card. On the owned tab that is the case for
  // every card not yet unlocked.
  AdsSample* CardInBook(int id) {
    for (AdsSample* c : Items<AdsSample>(Book()->rect))
      if (c->id_ == id) return c;
    return nullptr;
  }
  void ShowAllTab() {
    Book()->all_tog->SetIsOn(true);
    game().Frames(1);
  }
};

// Each needed item counts up to its need: 42 of one item cannot stand in for the 30 gold that
// are missing, so the bar is full exactly when the synthesise button shows.
TEST_F(Collection, EachItemCountsUpToItsNeedSoAFullBarMeansTheCardCanBeMade) {
  struct Case {
    int fragments, gold;
    const char* ratio;
    bool canMake;
  };
  // The ratio is min(fragments, 12) + min(gold, 30) over 42. With 7 and 300 that makes 7 + 30 =
  // 37, so surplus gold does not hide the five missing fragments. The 12 and 29 case is one short,
  // and 261 with 900 stays capped at 42.
  const Case cases[] = {
      {42, 0, "12/42", false}, {7, 0, "7/42", false},    {7, 300, "37/42", false},
      {12, 29, "41/42", false}, {12, 30, "42/42", true}, {261, 900, "42/42", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fragments << " fragments, " << c.gold << " gold");
    // AddItem adds to what is held, so the amounts of the previous case have to be cleared.
    record().backpackDic.clear();
    if (c.fragments) record().AddItem(21101, c.fragments);  // 12 needed
    if (c.gold) record().AddItem(10020, c.gold);            // 30 needed
    Open(EnumUIType::AdsInfoPanel, kCommon);
    AdsInfoPanel* d = Detail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->sliderRatioTxt->text, c.ratio);
    // Bar and button are tied to the same expectation: a full bar without the button, or the
    // button without a full bar, fails the case.
    EXPECT_EQ(d->sliderValue->fillAmount() >= 1.0f, c.canMake);
    EXPECT_EQ(Active(d->Reached_btn->node()), c.canMake);
    EXPECT_TRUE(Active(d->sliderNode));
    UIManager::Instance->CloseUI(EnumUIType::AdsInfoPanel);
    game().Frames(2);
  }
  Open(EnumUIType::AdsInfoPanel, kCommon);
  AdsInfoPanel* d = Detail();
  EXPECT_EQ(d->title_txt->text, "激励视频");
  ASSERT_EQ(d->needed().size(), 2u);
  EXPECT_EQ(d->needed()[0].itemId, 21101);
  EXPECT_EQ(d->needed()[0].num, 12);
  EXPECT_EQ(d->needed()[1].from, EnumUIType::IllustratedBookPanel);
  EXPECT_EQ(d->rewards().size(), 2u);
}

// Each requirement tile keeps its count (the need) and says beside it what the player holds; four
// or five requirements all stand inside the screen, at both sizes.
TEST_F(Collection, RequirementTilesSayWhatIsHeldAndAllStandOnTheScreen) {
  struct Case {
    int card;
    size_t tiles;
  };
  // One item is held and the rest are not, so the tiles can show both a positive amount and "已有
  // 0". The expected text is worked out from the record for each tile.
  record().AddItem(23101, 7);
  for (const Case& c : {Case{kCommon, 2}, Case{6041, 4}, Case{6042, 5}}) {
    SCOPED_TRACE(c.card);
    Open(EnumUIType::AdsInfoPanel, c.card);
    AdsInfoPanel* d = Detail();
    ASSERT_NE(d, nullptr);
    std::vector<ItemSample*> tiles = Items<ItemSample>(d->lock_rect);
    ASSERT_EQ(tiles.size(), c.tiles);
    const float screenW = float(game().engine().screenSize().x);
    for (size_t i = 0; i < tiles.size(); ++i) {
      // Tiles and needs are paired by index, so the panel has to lay the tiles out in the order of
      // needed().
      const ItemData& need = d->needed()[i];
      EXPECT_EQ(TextOf(tiles[i]->node(), "Num"), std::to_string(need.num)) << i;
      EXPECT_EQ(TextOf(tiles[i]->node(), "Held"), "已有 " + std::to_string(Held(need.itemId))) << i;
      // The world rectangle is compared with the screen width in the same units, so a tile may
      // touch either edge but not cross it.
      const engine::Rect r = tiles[i]->node()->WorldRect();
      EXPECT_GE(r.x, 0) << i;
      EXPECT_LE(r.x + r.w, screenW) << "tile " << i << " runs off the screen";
    }
    // The reward tiles say nothing of what is held.
    for (ItemSample* tile : Items<ItemSample>(d->reward_rect)) {
      // The label may be missing from a reward tile or just be hidden; either satisfies the rule.
      engine::Node* held = tile->node()->FindDeep("Held");
      EXPECT_FALSE(held && held->activeInHierarchy());
    }
    UIManager::Instance->CloseUI(EnumUIType::AdsInfoPanel);
    game().Frames(2);
  }
}

// An owned card has no bar: its rewards move up into the bar's place, below the needs, and a card
// still to make puts them back under its bar.
TEST_F(Collection, AnOwnedCardsRewardsTakeTheBarsPlace) {
  // Both helpers measure at the moment of the call, because reopening the panel can move its
  // parts. The y axis runs downwards: y is the top edge and y + h the bottom, so a smaller y is
  // higher up.
  auto rewardsTop = [this] { return Detail()->reward_rect->node()->WorldRect().y; };
  auto needsBottom = [this] {
    engine::Rect r = Detail()->lock_rect->node()->WorldRect();
    return r.y + r.h;
  };
  Open(EnumUIType::AdsInfoPanel, kCommon);
  ASSERT_NE(Detail(), nullptr);
  // Taken while the card is still to be made. These are the reference positions for the two later
  // openings.
  const engine::Rect bar = Detail()->sliderNode->WorldRect();
  const float underBar = rewardsTop();
  EXPECT_GT(underBar, bar.y + bar.h);
  UIManager::Instance->CloseUI(EnumUIType::AdsInfoPanel);
  game().Frames(2);

  // The entry's presence is what marks a card as owned; its value false does not make it locked.
  record().pokedexDic["6011"] = false;
  Open(EnumUIType::AdsInfoPanel, kCommon);
  EXPECT_FALSE(Active(Detail()->sliderNode));
  EXPECT_LT(rewardsTop(), underBar);
  EXPECT_GT(rewardsTop(), needsBottom());
  UIManager::Instance->CloseUI(EnumUIType::AdsInfoPanel);
  game().Frames(2);

  Open(EnumUIType::AdsInfoPanel, kGold);
  EXPECT_TRUE(Active(Detail()->sliderNode));
  // Equality, and not just a position below the bar, shows that the move for the owned card was
  // fully undone.
  EXPECT_FLOAT_EQ(rewardsTop(), underBar);
}

TEST_F(Collection, PartProgressIsTheShareOfTheSummedNeeds) {
  // Both items are below their needs, so nothing is capped: 6 + 15 = 21 of 42, half the bar.
  record().AddItem(21101, 6);
  record().AddItem(10020, 15);
  Open(EnumUIType::AdsInfoPanel, kCommon);
  EXPECT_EQ(Detail()->sliderRatioTxt->text, "21/42");
  EXPECT_FLOAT_EQ(Detail()->sliderValue->fillAmount(), 0.5f);
}

TEST_F(Collection, SynthesisFromTheBookUnlocksTheCardAndTheOwnedTabListsIt) {
  Open(EnumUIType::IllustratedBookPanel);
  ASSERT_NE(Book(), nullptr);
  // A new book opens on the owned tab. With no card unlocked it says so twice, in a toast and in a
  // tip that stays on the panel.
  EXPECT_TRUE(Book()->own_tog->isOn());
  EXPECT_TRUE(Book()->ads.empty());
  EXPECT_EQ(Toasts().back(), "图鉴空了 请努力多看广告");
  EXPECT_TRUE(Active(Book()->emptyTip->node()));

  // The materials arrive while the book is open. Switching the tab afterwards draws the cards, and
  // this one now glows as craftable.
  GiveAll(kCommon);
  ShowAllTab();
  AdsSample* card = CardInBook(kCommon);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->craftable());
  EXPECT_TRUE(Active(card->iconEffect));
  TapNode(card->node());
  ASSERT_EQ(Top(), EnumUIType::AdsInfoPanel);
  ASSERT_TRUE(Active(Detail()->Reached_btn->node()));

  // A single tap has to close the detail, use up the materials, record the card and announce it.
  // The expectations that follow check these one by one.
  TapNode(Detail()->Reached_btn->node());
  EXPECT_FALSE(UIManager::Instance->IsOpen(EnumUIType::AdsInfoPanel));
  EXPECT_TRUE(record().pokedexDic.contains("6011"));
  EXPECT_EQ(Held(21101), 0);
  EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), "激励视频图鉴合成成功"), Toasts().end());
  // The book redrew the card on TjChange: unlocked, no glow.
  card = CardInBook(kCommon);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->unlocked());
  EXPECT_FALSE(Active(card->iconEffect));
  EXPECT_EQ(card->bg->color, look::kWhite);

  // The owned tab, empty at the start, must now list this card and no other.
  Book()->own_tog->SetIsOn(true);
  game().Frames(1);
  EXPECT_EQ(Book()->ads, std::vector<int32_t>{kCommon});
}

TEST_F(Collection, AfterSynthesisTheDetailDropsTheButtonAndTheBar) {
  GiveAll(kGold);
  Open(EnumUIType::AdsInfoPanel, kGold);
  EXPECT_TRUE(Active(Detail()->Reached_btn->node()));
  // Calls the record directly, without the button, so the detail stays open. Opening it again for
  // the same card is what makes it read the new state.
  record().ReachedPokedex(*tables().图鉴Data->GetData(kGold));
  Open(EnumUIType::AdsInfoPanel, kGold);
  EXPECT_FALSE(Active(Detail()->Reached_btn->node()));
  EXPECT_FALSE(Active(Detail()->sliderNode));
  EXPECT_TRUE(Active(Detail()->adsWatch_btn->node()));
}

// The bottom buttons: side by side while both show, a lone one in the middle, and back apart
// when a later card shows both again.
TEST_F(Collection, ALoneBottomButtonSitsInTheMiddle) {
  // Measured from the anchor, so 0 is the middle, negative is left and positive is right.
  auto x = [](ButtonEx* b) { return b->node()->rect().anchoredPosition.x; };
  GiveAll(kGold);
  Open(EnumUIType::AdsInfoPanel, kGold);
  ASSERT_TRUE(Active(Detail()->Reached_btn->node()));
  ASSERT_TRUE(Active(Detail()->adsWatch_btn->node()));
  // The positions of the pair are remembered, and the last step requires exactly these again.
  const float left = x(Detail()->Reached_btn), right = x(Detail()->adsWatch_btn);
  EXPECT_LT(left, 0);
  EXPECT_GT(right, 0);

  GiveAll(kCommon);
  Open(EnumUIType::AdsInfoPanel, kCommon);  // synthesise only
  EXPECT_EQ(x(Detail()->Reached_btn), 0);
  // An owned card has nothing left to synthesise, which leaves the watch button alone in the
  // middle.
  record().ReachedPokedex(*tables().图鉴Data->GetData(kGold));
  Open(EnumUIType::AdsInfoPanel, kGold);  // watch only
  EXPECT_EQ(x(Detail()->adsWatch_btn), 0);

  // The third card is craftable and watchable like the first. It shows that centring a lone button
  // did not overwrite the positions used for two.
  GiveAll(kShining);
  Open(EnumUIType::AdsInfoPanel, kShining);
  EXPECT_EQ(x(Detail()->Reached_btn), left);
  EXPECT_EQ(x(Detail()->adsWatch_btn), right);
}

// A common card has no watch button at all. A shining one shows it even while locked, but a tap
// then only produces a toast.
TEST_F(Collection, TheWatchButtonDependsOnRarityAndIsRefusedUntilOwned) {
  Open(EnumUIType::AdsInfoPanel, kCommon);
  EXPECT_FALSE(Active(Detail()->adsWatch_btn->node()));
  Open(EnumUIType::AdsInfoPanel, kShining);
  ASSERT_TRUE(Active(Detail()->adsWatch_btn->node()));
  TapNode(Detail()->adsWatch_btn->node());
  EXPECT_EQ(Toasts().back(), "需要合成后才可进入");
  EXPECT_FALSE(game().LogContains("打开界面VideoPanel"));

  // The detail is not reopened between the two taps, so ownership has to be checked at the tap and
  // not when the panel is drawn.
  record().pokedexDic.insert_or_assign("6013", false);
  TapNode(Detail()->adsWatch_btn->node());
  EXPECT_TRUE(game().LogContains("打开界面VideoPanel"));
}

TEST(AdKindScreens, EachKindOpensItsScreen) {
  struct Case {
    int kind;
    EnumUIType ui;
    bool kindData;
  };
  // The numbers 600 and 622 lie just outside the handled range of 601 to 621 and must give no
  // screen. The other rows include the edges of the selection ranges, 609 and 616, then 617 and
  // 621.
  const Case cases[] = {
      {601, EnumUIType::VideoPanel, true},
      {606, EnumUIType::VideoPanel, true},
      {602, EnumUIType::InterstitialFullPanel, true},
      {607, EnumUIType::InterstitialFullPanel, true},
      {603, EnumUIType::InterstitialMiniPanel, true},
      {608, EnumUIType::InterstitialMiniPanel, true},
      {604, EnumUIType::BannerListPanel, false},
      {605, EnumUIType::NativeListPanel, false},
      {609, EnumUIType::BannerSelectPanel, false},
      {616, EnumUIType::BannerSelectPanel, false},
      {617, EnumUIType::NativeSelectPanel, false},
      {621, EnumUIType::NativeSelectPanel, false},
      {600, EnumUIType::none, false},
      {622, EnumUIType::none, false},
  };
  for (const Case& c : cases) {
    AdKindScreen s = ScreenOfAdKind(c.kind);
    EXPECT_EQ(s.ui, c.ui) << c.kind;
    if (c.kindData) {
      // The pointer form of any_cast gives null on any other type, so the screen must receive
      // precisely an AdsType and not a plain number.
      const AdsType* kind = std::any_cast<AdsType>(&s.data);
      ASSERT_NE(kind, nullptr) << c.kind;
      EXPECT_EQ(int(*kind), c.kind);
    } else if (c.ui == EnumUIType::BannerListPanel || c.ui == EnumUIType::NativeListPanel ||
               c.ui == EnumUIType::none) {
      // The two list screens and the unhandled kinds carry no data.
      EXPECT_FALSE(s.data.has_value()) << c.kind;
    } else {
      // Only the type of the data is tested here, as this plain test sets up no tables. The next
      // test looks at the row behind the pointer.
      EXPECT_NE(std::any_cast<const 广告类型*>(&s.data), nullptr) << c.kind;
    }
  }
}

TEST_F(Collection, SelectionScreensGetTheKindsRow) {
  AdKindScreen s = ScreenOfAdKind(618);
  // The data holds a pointer to a row, so the cast yields a pointer to that pointer. The first
  // check covers the type, the second whether the row was found.
  const 广告类型* const* row = std::any_cast<const 广告类型*>(&s.data);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(*row, nullptr);
  EXPECT_EQ((*row)->id(), 618);
}

// The contrast ratio of two colours as the web's accessibility guidelines define it (1 to 21).
double Contrast(engine::Color a, engine::Color b) {
  // Each channel is scaled to 0..1 and its gamma curve undone before the weighted sum, in which
  // green counts most. Alpha is ignored, so both colours are taken as opaque.
  auto luminance = [](engine::Color c) {
    auto channel = [](uint8_t v) {
      double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  // Dividing the lighter by the darker makes the order of the arguments irrelevant. White on black
  // gives (1 + 0.05) / (0 + 0.05) = 21.
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(Collection, CardsShowTheirRarityAndStateInColourAndEffect) {
  // Puts the three cards into three different states: one unlocked, one craftable and one locked.
  GiveAll(kGold);                                       // craftable
  record().pokedexDic.insert_or_assign("6011", false);  // unlocked; 6013 stays locked
  Open(EnumUIType::IllustratedBookPanel);
  ShowAllTab();
  struct Case {
    int id;
    const char* variant;
    bool unlocked, craftable, glow;
    engine::Color bg, icon, caption;
  };
  // The glow goes with craftable alone. The grey tint on background and icon marks the locked
  // card, while each caption keeps the colour of its rarity.
  const Case cases[] = {
      {kCommon, "普通", true, false, false, look::kWhite, look::kWhite, {0x33, 0x3A, 0x4D, 255}},
      {kGold, "金色", false, true, true, {0xFF, 0xFB, 0xEA, 255}, look::kWhite, {0x8F, 0x5F, 0x00, 255}},
      {kShining, "闪耀", false, false, false, look::kGrey, look::kGrey, {0x6A, 0x3F, 0xD8, 255}},
  };
  for (const Case& c : cases) {
    AdsSample* card = CardInBook(c.id);
    ASSERT_NE(card, nullptr) << c.id;
    EXPECT_EQ(card->sample, card->node()->FindDeep(c.variant)) << c.id;
    // The three variants all exist under the card, so the node's own flag is checked for each one:
    // exactly the matching variant may be switched on.
    for (const char* v : {"普通", "金色", "闪耀"})
      EXPECT_EQ(card->node()->FindDeep(v)->activeSelf(), std::string(v) == c.variant) << c.id << " " << v;
    EXPECT_EQ(card->unlocked(), c.unlocked) << c.id;
    EXPECT_EQ(card->craftable(), c.craftable) << c.id;
    EXPECT_EQ(Active(card->iconEffect), c.glow) << c.id;
    EXPECT_EQ(Active(card->bgEffect), c.glow) << c.id;
    EXPECT_EQ(card->bg->color, c.bg) << c.id;
    EXPECT_EQ(card->icon->color, c.icon) << c.id;
    EXPECT_EQ(card->nameTxt->color, c.caption) << c.id;
    EXPECT_EQ(card->nameTxt->text, tables().图鉴Data->GetData(c.id)->名字()) << c.id;
    // The captions sit on a plate the grey of a locked card does not reach, and read on it.
    engine::Node* plate = card->sample->FindDeep("CaptionPlate");
    ASSERT_NE(plate, nullptr) << c.id;
    const engine::Color under = plate->GetComponent<engine::Image>()->color;
    EXPECT_EQ(under, look::kWhite) << c.id;
    // 4.5 is the guidelines' minimum for normal text; the rarity tag below is held to 3.0, their
    // minimum for large text.
    EXPECT_GE(Contrast(card->nameTxt->color, under), 4.5) << c.id;
    auto* tag = card->sample->FindDeep("RarityTag")->GetComponent<engine::Text>();
    EXPECT_GE(Contrast(tag->color, under), 3.0) << c.id << " " << tag->text;
  }
}

TEST_F(Collection, TheBookKeepsItsTabAcrossReopeningAndListsCardsInTableOrder) {
  Open(EnumUIType::IllustratedBookPanel);
  ShowAllTab();
  // Compares whole lists, so a missing card or a different order fails.
  EXPECT_EQ(Book()->ads, tables().图鉴Data->GetList());
  UIManager::Instance->CloseUI(EnumUIType::IllustratedBookPanel);
  // Opens the book a second time without touching the toggles: the tab chosen before closing must
  // still be selected, and its label tinted to match.
  Open(EnumUIType::IllustratedBookPanel);
  EXPECT_TRUE(Book()->all_tog->isOn());
  EXPECT_EQ(Book()->text_all->color, look::kTabSelected);
  EXPECT_EQ(Book()->text_own->color, look::kTabIdleBook);
}

TEST_F(Collection, AnUnknownCardLeavesTheDetailAsItWas) {
  Open(EnumUIType::AdsInfoPanel, kCommon);
  // Opened over a valid card on purpose: the old title staying in place shows that the unknown id
  // is logged and dropped before anything is redrawn.
  Open(EnumUIType::AdsInfoPanel, 99999);
  EXPECT_EQ(Detail()->title_txt->text, "激励视频");
  EXPECT_TRUE(game().LogContains("AdsInfoPanel 找不到图鉴 99999"));
}

}  // namespace
