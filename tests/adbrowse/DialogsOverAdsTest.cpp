// Dialogs, the reward screen and detail pages opened over a screen with banners or natives up:
// while they are on top nothing of those ads lies over their buttons, and when they close the ads
// come back as the same shows, nothing counted closed or shown again.
#include <functional>
#include <memory>

#include "AdBrowseFixture.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Selectable.h"
#include "game/core/MessageData.h"
#include "game/core/PanelRegistry.h"

using namespace adbrowse_test;
using game::EnumUIType;

namespace {

bool Inside(const engine::Node* n, const engine::Node* root) {
  return n && (n == root || n->IsChildOf(root));
}

class DialogsOverAds : public AdBrowseFixture {
 protected:
  // The ad screen `screen` with its first page of ads up.
  std::vector<std::string> OpenAdScreen(EnumUIType screen) {
    ui->OpenUI(screen);
    Frames(3);
    std::vector<std::string> up;
    for (const std::string& id : screen == EnumUIType::BannerListPanel
                                     ? Shown<game::BannerListPanel>(screen)->ShowList
                                     : Shown<game::NativeListPanel>(screen)->ShowList)
      if (net->IsShowing(id)) up.push_back(id);
    return up;
  }
  engine::Node* Top() {
    auto it = ui->ShowUiList.find(ui->ShowUi());
    return it == ui->ShowUiList.end() || !it->second ? nullptr : it->second->node();
  }
  // What a finger on the centre of each button of `panel` presses, where that is not the button.
  // List items are left out: a list scrolls them into view first.
  std::vector<std::string> CoveredButtons(engine::Node* panel) {
    std::vector<engine::Selectable*> all;
    panel->GetComponentsInChildren<engine::Selectable>(all, false);
    std::vector<std::string> covered;
    for (engine::Selectable* s : all) {
      if (!s->IsActive() || !s->IsInteractable()) continue;
      bool inList = false;
      for (engine::Node* n = s->node(); n && n != panel; n = n->parent())
        inList = inList || n->GetComponent<engine::ScrollList>();
      if (inList) continue;
      engine::Node* hit = engine().ui().HitTest(engine::ScreenCentre(*s->node()));
      if (!Inside(hit, s->node()))
        covered.push_back(s->node()->name() + " under " + (hit ? hit->name() : "nothing"));
    }
    return covered;
  }
  // The impression of each ad on screen: the same value after a dialog means the same show.
  std::vector<std::string> Impressions(const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    for (const std::string& id : ids) {
      if (sdk::ads::BannerView* b = net->banner().ViewOf(id)) out.push_back(b->ad().info.id);
      if (sdk::ads::NativeRenderView* v = net->native().ViewOf(id))
        out.push_back(std::to_string(v->handle()));
    }
    return out;
  }
  bool AllVisible(const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
      if (engine::Node* v = net->ViewOf(id); !v || !v->activeInHierarchy()) return false;
    return !ids.empty();
  }
};

struct DialogCase {
  const char* name;
  EnumUIType ui;
  std::function<std::any()> data;
};

std::any ByRegistry(EnumUIType ui, const char* id) { return game::PanelRegistry::Find(ui)->openData(id); }

const DialogCase kDialogs[] = {
    {"message dialog with three buttons", EnumUIType::MessagePanel,
     [] {
       auto m = std::make_shared<game::MessageData>();
       m->Content = "要退出游戏吗？";
       m->ishasLeftButton = m->ishasRightButton = m->ishasCancelButton = true;
       return std::any(m);
     }},
    {"reward screen", EnumUIType::RewardPanel,
     [] {
       return ByRegistry(EnumUIType::RewardPanel,
                         "10020_100|10010_50|10030_5|21101_3|22101_2|22201_4|23101_1");
     }},
    {"item detail", EnumUIType::ItemInfoPanel, [] { return ByRegistry(EnumUIType::ItemInfoPanel, "10030"); }},
    {"achievement detail", EnumUIType::AchievementInfoPanel,
     [] { return ByRegistry(EnumUIType::AchievementInfoPanel, "1001"); }},
    {"card detail", EnumUIType::AdsInfoPanel, [] { return ByRegistry(EnumUIType::AdsInfoPanel, "6012"); }},
};

TEST_F(DialogsOverAds, EveryButtonOfADialogIsWhatAFingerOnItPresses) {
  for (EnumUIType screen : {EnumUIType::BannerListPanel, EnumUIType::NativeListPanel}) {
    for (const DialogCase& c : kDialogs) {
      SCOPED_TRACE(std::string(c.name) + " over " + game::EnumUITypeName(screen));
      Start();
      // A card the player can put together, so its synthesise button is there as well.
      record().AddItems({{21101, 40}, {25001, 25}, {10030, 30}});
      const std::vector<std::string> up = OpenAdScreen(screen);
      ASSERT_FALSE(up.empty());
      const std::vector<std::string> impressions = Impressions(up);
      const int watched = Count("5001"), closed = Count("5002"), adsClose = Count("AdsClose");

      ui->OpenUI(c.ui, c.data());
      Frames(3);
      ASSERT_EQ(ui->ShowUi(), c.ui);
      EXPECT_TRUE(CoveredButtons(Top()).empty()) << ::testing::PrintToString(CoveredButtons(Top()));
      for (const std::string& id : up) EXPECT_TRUE(net->IsShowing(id)) << id << " is still the same show";

      ui->CloseUI(c.ui);
      Frames(3);
      EXPECT_TRUE(AllVisible(up)) << "the screen's ads are back";
      EXPECT_EQ(Impressions(up), impressions);
      EXPECT_EQ(Count("5001"), watched) << "no new show counted";
      EXPECT_EQ(Count("5002"), closed) << "no close counted";
      EXPECT_EQ(Count("AdsClose"), adsClose);
      TearDown();
    }
  }
}

TEST_F(DialogsOverAds, AdsPlacedUnderADialogWaitForItAndAScreenAboveShowsItsOwn) {
  Start();
  auto* list = Open<game::BannerListPanel>(EnumUIType::BannerListPanel);
  ASSERT_NE(list, nullptr);
  auto message = std::make_shared<game::MessageData>();
  message->ishasRightButton = true;
  ui->OpenUI(EnumUIType::MessagePanel, message);
  Frames(3);
  list->Next();  // the screen below changes its page while the dialog is up
  Frames(3);
  ASSERT_FALSE(list->ShowList.empty());
  for (const std::string& id : list->ShowList) {
    EXPECT_TRUE(net->IsShowing(id)) << id;
    EXPECT_FALSE(net->ViewOf(id)->activeInHierarchy()) << id << " shows above the dialog";
  }
  ASSERT_TRUE(Tap("rightButton"));
  Frames(2);
  EXPECT_EQ(ui->ShowUi(), EnumUIType::BannerListPanel);
  EXPECT_TRUE(AllVisible(list->ShowList));
  TearDown();

  // A card's detail covers the book; the banner list it opens lies above both and shows its ads.
  Start();
  ui->OpenUI(EnumUIType::AdsInfoPanel, ByRegistry(EnumUIType::AdsInfoPanel, "6011"));
  Frames(3);
  list = Open<game::BannerListPanel>(EnumUIType::BannerListPanel);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(AllVisible(list->ShowList));
}

}  // namespace
