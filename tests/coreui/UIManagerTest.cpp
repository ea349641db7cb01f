/*
 * Drives a panel manager through opening, closing, pooling and failed loads, and checks what each
 * panel is told, what is logged and which nodes stay on show. Recording panels write their calls
 * into one shared list, which TakeCalls hands over and empties, so each check covers the calls
 * since the last take. A first opening only reserves the panel's slot; Frames must run before the
 * asset arrives and the panel shows. Most cases are one continuous story, so a step relies on the
 * state left by those before it.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"

using namespace coreui_test;
using game::EnumUIType;
using engine::LogLevel;

namespace {

// SetUp gives recording panels to five types. RankPanel and TaskPanel are not among them, so the
// failure cases can open them without an asset or register an ill-suited one.
struct UIManagerTest : ::testing::Test, PanelFixture {
  void SetUp() override {
    for (auto t : {EnumUIType::MainPanel, EnumUIType::MessagePanel, EnumUIType::HurdlePanel, EnumUIType::GamePanel,
                   EnumUIType::LoginPanel})
      AddRecordingPanel(t);
  }
  std::vector<std::string> TakeCalls() {
    // Plain auto makes a copy, so the result survives the clear of the shared list on the next
    // line.
    auto c = Calls();
    Calls().clear();
    return c;
  }
};

using V = std::vector<std::string>;

TEST_F(UIManagerTest, CallOrderSeenByAPanel) {
  ui->OpenUI(EnumUIType::MainPanel);
  EXPECT_TRUE(ui->IsOpen(EnumUIType::MainPanel)) << "reserved while loading";
  // A reserved slot already counts as open, yet it is not the shown panel until the instance
  // exists.
  EXPECT_EQ(ui->ShowUi(), EnumUIType::none);
  EXPECT_TRUE(TakeCalls().empty()) << "the asset arrives in a later frame";
  Frames();
  EXPECT_EQ(loads, V{"UiPanel/MainPanel"});
  // A new instance is initialised, then opened, then updated. Opening without data still updates,
  // with an empty value.
  EXPECT_EQ(TakeCalls(), (V{"MainPanel.InitPanel", "MainPanel.OpenPanel", "MainPanel.UpdatePanel(empty)"}));
  EXPECT_EQ(ui->ShowUi(), EnumUIType::MainPanel);
  EXPECT_TRUE(Logged(LogLevel::Debug, "打开界面MainPanel"));

  // The panel is already shown, so only its data is refreshed: no second OpenPanel and no load.
  ui->OpenUI(EnumUIType::MainPanel, 7);
  EXPECT_EQ(TakeCalls(), V{"MainPanel.UpdatePanel(7)"});

  ui->CloseUI(EnumUIType::MainPanel);
  EXPECT_EQ(TakeCalls(), V{"MainPanel.ClosePanel"});
  EXPECT_TRUE(Logged(LogLevel::Debug, "去关闭MainPanel界面"));
  EXPECT_FALSE(ui->IsOpen(EnumUIType::MainPanel));
  ASSERT_EQ(ui->PooluiList.count(EnumUIType::MainPanel), 1u);
  // Kept to show below that the very same node leaves the pool again, not a second instance.
  engine::Node* n = ui->PooluiList[EnumUIType::MainPanel]->node();
  EXPECT_EQ(n->parent(), pool);
  EXPECT_FALSE(n->activeSelf());

  // No Frames call follows, because a pooled panel is shown within the OpenUI call itself. It is
  // not initialised again.
  ui->OpenUI(EnumUIType::MainPanel, 3);
  EXPECT_EQ(TakeCalls(), (V{"MainPanel.OpenPanel", "MainPanel.UpdatePanel(3)"})) << "from the pool, no reload";
  EXPECT_EQ(loads.size(), 1u);
  EXPECT_EQ(n->parent(), show);
  EXPECT_TRUE(n->activeSelf());

  ui->CloseUI(EnumUIType::MainPanel);
  // Drops the ClosePanel entry, so that Recycle is the only call left to compare.
  TakeCalls();
  ui->ClearPoolUiAll();
  EXPECT_EQ(TakeCalls(), V{"MainPanel.Recycle"});
  EXPECT_TRUE(ui->PooluiList.empty());
  // With the pool empty the panel takes the loading path again, which needs a frame and starts
  // with InitPanel.
  ui->OpenUI(EnumUIType::MainPanel);
  Frames();
  EXPECT_EQ(loads.size(), 2u) << "loaded afresh after the pool was cleared";
  EXPECT_EQ(TakeCalls().front(), "MainPanel.InitPanel");
}

TEST_F(UIManagerTest, ShownPanelIsPlacedToFillAndOpeningAgainDoesNotBringItToTheFront) {
  ui->OpenUI(EnumUIType::MainPanel);
  Frames();
  ui->OpenUI(EnumUIType::MessagePanel);
  Frames();
  engine::Node* main = Panel(EnumUIType::MainPanel)->node();
  engine::Node* msg = Panel(EnumUIType::MessagePanel)->node();
  // Child 0 is the main panel and child 1 the message panel; the later child counts as the top
  // one.
  EXPECT_EQ(show->child(1), msg);
  EXPECT_EQ(main->rect().sizeDelta, (engine::Vec2{0, 0}));
  EXPECT_EQ(main->rect().localScale, (engine::Vec2{1, 1}));
  // The data reaches the main panel, but its place among the children stays the same, so the
  // message panel remains on top.
  ui->OpenUI(EnumUIType::MainPanel, 1);
  EXPECT_EQ(ui->ShowUi(), EnumUIType::MessagePanel);
  EXPECT_EQ(show->child(1), msg);
  EXPECT_EQ(ui->ShownPanelsTopFirst(), (std::vector<engine::Node*>{msg, main}));
}

TEST_F(UIManagerTest, TwoOpensOfAnUnloadedPanelInOneFrameMakeOneInstanceWithTheFirstData) {
  // Both calls fall before any frame. The first reserves the slot; the second meets the
  // reservation, is logged as a warning, and its data 2 is dropped, not queued.
  ui->OpenUI(EnumUIType::GamePanel, 1);
  ui->OpenUI(EnumUIType::GamePanel, 2);
  EXPECT_TRUE(Logged(LogLevel::Warning, " ui GamePanel 正在生产 , 需等候"));
  Frames();
  EXPECT_EQ(loads.size(), 1u);
  EXPECT_EQ(TakeCalls(), (V{"GamePanel.InitPanel", "GamePanel.OpenPanel", "GamePanel.UpdatePanel(1)"}));
  EXPECT_EQ(show->childCount(), 1u);
}

TEST_F(UIManagerTest, FailuresAreLoggedAndNeverRaised) {
  ui->OpenUI(EnumUIType::RankPanel);  // no asset
  Frames();
  EXPECT_TRUE(Logged(LogLevel::Error, "RankPanel UI 资源空了 "));
  EXPECT_TRUE(ui->IsOpen(EnumUIType::RankPanel)) << "the slot stays reserved";
  // Because the slot is still reserved, another opening is taken for one that is still loading. It
  // does not start a new attempt.
  ui->OpenUI(EnumUIType::RankPanel);
  EXPECT_TRUE(Logged(LogLevel::Warning, " ui RankPanel 正在生产 , 需等候"));
  // Closing finds the reservation but no instance behind it, which is an error and not the
  // harmless "already closed" case.
  ui->CloseUI(EnumUIType::RankPanel);
  EXPECT_TRUE(Logged(LogLevel::Error, "RankPanel界面 对象无"));

  assets["UiPanel/TaskPanel"] = [] { return engine::Node::Create("TaskPanel"); };  // no panel component
  // Here the asset does load, so the failure comes one step later, at the search for the panel
  // component, and leaves no child under the show node.
  ui->OpenUI(EnumUIType::TaskPanel);
  Frames();
  EXPECT_TRUE(Logged(LogLevel::Error, "TaskPanel 找不到 UiPanel "));
  EXPECT_EQ(show->childCount(), 0u);
  EXPECT_TRUE(ui->IsOpen(EnumUIType::TaskPanel));

  // This type was never opened, so closing it is only a debug line.
  ui->CloseUI(EnumUIType::SportPanel);
  EXPECT_TRUE(Logged(LogLevel::Debug, "SportPanel界面已经关闭"));
  EXPECT_EQ(ui->ShowPanel(), nullptr);
  EXPECT_EQ(ui->ShowUi(), EnumUIType::none);
}

// A panel whose table names controls its prefab lacks: one found, one missing, one of another kind.
class IllFittingPanel : public game::UiPanel {
 public:
  engine::Text* title = nullptr;
  engine::Text* missing = nullptr;
  // Asks for a Button on the "Title" node, which holds a Text: the node exists, but the control is
  // of the wrong kind.
  engine::Button* notAButton = nullptr;
  // A row of node type needs only the child itself, without a component.
  engine::Node* group = nullptr;
  // The instance is destroyed when it does not fit, so what it saw is kept in the call record.
  ~IllFittingPanel() override {
    // group is set whenever the child exists, even if other rows of the table fail, so this entry
    // tells the two prefabs below apart.
    Calls().push_back(group ? "IllFitting.group found" : "IllFitting.group not found");
  }
  std::vector<game::ControlRow> Controls() override {
    return {game::Control("Title", title), game::Control("Missing", missing),
            game::Control("Title", notAButton), game::Control("Group", group)};
  }
  void InitPanel() override {
    // With a miss in the table control does not return from this call, so neither the entry below
    // nor OpenPanel gets recorded.
    UiPanel::InitPanel();
    Calls().push_back("IllFitting.InitPanel done");  // never reached with a control missing
  }
  void OpenPanel() override { Calls().push_back("IllFitting.OpenPanel"); }
};

TEST_F(UIManagerTest, APanelMissingAControlIsOneErrorLineAndIsNotShown) {
  // Only "Title" with a Text exists. Of the four rows one fits and three miss: "Missing", "Title"
  // as a Button, and "Group".
  assets["UiPanel/RankPanel"] = [] {
    auto n = engine::Node::Create("RankPanel");
    n->AddChild("Title")->AddComponent<engine::Text>();
    n->AddComponent<IllFittingPanel>();
    return n;
  };
  engine::Log::ClearMemory();
  ui->OpenUI(EnumUIType::RankPanel);
  Frames();
  std::vector<std::string> errors;
  for (const auto& l : engine::Log::Lines())
    if (l.level == LogLevel::Error) errors.push_back(l.text);
  ASSERT_EQ(errors.size(), 1u) << "one line for every miss of the table";
  // The misses stand in the order of the rows in Controls, and a wrong kind names the type that
  // was wanted.
  EXPECT_NE(errors[0].find(" 找不到控件 Missing, Title (不是 Button), Group"), std::string::npos)
      << errors[0];
  EXPECT_EQ(show->childCount(), 0u) << "the ill-fitting instance is not shown";
  EXPECT_EQ(TakeCalls(), V{"IllFitting.group not found"})
      << "the panel stops before using a field, and is destroyed";
  EXPECT_EQ(ui->ShowPanel(), nullptr);
  EXPECT_TRUE(ui->IsOpen(EnumUIType::RankPanel))
      << "the slot stays reserved, as for a panel that does not load";
  ui->OpenUI(EnumUIType::MainPanel);
  Frames();
  EXPECT_EQ(ui->ShowUi(), EnumUIType::MainPanel) << "the game goes on";
}

// A node row finds a group that carries no component; only the real miss is named.
TEST_F(UIManagerTest, ANodeRowFindsABareGroup) {
  // Adds "Missing" and a bare "Group" to the prefab, which leaves "Title" as a Button as the only
  // row that cannot be met.
  assets["UiPanel/RankPanel"] = [] {
    auto n = engine::Node::Create("RankPanel");
    n->AddChild("Title")->AddComponent<engine::Text>();
    n->AddChild("Missing")->AddComponent<engine::Text>();
    n->AddChild("Group");
    n->AddComponent<IllFittingPanel>();
    return n;
  };
  engine::Log::ClearMemory();
  ui->OpenUI(EnumUIType::RankPanel);
  Frames();
  EXPECT_EQ(TakeCalls(), V{"IllFitting.group found"});
  int misses = 0;
  for (const auto& l : engine::Log::Lines())
    if (l.level == LogLevel::Error)
      misses += l.text.find(" 找不到控件 Title (不是 Button)") != std::string::npos;
  EXPECT_EQ(misses, 1);
}

TEST_F(UIManagerTest, ClosingTwiceOnlyLogsTheSecondTime) {
  ui->OpenUI(EnumUIType::MessagePanel);
  Frames();
  ui->CloseUI(EnumUIType::MessagePanel);
  // Discards the calls of the first close, so an empty record afterwards means the second close
  // reached no panel.
  TakeCalls();
  ui->CloseUI(EnumUIType::MessagePanel);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(CountLogged("MessagePanel界面已经关闭"), 1);
}

TEST_F(UIManagerTest, CloseOfAPanelStillLoadingIsRefusedAndTheLoadStillShowsIt) {
  ui->OpenUI(EnumUIType::LoginPanel);
  // Nothing exists to close yet. The call is refused without cancelling the load, so the panel
  // still appears in the next frame.
  ui->CloseUI(EnumUIType::LoginPanel);
  EXPECT_TRUE(Logged(LogLevel::Error, "LoginPanel界面 对象无"));
  Frames();
  EXPECT_EQ(ui->ShowUi(), EnumUIType::LoginPanel);
}

TEST_F(UIManagerTest, BothShownAndPooledIsReportedAsDataError) {
  ui->OpenUI(EnumUIType::MainPanel);
  Frames();
  // Puts one panel in both maps by hand, a state in which CloseUI must log an error and leave the
  // panel uncalled.
  ui->PooluiList[EnumUIType::MainPanel] = ui->ShowUiList[EnumUIType::MainPanel];
  TakeCalls();
  ui->CloseUI(EnumUIType::MainPanel);
  EXPECT_TRUE(Logged(LogLevel::Error, "MainPanel<pooluiList> 数据异常"));
  EXPECT_TRUE(TakeCalls().empty());
  // Takes the hand-made entry out, so the panel is no longer in both maps when the fixture ends.
  ui->PooluiList.clear();
}

TEST_F(UIManagerTest, CloseOthersKeepsWhatAClosingPanelOpens) {
  for (auto t : {EnumUIType::MainPanel, EnumUIType::HurdlePanel, EnumUIType::GamePanel}) {
    ui->OpenUI(t);
    Frames();
  }
  // Runs while OpenUICloseOthers is closing GamePanel, so a new opening arrives in the middle of
  // that pass. The pass must close only what was shown before it.
  Panel(EnumUIType::GamePanel)->onClose = [this] { ui->OpenUI(EnumUIType::MessagePanel); };
  ui->OpenUICloseOthers(EnumUIType::MainPanel);
  Frames();
  EXPECT_EQ(ui->UiShowList, (std::vector<EnumUIType>{EnumUIType::MainPanel, EnumUIType::MessagePanel}));
  EXPECT_FALSE(ui->IsOpen(EnumUIType::HurdlePanel));
  EXPECT_FALSE(ui->IsOpen(EnumUIType::GamePanel));
}

TEST_F(UIManagerTest, CloseOthersWithAPanelStillToLoadClosesTheOthersAtOnce) {
  ui->OpenUI(EnumUIType::LoginPanel);
  Frames();
  ui->OpenUICloseOthers(EnumUIType::MainPanel);
  // The others go before the wanted panel has loaded, so for a moment nothing is listed as shown.
  EXPECT_TRUE(ui->UiShowList.empty());
  Frames();
  EXPECT_EQ(ui->UiShowList, std::vector<EnumUIType>{EnumUIType::MainPanel});
}

TEST_F(UIManagerTest, UiChangeTellsWhetherTheMainHubIsOnTop) {
  std::vector<bool> seen;
  game::EventCenter::Reset();
  // Its address serves as the listener's owner.
  int owner = 0;
  game::EventCenter::AddListener(game::EventType::UiChange,
                                 game::CallBack<bool>(&owner, [&seen](const bool& top) { seen.push_back(top); }));
  ui->OpenUI(EnumUIType::MainPanel);
  Frames();
  EXPECT_EQ(seen, std::vector<bool>{true});
  ui->OpenUI(EnumUIType::MessagePanel);
  Frames();
  ui->CloseUI(EnumUIType::MessagePanel);
  // Main panel shown gives true, the message panel above it false, and closing that one true
  // again.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  ui->OpenUI(EnumUIType::MainPanel, 1);
  EXPECT_EQ(seen.size(), 3u) << "opening a shown panel broadcasts nothing";
  ui->CloseUI(EnumUIType::MainPanel);
  EXPECT_EQ(seen.back(), false) << "nothing shown";
  // The listener refers to the local vector, so it has to be removed before the vector goes out of
  // scope.
  game::EventCenter::Reset();
}

// Closing plays the back sound and stops the panel's own music tracks in their order; a list
// that starts with "null" names none. Every showing fades the black overlay out over a second.
TEST_F(UIManagerTest, ClosingSoundsAndStopsThePanelsTracksShowingFadesTheOverlay) {
  engine::Node* audioNode = engine.scene().AddChild("AudioManager");
  audioNode->AddChild("Audio");
  auto* audio = audioNode->AddComponent<game::AudioManager>();
  Frames();  // started: its maps are fresh
  for (const char* track : {"Music/a", "Music/b"})
    audio->musics[track] = audio->SoundNode()->AddChild(track)->AddComponent<engine::AudioSource>();
  auto* black = game::BlackPanelManager::ins;
  ASSERT_NE(black, nullptr);

  ui->OpenUI(EnumUIType::MainPanel);
  Frames();
  EXPECT_EQ(black->runningFades(), 1u) << "shown: a one-second fade to transparent";
  // The fade is still running after these 30 frames and over after the next 31, so its end lies in
  // the second batch.
  Frames(30);
  EXPECT_EQ(black->runningFades(), 1u);
  Frames(31);
  EXPECT_EQ(black->runningFades(), 0u);

  ui->OpenUI(EnumUIType::MessagePanel);
  Frames();
  // The names are in the reverse of the order in which the tracks were registered, so the log
  // shows that the panel's own order decides.
  Panel(EnumUIType::MainPanel)->BgAudioClip = {"Music/b", "Music/a"};
  // A leading "null" switches off the whole list: "Music/a" behind it gets no stop line.
  Panel(EnumUIType::MessagePanel)->BgAudioClip = {"null", "Music/a"};
  engine::Log::ClearMemory();
  ui->CloseUI(EnumUIType::MainPanel);
  ui->CloseUI(EnumUIType::MessagePanel);
  std::vector<std::string> lines;
  for (auto& l : engine::Log::Lines()) lines.push_back(l.text);
  // The whole log is compared, which fixes the order within a close: the closing line, the track
  // stops, then the UiChange broadcast. That last line appears because nobody listens to the event
  // here.
  const V want{"去关闭MainPanel界面", "Stop_music name Music/b isPlaying False", "Stop_music name Music/a isPlaying False",
               "<color=#FF99CC> 没有 UiChange 事件码</color>", "去关闭MessagePanel界面",
               "<color=#FF99CC> 没有 UiChange 事件码</color>"};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(audio->effects.count("Audio/Effect/音效_点击返回UI"), 1u) << "the back sound was asked for";
  EXPECT_EQ(audio->effects.count("Audio/Effect/音效_默认按钮点击"), 0u);
}

TEST_F(UIManagerTest, PanelNamesRoundTrip) {
  for (auto t : game::AllPanelTypes()) EXPECT_EQ(game::EnumUITypeFromName(game::EnumUITypeName(t)), t);
  EXPECT_EQ(game::AllPanelTypes().size(), 30u);
  EXPECT_EQ(game::EnumUITypeFromName("none"), EnumUIType::none);
  // "none" is a name that is recognised, while an unknown name gives a result that tests as false.
  EXPECT_FALSE(game::EnumUITypeFromName("Nope"));
}

}  // namespace
