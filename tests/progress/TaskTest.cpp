// The daily tasks: the table and its check, the day's set, counting, claiming, the reset at
// local midnight, saving, and the task screen.
#include <algorithm>
#include <set>

#include "engine/Clock.h"
#include "engine/ui/Image.h"
#include "game/core/ButtonEx.h"
#include "game/player/TaskManager.h"
#include "game/screens/progress/ProgressLook.h"
#include "game/screens/progress/TaskPanel.h"
#include "game/screens/progress/TaskSample.h"
#include "progress/ProgressFixture.h"
#include "sdk/publisher/ComplianceKit.h"
#include "sdk/saveslot/SaveSlotStore.h"

using namespace game;

namespace {

LocalDateTime At(int y, int mo, int d, int h, int mi, int s) {
  LocalDateTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  return t;
}

// The clock handed to the manager reads now_ through the captured this on every call, so a test
// moves time by assigning now_ alone. Nothing advances now_ by itself: game time spent in Wait or
// Frames leaves the calendar where the test put it.
class Tasks : public progresstest::ProgressTest {
 protected:
  // The calendar the game boots with (a restart too) is the one the fixture's clock starts at, so
  // nothing read before SetClock depends on the day the tests run.
  testsupport::HarnessOptions Options() override {
    testsupport::HarnessOptions o;
    o.now.emplace();
    engine::WallClock::ParseLocal("2026-12-30 23:59:50", *o.now);
    return o;
  }
  void SetUp() override {
    ProgressTest::SetUp();
    now_ = At(2026, 12, 30, 23, 59, 50);
    manager().SetClock([this] { return now_; });
  }
  // Looks ins up on each call instead of keeping a reference, so the tests reach whichever manager
  // is current after a Restart.
  TaskManager& manager() { return *TaskManager::ins; }
  // Gives nullptr for an id that is not in the day's set. The pointer goes into the list behind
  // Today(), so look the task up again after an event, a date change or a restart instead of
  // holding on to it.
  const DailyTask* Task(int id) {
    for (const DailyTask& t : manager().Today().tasks)
      if (t.id == id) return &t;
    return nullptr;
  }
  // Sends one growth event of 1 per ad; the last argument is false for a growth and true for
  // setting a total. Watch(40) is therefore forty steps, not one step of 40.
  void Watch(int ads) {
    for (int i = 0; i < ads; ++i)
      EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计看广告总数量, 1, false);
  }
  LocalDateTime now_;
};

// Task 1 看20个广告 (5001, mandatory) and task 2 关闭10个横幅 (mandatory) are in every day's set.
constexpr int kWatch = 1, kBanners = 2;

TEST_F(Tasks, ADaysSetHoldsTheMandatoryTasksAndDrawsTheRestWithoutRepeats) {
  const TaskDay& day = manager().Today();
  EXPECT_EQ(day.day, "2026-12-30");
  ASSERT_EQ(day.tasks.size(), size_t(TaskManager::kDailyCount));
  EXPECT_EQ(day.tasks[0].id, kWatch);
  EXPECT_EQ(day.tasks[1].id, kBanners);
  std::set<int32_t> ids;
  for (const DailyTask& t : day.tasks) ids.insert(t.id);
  EXPECT_EQ(ids.size(), day.tasks.size());
  // The same day and player draw the same set; over a month of days other sets come up.
  EXPECT_EQ(TaskManager::DrawDay(manager().sheet(), "2026-12-30", record().id, 5),
            TaskManager::DrawDay(manager().sheet(), "2026-12-30", record().id, 5));
  // Some of the 28 days may share a set; more than three different ones is enough to show that the
  // date steers the draw.
  std::set<std::vector<int32_t>> sets;
  for (int d = 1; d <= 28; ++d)
    sets.insert(TaskManager::DrawDay(
        manager().sheet(), "2027-02-" + std::string(d < 10 ? "0" : "") + std::to_string(d), record().id, 5));
  EXPECT_GT(sets.size(), 3u);
}

