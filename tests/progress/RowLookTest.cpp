// How the achievement and task rows read at the sizes players use: their floating texts at the
// row's centre, their state colours visible, every text readable and large enough, an
// achievement's progress and whole reward, and a task's count clear of its button.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/ToggleEx.h"
#include "game/player/TaskManager.h"
#include "game/screens/progress/AchievementPanel.h"
#include "game/screens/progress/AchievementSample.h"
#include "game/screens/progress/ProgressLook.h"
#include "game/screens/progress/TaskPanel.h"
#include "game/screens/progress/TaskSample.h"
#include "progress/ProgressFixture.h"

using namespace game;

namespace {

// WCAG's contrast ratio of two opaque colours.
double Luminance(engine::Color c) {
  auto channel = [](uint8_t v) {
    double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(engine::Color a, engine::Color b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The main fill of each state button face (the artwork's own colour under the label).
engine::Color FaceColour(const std::string& sprite) {
  if (sprite == look::kClaimFace) return {241, 89, 44, 255};     // #F1592C
  if (sprite == look::kClaimedFace) return {201, 206, 217, 255};  // #C9CED9
  if (sprite == look::kNotYetFace) return {228, 231, 238, 255};   // #E4E7EE
  ADD_FAILURE() << "no colour known for the face " << sprite;
  return {};
}

class Rows : public progresstest::ProgressTest, public ::testing::WithParamInterface<engine::Vec2i> {
 protected:
  testsupport::HarnessOptions Options() override {
    testsupport::HarnessOptions o;
    o.screen = GetParam();
    o.now.emplace();
    engine::WallClock::ParseLocal("2026-12-30 12:00:00", *o.now);
    return o;
  }
  AchievementPanel* List() { return Shown<AchievementPanel>(EnumUIType::AchievementPanel); }
  AchievementSample* Row(int code) {
    for (AchievementSample* r : Items<AchievementSample>(List()->rect))
      if (r->code() == code) return r;
    return nullptr;
  }
  // The achievement list's "all" tab with 1001 claimed, 1002 reached and the rest open.
  void OpenAchievements() {
    record().achivementDic.insert_or_assign("1001", true);
    record().achivementDic.insert_or_assign("1002", false);
    Open(EnumUIType::AchievementPanel);
    List()->all_tog->SetIsOn(true);
    game().Frames(2);
  }
  // The task screen with task 1 (watch 20 ads) claimable, the others running.
  TaskPanel* OpenTasks() {
    for (int i = 0; i < 20; ++i)
      EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计看广告总数量, 1, false);
    Open(EnumUIType::TaskPanel);
    return Shown<TaskPanel>(EnumUIType::TaskPanel);
  }
  // The floating text shown last.
  engine::Node* LastPopup() {
    engine::Node* last = nullptr;
    for (auto& c : HudManager::ins->hudNode->children())
      if (c->activeSelf()) last = c.get();
    return last;
  }
  // The colour drawn at a point of the screen.
  engine::Color Pixel(engine::Vec2 p) {
    auto renderer = engine::CreateOffscreenRenderer(game().engine().screenSize());
    game().engine().RenderTo(*renderer);
    engine::PixelBuffer px;
    EXPECT_TRUE(renderer->ReadPixels(px));
    const uint8_t* c = &px.rgba[size_t((int(p.y) * px.width + int(p.x)) * 4)];
    return {c[0], c[1], c[2], 255};
  }
  // Every shown text of a row reads at 4.5:1 on what lies under it (3:1 when large) and is at
  // least 14 pixels high at the default window (540 wide, half the canvas).
  void ExpectReadable(engine::Node* row, engine::Color rowColour, engine::Text* label, engine::Image* face) {
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
      if (!n->activeSelf()) return;
      if (auto* t = n->GetComponent<engine::Text>(); t && !t->text.empty()) {
        const float px540 = t->fontSize * 0.5f;
        EXPECT_GE(px540, 14.f) << n->name() << " \"" << t->text << "\" is " << px540 << " px at 540x960";
        const bool large = px540 >= 24.f || (t->bold && px540 >= 18.66f);
        const engine::Color under = t == label ? FaceColour(face->spritePath()) : rowColour;
        EXPECT_GE(Contrast(t->color, under), large ? 3.0 : 4.5)
            << n->name() << " \"" << t->text << "\" on its " << (t == label ? "button" : "row");
      }
      for (auto& c : n->children()) walk(c.get());
    };
    walk(row);
  }
};

// The red floating texts of the rows rise from the row's centre, whole on the screen.
TEST_P(Rows, FloatingTextsRiseFromTheRowsCentreOnTheScreen) {
  OpenAchievements();
  struct Case {
    int code;
    const char* text;
  };
  for (const Case& c : {Case{1003, "暂未达成累计观看100个广告"}, Case{1001, "已领取"}}) {
    AchievementSample* row = Row(c.code);
    ASSERT_NE(row, nullptr) << c.code;
    TapNode(row->btn->node());
    ASSERT_EQ(Popups().back(), c.text);
    engine::Node* popup = LastPopup();
    ASSERT_NE(popup, nullptr);
    const engine::Rect r = popup->WorldRect(), at = row->node()->WorldRect();
    EXPECT_NEAR(r.center().x, at.center().x, 2) << c.text;
    EXPECT_NEAR(r.center().y, at.center().y, at.h / 2) << c.text;
    // Its plate at its resting size (it grows to twice that and back as it appears).
    const float half = popup->Size().x * game().engine().canvasScale() / 2;
    EXPECT_GE(r.center().x - half, 0) << c.text;
    EXPECT_LE(r.center().x + half, float(GetParam().x)) << c.text;
  }
  UIManager::Instance->CloseUI(EnumUIType::AchievementPanel);
  game().Frames(2);

  TaskPanel* tasks = OpenTasks();
  ASSERT_NE(tasks, nullptr);
  TaskSample* running = nullptr;
  for (TaskSample* t : Items<TaskSample>(tasks->rect))
    if (t->state() == TaskState::Running && !running) running = t;
  ASSERT_NE(running, nullptr);
  TapNode(running->btn->node());
  ASSERT_EQ(Popups().back(), TaskSample::kNotDoneText);
  const engine::Rect r = LastPopup()->WorldRect(), at = running->node()->WorldRect();
  EXPECT_NEAR(r.center().x, at.center().x, 2);
  EXPECT_GE(r.center().x - LastPopup()->Size().x * game().engine().canvasScale() / 2, 0);
}

// Open rows grey, reached ones cyan, claimed ones white, as drawn: nothing laid over the row
// washes its colour out.
TEST_P(Rows, TheStateColoursShowOnTheRows) {
  OpenAchievements();
  struct Case {
    int code;
    engine::Color want;
  };
  for (const Case& c : {Case{1001, look::kWhite}, Case{1002, look::kClaimable}, Case{1003, look::kGrey}}) {
    AchievementSample* row = Row(c.code);
    ASSERT_NE(row, nullptr);
    const engine::Rect r = row->node()->WorldRect();
    // Near the row's top right, above its button: the row itself and nothing else.
    const engine::Color seen = Pixel({r.x + r.w * 0.8f, r.y + r.h * 0.08f});
    EXPECT_NEAR(seen.r, c.want.r, 14) << c.code;
    EXPECT_NEAR(seen.g, c.want.g, 14) << c.code;
    EXPECT_NEAR(seen.b, c.want.b, 14) << c.code;
  }
}

TEST_P(Rows, EveryTextOfARowIsReadable) {
  OpenAchievements();
  for (int code : {1001, 1002, 1003}) {
    SCOPED_TRACE(code);
    AchievementSample* row = Row(code);
    ASSERT_NE(row, nullptr);
    ExpectReadable(row->node(), row->bg->color, row->btn_txt, row->btn->node()->GetComponent<engine::Image>());
  }
  UIManager::Instance->CloseUI(EnumUIType::AchievementPanel);
  game().Frames(2);
  TaskPanel* tasks = OpenTasks();
  ASSERT_NE(tasks, nullptr);
  std::vector<TaskSample*> rows = Items<TaskSample>(tasks->rect);
  ASSERT_FALSE(rows.empty());
  TapNode(rows[0]->btn->node());  // claimed
  UIManager::Instance->CloseUI(EnumUIType::RewardPanel);
  game().Frames(2);
  for (TaskSample* row : Items<TaskSample>(tasks->rect)) {
    SCOPED_TRACE(row->taskId());
    ExpectReadable(row->node(), row->node()->GetComponent<engine::Image>()->color, row->btn_txt,
                   row->btn->node()->GetComponent<engine::Image>());
  }
}

// A row says how far the achievement is ("65/100"; the whole need once reached) and every item its
// claim pays, each with its icon, side by side and inside the row.
TEST_P(Rows, AnAchievementRowShowsItsProgressAndItsWholeReward) {
  record().actionDic.insert_or_assign(std::to_string(int(ActionEnum::累计看广告总数量)), 65);
  OpenAchievements();
  struct Case {
    int code;
    const char* progress;
    std::vector<std::string> counts;
  };
  const Case cases[] = {
      {1001, "10/10", {"25", "1"}},
      {1002, "50/50", {"45", "1"}},
      {1003, "65/100", {"70", "1"}},
      {1004, "65/300", {"170", "3"}},
  };
  for (const Case& c : cases) {
    AchievementSample* row = Row(c.code);
    ASSERT_NE(row, nullptr) << c.code;
    EXPECT_EQ(row->progress_txt->text, c.progress) << c.code;
    std::vector<std::string> counts;
    float right = row->rewardIcon->node()->WorldRect().x;
    for (engine::Text* t : {row->rewardNum, row->rewardNums[0], row->rewardNums[1]}) {
      if (!t->node()->activeInHierarchy()) continue;
      counts.push_back(t->text);
      EXPECT_GE(t->node()->WorldRect().x, right - 1) << c.code << " " << t->text;
      right = t->node()->WorldRect().x + t->preferredWidth() * game().engine().canvasScale();
    }
    EXPECT_EQ(counts, c.counts) << c.code;
    EXPECT_LT(right, row->btn->node()->WorldRect().x) << c.code << ": the reward runs into the button";
  }
  // Further into the list: an open achievement paying three items, and its count so far.
  record().actionDic.insert_or_assign(std::to_string(int(ActionEnum::累计收集图鉴数量)), 3);
  EventCenter::Broadcast(EventType::AchievementChange);
  game().Frames(2);
  List()->rect->ScrollToIndex(22);
  game().Frames(2);
  AchievementSample* three = Row(1023);  // 5004 >= 5: 10020 x250, 10030 x15, 25003 x1
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->progress_txt->text, "3/5");
  EXPECT_EQ(three->rewardNum->text, "250");
  EXPECT_EQ(three->rewardNums[0]->text, "15");
  EXPECT_EQ(three->rewardNums[1]->text, "1");
  EXPECT_TRUE(three->rewardNums[1]->node()->activeInHierarchy());
}

// "00:00/03:00" of a feed task stands clear of the task's button.
TEST_P(Rows, ATasksCountStandsClearOfItsButton) {
  TaskPanel* tasks = OpenTasks();
  ASSERT_NE(tasks, nullptr);
  for (TaskSample* row : Items<TaskSample>(tasks->rect)) {
    row->progress_txt->text = "00:00/03:00";
    const engine::Rect label = row->progress_txt->node()->WorldRect();
    const float textRight = label.x + row->progress_txt->preferredWidth() * game().engine().canvasScale();
    EXPECT_LE(textRight, label.x + label.w) << "the count overflows its box";
    EXPECT_LE(textRight + 8 * game().engine().canvasScale(), row->btn->node()->WorldRect().x)
        << "the count touches the button";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Rows,
                         ::testing::Values(engine::Vec2i{1080, 1920}, engine::Vec2i{720, 1280},
                                           engine::Vec2i{540, 960}),
                         [](const ::testing::TestParamInfo<engine::Vec2i>& i) {
                           return std::to_string(i.param.x) + "x" + std::to_string(i.param.y);
                         });

}  // namespace
