/*
 * Drives the login screen by tapping controls by name and checks the way from the agreement tick,
 * through the compliance kit, to the first game panel. Tests in the fixture start with no entry
 * record and a reset kit, then read the outcome from the open panels, the saved "agree" value, the
 * kit's state and the log. Where a result of the kit matters, it is fed straight into SignManager.
 * Later tests cover the message dialog, and the last one starts the game on a broken save in a
 * directory of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/startup/EntryRecord.h"
#include "game/core/HudManager.h"
#include "game/core/MessageData.h"
#include "game/startup/SignManager.h"
#include "game/core/UIManager.h"
#include "sdk/publisher/ComplianceKit.h"
#include "support/GameHarness.h"

using game::EnumUIType;
using game::UIManager;
using sdk::publisher::ComplianceKit;

namespace {

// The entry record and the kit outlive a harness, so both are cleared before the game starts and
// again after it ends. TearDown destroys the game first, so that it does not go on running on a
// record already taken away.
struct LoginFlow : ::testing::Test {
  std::unique_ptr<testsupport::GameHarness> game;
  void SetUp() override {
    game::EntryRecordHolder().reset();
    ComplianceKit::Get().Reset();
    game = std::make_unique<testsupport::GameHarness>();
    game->Frames(5);
  }
  void TearDown() override {
    game.reset();
    game::EntryRecordHolder().reset();
    ComplianceKit::Get().Reset();
  }
  EnumUIType Top() { return UIManager::Instance->ShowUi(); }
  void Tap(const char* name) {
    // A failed ASSERT leaves this helper, not the calling test, which carries on with its next
    // line.
    ASSERT_TRUE(game->Tap(name)) << name;
    game->Wait(0.2);  // past the buttons' double-tap guard
  }
  // A tap flips the box, so call this while it is unticked; on a ticked box it would clear the
  // tick and fail the check.
  void Tick() {
    Tap("AgreeTip");
    ASSERT_EQ(engine::Prefs::GetInt("agree", 0), 1);
  }
};

TEST_F(LoginFlow, FirstRunStartsUntickedAndJoinOnlyAsksForTheAgreement) {
  EXPECT_EQ(Top(), EnumUIType::LoginPanel);
  EXPECT_FALSE(engine::Prefs::HasKey("agree") && engine::Prefs::GetInt("agree") == 1);
  Tap("JoinButton");
  EXPECT_EQ(Top(), EnumUIType::MessagePanel);
  EXPECT_FALSE(ComplianceKit::Get().initialised()) << "nothing is initialised without the tick";
  EXPECT_FALSE(game::EntryRecordHolder()) << "no record is made without the tick";
}

// The words beside the box are part of it: a tap on them ticks and unticks; the link beside them
// opens the agreement and leaves the tick alone.
TEST_F(LoginFlow, TheWordsBesideTheBoxTickItAndTheLinkOpensTheAgreement) {
  Tap("AgreeText");
  EXPECT_EQ(engine::Prefs::GetInt("agree", 0), 1);
  Tap("AgreeText");
  EXPECT_EQ(engine::Prefs::GetInt("agree", 0), 0);
  Tap("ContentPanel");
  EXPECT_EQ(Top(), EnumUIType::AgreementPanel);
  EXPECT_EQ(engine::Prefs::GetInt("agree", 0), 0);
}

TEST_F(LoginFlow, TheTickSurvivesARestart) {
  Tick();
  game->Restart();
  game->Frames(5);
  // The box is not ticked again here; had the value been lost, this tap would bring up the message
  // dialog instead.
  Tap("JoinButton");
  EXPECT_TRUE(ComplianceKit::Get().windowOpen()) << "ticked after the restart, so join goes on";
}

TEST_F(LoginFlow, AnAdmittedPlayerGoesStraightInWithoutTheKitsWindow) {
  struct Case {
    int worktype;
    EnumUIType first;
  };
  for (Case c : {Case{0, EnumUIType::OccupationPanel}, Case{2003, EnumUIType::MainPanel}}) {
    SCOPED_TRACE(c.worktype);
    // Sets up a player already admitted: isSignID lets them past the kit's window, and worktype
    // picks the first panel, 0 for the occupation panel and 2003 for the main panel.
    game::EntryRecordHolder().reset(new game::EntryRecord());
    game::EntryRecordHolder()->isSignID = true;
    game::EntryRecordHolder()->worktype = c.worktype;
    // The first round leaves the login panel closed, so the second restarts the game to get it
    // back. The tick is saved, which is why it is tested before Tick is called.
    if (!UIManager::Instance->IsOpen(EnumUIType::LoginPanel)) {
      game->Restart();
      game->Frames(5);
    }
    if (engine::Prefs::GetInt("agree", 0) != 1) Tick();
    Tap("JoinButton");
    EXPECT_FALSE(ComplianceKit::Get().windowOpen());
    EXPECT_TRUE(ComplianceKit::Get().initialised()) << "the kit is still initialised on each tap";
    EXPECT_TRUE(game->LogContains("打开界面" + game::EnumUITypeName(c.first)));
    EXPECT_FALSE(UIManager::Instance->IsOpen(EnumUIType::LoginPanel));
  }
}

TEST_F(LoginFlow, ATimeLimitKeepsTheLoginPanelAndALaterAdmissionEntersTheGame) {
  Tick();
  Tap("JoinButton");
  ASSERT_NE(game::SignManager::ins, nullptr);
  // Calls the handler directly with the kit's code. 1050 shows the pop-up text for that code,
  // while the kit's own message goes to the log.
  game::SignManager::ins->OnComplianceResult(1050, "kit text");
  EXPECT_EQ(game::HudManager::History().back(), "时长限制");
  EXPECT_TRUE(game->LogContains("code: 1050 error Message: kit text"));
  EXPECT_EQ(Top(), EnumUIType::LoginPanel);
  game::SignManager::ins->OnComplianceResult(500, "");
  game->Frames(3);
  EXPECT_TRUE(game::EntryRecordHolder()->isSignID);
  EXPECT_TRUE(game->LogContains("打开界面OccupationPanel"));
  EXPECT_FALSE(UIManager::Instance->IsOpen(EnumUIType::LoginPanel));
}

TEST_F(LoginFlow, PopUpTextsByCode) {
  const std::pair<int, const char*> cases[] = {{1000, "用户登出"},
                                               {1001, "切换账号"},
                                               {1030, "用户当前无法进行游戏"},
                                               {1050, "时长限制"},
                                               {9002, "实名过程中点击了关闭实名窗"},
                                               {1100, "the kit's own text"}};
  for (auto [code, text] : cases)
    EXPECT_EQ(game::SignManager::PopupText(code, "the kit's own text"), text) << code;
  // Split at the commas this gives four pieces; spaces are trimmed and the two empty pieces
  // dropped, which leaves two.
  EXPECT_EQ(game::SignManager::HolidayList(" 2027-10-01, 2027-10-02 ,,"),
            (std::vector<std::string>{"2027-10-01", "2027-10-02"}));
}

TEST_F(LoginFlow, TheClientIdComesFromTheSettings) {
  ASSERT_NE(game::SignManager::ins, nullptr);
  EXPECT_EQ(game::SignManager::ins->ClientId.size(), 18u);
  Tick();
  Tap("JoinButton");
  EXPECT_EQ(ComplianceKit::Get().config().clientId, game::SignManager::ins->ClientId);
  EXPECT_FALSE(ComplianceKit::Get().config().usePlatformLogin);
  EXPECT_FALSE(ComplianceKit::Get().config().showSwitchAccount);
}

// The dialog's buttons run the caller's action, then close it; the data keeps the close steps.
TEST_F(LoginFlow, DialogButtonsRunTheActionThenCloseAndTheDataKeepsTheCloseSteps) {
  auto data = std::make_shared<game::MessageData>();
  data->Content = "再来一次?";
  data->ishasLeftButton = data->ishasRightButton = true;
  std::vector<std::string> order;
  // Notes whether the dialog is still open at the moment the action runs, which pins the order of
  // action and close.
  data->LeftAction = [&] {
    order.push_back(UIManager::Instance->IsOpen(EnumUIType::MessagePanel) ? "left while open"
                                                                          : "left after close");
  };
  UIManager::Instance->OpenUI(EnumUIType::MessagePanel, data);
  game->Frames(3);
  EXPECT_TRUE(game->Find("leftButton") && game->Find("rightButton"));
  EXPECT_EQ(game->Find("cancelButton"), nullptr);
  Tap("leftButton");
  EXPECT_EQ(order, std::vector<std::string>{"left while open"});
  EXPECT_FALSE(UIManager::Instance->IsOpen(EnumUIType::MessagePanel));

  // Opening the same data again adds another close step to the one it kept, so this tap closes
  // twice: the first step shuts the dialog, the second finds it closed.
  UIManager::Instance->OpenUI(EnumUIType::MessagePanel, data);
  game->Frames(2);
  Tap("leftButton");
  EXPECT_FALSE(UIManager::Instance->IsOpen(EnumUIType::MessagePanel));
  EXPECT_TRUE(game->LogContains("MessagePanel界面已经关闭")) << "the second close step only logs";
}

TEST_F(LoginFlow, ADialogWithOnlyContentShowsTheDefaultTitleAndNoButtons) {
  auto data = std::make_shared<game::MessageData>();
  data->Content = "只有内容";
  UIManager::Instance->OpenUI(EnumUIType::MessagePanel, data);
  game->Frames(3);
  EXPECT_TRUE(game->Run("expect-text Title \"提示\"\nexpect-text ContentText \"只有内容\""));
  for (const char* b : {"leftButton", "rightButton", "cancelButton"}) EXPECT_EQ(game->Find(b), nullptr) << b;
}

TEST_F(LoginFlow, AnActionThatReopensTheDialogIsClosedByTheStepThatFollows) {
  auto second = std::make_shared<game::MessageData>();
  second->Content = "第二个";
  auto first = std::make_shared<game::MessageData>();
  first->ishasRightButton = true;
  // The close step that follows goes by panel type, not by message, so it also shuts the dialog
  // just reopened with the second data. The capture by value keeps that data alive.
  first->RightAction = [second] { UIManager::Instance->OpenUI(EnumUIType::MessagePanel, second); };
  UIManager::Instance->OpenUI(EnumUIType::MessagePanel, first);
  game->Frames(3);
  Tap("rightButton");
  EXPECT_FALSE(UIManager::Instance->IsOpen(EnumUIType::MessagePanel));
}

}  // namespace

// An unreadable save is set aside at load; the first screen tells the player once, above the
// login panel, and a restart (which finds the set-aside file no more) does not tell again.
TEST(DamagedSave, IsToldOnceByTheMessageDialogAboveTheLoginPanel) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("adcollector-damaged-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "saves");
  // The text breaks off inside a string, so the file as a whole does not parse. The temporary
  // stream closes at the end of the statement, so the bytes are written out before the game loads
  // them.
  std::ofstream(dir / "saves" / "slot0.json")
      << "{\"format\":\"adcollector-save\",\"data\":{\"0\":\"{not json";
  {
    // The inner block ends the game before its data directory is removed.
    testsupport::HarnessOptions options;
    options.dataDir = dir;
    testsupport::GameHarness game(options);
    game.Frames(5);
    EXPECT_TRUE(game.Run("expect-top MessagePanel\nexpect-open LoginPanel"));
    engine::Node* content = game.Find("ContentText");
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->GetComponent<engine::Text>()->text.find("存档文件损坏"), std::string::npos);
    game.Restart();
    game.Frames(5);
    EXPECT_TRUE(game.Run("expect-top LoginPanel"));
  }
  std::filesystem::remove_all(dir);
}