TEST_F(Tasks, EventsCountTowardsTheirTasksOnly) {
  Watch(3);
  EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计看广告总数量, 50,
                         true);  // a set, not a growth
  EventCenter::Broadcast(EventType::AdsClose, std::string("banner-1"));
  // Still 3: the event that sets a total of 50 neither replaces nor adds to the count.
  EXPECT_EQ(Task(kWatch)->progress, 3);
  EXPECT_EQ(Task(kBanners)->progress, 1);
  Watch(40);
  EXPECT_EQ(Task(kWatch)->progress, 20);  // kept at the target
}

TEST_F(Tasks, ClaimingPaysOnceAndRaisesTheTaskCounterAndItsAchievement) {
  EXPECT_EQ(manager().Claim(kWatch), TaskManager::ClaimResult::NotComplete);
  Watch(20);
  EXPECT_EQ(manager().Claim(kWatch), TaskManager::ClaimResult::Claimed);
  EXPECT_EQ(Held(10020), 60);
  EXPECT_EQ(record().GetActionNum(ActionEnum::累计完成任务数量), 1);
  EXPECT_TRUE(record().achivementDic.contains("1033"));
  EXPECT_EQ(manager().Claim(kWatch), TaskManager::ClaimResult::AlreadyClaimed);
  EXPECT_EQ(Held(10020), 60);
  EXPECT_EQ(record().GetActionNum(ActionEnum::累计完成任务数量), 1);
  EXPECT_EQ(manager().Claim(99), TaskManager::ClaimResult::Unknown);
}

TEST_F(Tasks, LocalMidnightBringsAFreshSet) {
  Watch(5);
  uint64_t before = manager().revision();
  game().Wait(1.2);  // 23:59:50 still: nothing changes
  EXPECT_EQ(manager().Today().day, "2026-12-30");
  EXPECT_EQ(Task(kWatch)->progress, 5);
  now_ = At(2026, 12, 31, 0, 0, 1);
  game().Wait(1.2);
  // Checked before Today() is called again, so it is the game running during the wait that brought
  // in the new set, not a call to Today().
  EXPECT_GT(manager().revision(), before);
  EXPECT_EQ(manager().Today().day, "2026-12-31");
  EXPECT_EQ(Task(kWatch)->progress, 0);
  EXPECT_FALSE(Task(kWatch)->claimed);
  // Across a year's end and a leap day the key follows the calendar.
  EXPECT_EQ(TaskManager::DayKey(At(2028, 2, 29, 12, 0, 0)), "2028-02-29");
  EXPECT_EQ(TaskManager::SecondsToMidnight(At(2026, 12, 31, 23, 59, 59)), 1);
  // Midnight belongs to the day it opens, so a full 86400 seconds remain, not 0.
  EXPECT_EQ(TaskManager::SecondsToMidnight(At(2026, 12, 31, 0, 0, 0)), 86400);
}

TEST_F(Tasks, ProgressIsSavedBesideThePlayerRecordAndComesBack) {
  Watch(7);
  ASSERT_TRUE(saveslot::SaveSlotStore::Instance().SaveAll());
  const auto& entries = saveslot::SaveSlotStore::Instance().activeData().entries;
  ASSERT_TRUE(entries.count(TaskManager::kSaveId));
  // The player record has an entry of its own, and the tasks must not be written into it as well.
  EXPECT_EQ(entries.at("SaveManager").find("TaskManager"), std::string::npos);
  TaskDay saved;
  ASSERT_TRUE(TaskManager::FromJson(entries.at(TaskManager::kSaveId), saved));
  EXPECT_EQ(saved.day, "2026-12-30");

  game().Restart();
  game().Frames(3);
  // Given again after the restart, so that the loaded day is judged by now_ and not by the boot
  // calendar.
  TaskManager::ins->SetClock([this] { return now_; });
  const DailyTask* t = Task(kWatch);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->progress, 7);
}

// However the clock moves (back across midnight, forward a year and back, through a restart),
// a day's set once drawn is that day's set: its progress and claims come back with it.
TEST_F(Tasks, ADaysSetIsKeptForThatDayWhateverTheClockDoes) {
  struct Step {
    LocalDateTime at;
    bool restart = false;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const LocalDateTime saved = At(2026, 12, 31, 0, 10, 0);
  const Case cases[] = {
      {"back across midnight and on again", {{At(2026, 12, 30, 23, 50, 0)}, {At(2026, 12, 31, 0, 20, 0)}}},
      {"back across midnight through a restart",
       {{At(2026, 12, 30, 23, 50, 0), true}, {At(2026, 12, 31, 0, 20, 0), true}}},
      {"a year ahead and back", {{At(2027, 12, 31, 9, 0, 0)}, {At(2026, 12, 31, 12, 0, 0)}}},
      {"a week back, day by day, and home",
       {{At(2026, 12, 24, 9, 0, 0)}, {At(2026, 12, 25, 9, 0, 0)}, {At(2026, 12, 26, 9, 0, 0)},
        {At(2026, 12, 31, 23, 0, 0), true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // now_ is moved before the reset, so the next set is drawn for 31 December and not for the
    // date the previous case ended on.
    now_ = saved;
    manager().OnReset();  // each case starts from a player with no day drawn
    ASSERT_EQ(manager().Today().day, "2026-12-31");
    Watch(20);
    ASSERT_EQ(manager().Claim(kWatch), TaskManager::ClaimResult::Claimed);
    // Read afresh in each case: the claims of earlier cases may already be in the balance, so only
    // the amount after this claim is a usable base.
    const int32_t paid = Held(10020);
    ASSERT_TRUE(saveslot::SaveSlotStore::Instance().SaveAll());
    for (const Step& step : c.steps) {
      now_ = step.at;
      if (step.restart) {
        ASSERT_TRUE(saveslot::SaveSlotStore::Instance().SaveAll());
        game().Restart();
        game().Frames(3);
        TaskManager::ins->SetClock([this] { return now_; });
      }
      game().Wait(1.2);
      // The days in between get their own sets; the last step of each case returns to 31 December,
      // so the checks after the loop look at the first set again.
      EXPECT_EQ(manager().Today().day, TaskManager::DayKey(step.at));
    }
    ASSERT_NE(Task(kWatch), nullptr);
    EXPECT_EQ(Task(kWatch)->progress, 20);
    EXPECT_TRUE(Task(kWatch)->claimed);
    EXPECT_EQ(manager().Claim(kWatch), TaskManager::ClaimResult::AlreadyClaimed);
    EXPECT_EQ(Held(10020), paid);
  }
}

TEST_F(Tasks, AnUnreadableSavedDayKeepsTheDayInPlay) {
  Watch(4);
  struct Case {
    const char* text;
  };
  // In order: broken JSON, two values that are not an object, an impossible date, a day and a list
  // of the wrong form, and a task without an id. Each must be refused as a whole: OnLoad returns
  // false and the 4 already counted stays.
  for (const char* text : {"{", "null", "[]", R"({"day":"2026-13-40","tasks":[]})",
                           R"({"day":"x","tasks":{}})", R"({"day":"2026-12-30","tasks":[{"progress":1}]})"}) {
    EXPECT_FALSE(manager().OnLoad(text)) << text;
    EXPECT_EQ(Task(kWatch)->progress, 4) << text;
  }
  TaskDay round;
  round.day = "2026-12-30";
  round.tasks = {{1, 3, true}, {5, 40, false}};
  TaskDay back;
  ASSERT_TRUE(TaskManager::FromJson(TaskManager::ToJson(round), back));
  EXPECT_EQ(back, round);
}

TEST_F(Tasks, TheScreenListsTheDayAndClaimsATask) {
  Watch(20);
  Open(EnumUIType::TaskPanel);
  auto* panel = Shown<TaskPanel>(EnumUIType::TaskPanel);
  ASSERT_NE(panel, nullptr);
  // now_ stands at 23:59:50, so ten seconds are left, however long the panel took to open.
  EXPECT_EQ(panel->refresh_txt->text, "距离刷新 00:00:10");
  std::vector<TaskSample*> rows = Items<TaskSample>(panel->rect);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0]->taskId(), kWatch);
  EXPECT_EQ(rows[0]->state(), TaskState::Claimable);
  EXPECT_EQ(rows[0]->progress_txt->text, "20/20");
  EXPECT_EQ(rows[0]->btn_txt->text, "领取");
  EXPECT_EQ(rows[1]->state(), TaskState::Running);
  EXPECT_EQ(rows[1]->btn_txt->text, "进行中");
  // Only the claim is drawn as an action; a task still running wears the flat face.
  EXPECT_EQ(rows[0]->btn->node()->GetComponent<engine::Image>()->spritePath(), look::kClaimFace);
  EXPECT_EQ(rows[1]->btn->node()->GetComponent<engine::Image>()->spritePath(), look::kNotYetFace);
  EXPECT_EQ(rows[1]->btn_txt->color, look::kNotYetLabel);

  TapNode(rows[1]->btn->node());
  EXPECT_EQ(Popups().back(), "任务还没完成");
  TapNode(rows[0]->btn->node());
  EXPECT_EQ(Top(), EnumUIType::RewardPanel);
  // The reward panel is closed and two frames pass before the rows are collected again, because
  // the claim changes their order.
  UIManager::Instance->CloseUI(EnumUIType::RewardPanel);
  game().Frames(2);
  rows = Items<TaskSample>(panel->rect);
  EXPECT_EQ(rows.back()->taskId(), kWatch);  // done tasks go last
  EXPECT_EQ(rows.back()->state(), TaskState::Claimed);
  EXPECT_EQ(rows.back()->btn_txt->text, "已领取");
  EXPECT_EQ(rows[0]->taskId(), kBanners);
  EXPECT_EQ(panel->done_txt->text, "今日已领取 1/5");
}

// A run with a seed and a fixed calendar (what the screenshots and scenarios use) makes the same
// record, so the same day's tasks and countdown, every time; another seed another record.
TEST(TaskDays, ASeedAndAFixedCalendarRepeatTheRecordAndItsDay) {
  struct Run {
    std::string id, day, refresh;
    std::vector<int32_t> tasks;
  };
  // Plays one whole session from joining to the task screen and returns what it showed. The player
  // record and the compliance state are globals that outlive the harness, so both are cleared
  // before the harness is built; otherwise the second run could start with the first one's player.
  auto run = [](uint64_t seed) {
    testsupport::HarnessOptions o;
    o.seed = seed;
    o.now.emplace();
    EXPECT_TRUE(engine::WallClock::ParseLocal("2026-12-30 21:30", *o.now));
    o.settings = {{"ads.latency_min", "0"}, {"ads.latency_max", "0"}, {"ads.fill_rate", "1"}};
    // Each run joins as a new process would.
    LocalData::playerData.reset();
    sdk::publisher::ComplianceKit::Get().Reset();
    testsupport::GameHarness game(o);
    EXPECT_TRUE(
        game.Run("frames 5\ntap AgreeTip\nwait 0.2\ntap JoinButton\nframes 2\nwait 0.2\n"
                 "compliance adult\nframes 5\n"));
    Run r;
    if (!LocalData::playerData) {
      // ASSERT macros return void and cannot be used in a lambda that returns a Run, so the
      // failure is recorded and the empty Run handed back.
      ADD_FAILURE() << "no player record after joining";
      return r;
    }
    r.id = LocalData::playerData->id;
    const TaskDay& day = TaskManager::ins->Today();
    r.day = day.day;
    for (const DailyTask& t : day.tasks) r.tasks.push_back(t.id);
    UIManager::Instance->OpenUI(EnumUIType::TaskPanel, {});
    game.Frames(3);
    if (auto* text = game.Find("RefreshTip")) r.refresh = text->GetComponent<engine::Text>()->text;
    return r;
  };
  Run first = run(5), again = run(5), other = run(6);
  LocalData::playerData.reset();
  sdk::publisher::ComplianceKit::Get().Reset();
  EXPECT_EQ(first.day, "2026-12-30");
  EXPECT_EQ(first.refresh, "距离刷新 02:30:00");  // 21:30 and under a second of joining
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.tasks, first.tasks);
  EXPECT_EQ(again.refresh, first.refresh);
  EXPECT_NE(other.id, first.id);
  // Repeats the draw from the table, day, player id and count alone: the result depends on no
  // other state of the session.
  EXPECT_EQ(TaskManager::DrawDay(LoadTaskSheet(), first.day, first.id, TaskManager::kDailyCount),
            first.tasks);
}

TEST(TaskText, FeedTasksCountMinutesAndSeconds) {
  EXPECT_EQ(TaskProgressText(1, 3, 20), "3/20");
  // Type 4 counts seconds and is shown as minutes and seconds: 65 is 01:05 and 180 is 03:00, while
  // type 1 above is shown as plain numbers.
  EXPECT_EQ(TaskProgressText(4, 65, 180), "01:05/03:00");
  EXPECT_EQ(TaskPanel::RefreshText(3 * 3600 + 2 * 60 + 9), "距离刷新 03:02:09");
}

TEST(TaskTable, TheShippedTableIsSound) {
  TaskSheet sheet = LoadTaskSheet();
  ASSERT_FALSE(sheet.missing);
  // A row that pays an item or counts an action outside these sets is reported, so a new id in the
  // table has to be added here too.
  std::unordered_set<int32_t> items = {10010, 10020, 10030};
  std::unordered_set<int32_t> actions = {5001, 5002, 5003, 5004, 5005};
  EXPECT_TRUE(CheckTaskSheet(sheet, items, actions).empty());
}

TEST(TaskTable, FaultsNameTheLineColumnAndValue) {
  const std::string header = "Id,名字,介绍,类型,行为,目标,奖励,权重,每日必做,Icon\n";
  struct Case {
    const char* row;
    const char* column;
    const char* value;
  };
  const Case cases[] = {
      {"1,a,b,7,0,1,10020_1,1,0,x", "类型", "7"},
      {"1,a,b,1,4242,1,10020_1,1,0,x", "行为", "4242"},
      {"1,a,b,1,5005,1,10020_1,1,0,x", "行为", "5005"},
      {"1,a,b,2,0,0,10020_1,1,0,x", "目标", "0"},
      {"1,a,b,2,0,2000000,10020_1,1,0,x", "目标", "2000000"},
      {"1,a,b,2,0,3,10020_200000000,1,0,x", "奖励", "10020_200000000"},
      {"1,a,b,2,0,3,99999_1,1,0,x", "奖励", "99999_1"},
      {"1,a,b,2,0,3,10020,1,0,x", "奖励", "10020"},
      {"1,a,b,2,0,3,10020_1,-1,0,x", "权重", "-1"},
      {"1,a,b,2,0,3,10020_1,2000000,0,x", "权重", "2000000"},
      {"1,a,b,2,-3,3,10020_1,1,0,x", "行为", "-3"},
      {"1,a,b,2,0,3,10020_1,1,2,x", "每日必做", "2"},
      {"1,a,b,2,0,three,10020_1,1,0,x", "目标", "three"},
      {"0,a,b,2,0,3,10020_1,1,0,x", "Id", "0"},
  };
  for (const Case& c : cases) {
    TaskSheet sheet = ReadTaskSheet(header + c.row + "\n", "Tables/Task_任务_Sheet.csv");
    // 5005 is a known action here and its row must still be reported, so being known is not enough
    // for a task of type 1.
    auto problems = CheckTaskSheet(sheet, {10020}, {5001, 5005});
    bool found = std::any_of(problems.begin(), problems.end(), [&](const DataProblem& p) {
      return p.line == 2 && p.column == c.column && p.value == c.value;
    });
    EXPECT_TRUE(found) << c.row;
  }
  TaskSheet twice = ReadTaskSheet(header + "1,a,b,2,0,3,10020_1,1,0,x\n1,c,d,2,0,3,10020_1,1,0,x\n", "t.csv");
  auto problems = CheckTaskSheet(twice, {10020}, {});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 3);
  EXPECT_EQ(problems[0].column, "Id");
  EXPECT_FALSE(CheckTaskSheet(ReadTaskSheet("Id,名字\n", "t.csv"), {}, {}).empty());
  // A name past its length, and a reward text that does not parse, are quoted short.
  const std::string huge(100000, 'x');
  auto longCells = CheckTaskSheet(
      ReadTaskSheet(header + "1," + huge + ",b,2,0,3," + huge + ",1,0,x\n", "t.csv"), {10020}, {});
  ASSERT_FALSE(longCells.empty());
  for (const char* column : {"名字", "奖励"})
    EXPECT_TRUE(std::any_of(longCells.begin(), longCells.end(), [&](const DataProblem& p) {
      return p.column == column && p.message.find("bytes long") != std::string::npos;
    })) << column;
  // Both long cells hold 100000 bytes, so staying under 400 proves the text is cut; the failure
  // message is cut as well, so it cannot flood the log.
  for (const DataProblem& p : longCells) EXPECT_LT(p.Format().size(), 400u) << p.Format().substr(0, 200);
}

}  // namespace
