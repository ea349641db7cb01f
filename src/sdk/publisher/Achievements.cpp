/*
 * Records each user's achievement progress in the platform database and draws the toast and the
 * list page. The public change calls funnel into Apply, which notes the current user, reads,
 * merges and writes the row in a Publisher task, then tells the toast and the listener how it went
 * in the continuation. Statuses queries the same table directly, and the page is built from its
 * list. The listener and the toast switch are read when a continuation runs, not when the change
 * was asked for.
 */
#include "sdk/publisher/Achievements.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/Account.h"
#include "sdk/publisher/PlatformDatabase.h"
#include "sdk/publisher/Publisher.h"
#include "sdk/publisher/WindowKit.h"

namespace sdk::publisher {
namespace wk = windowkit;
using engine::TextAlign;

Achievements& Achievements::Get() {
  static Achievements a;
  return a;
}

// Puts the in-memory state back to its defaults; the achievements stored in the database are
// untouched.
void Achievements::Reset() {
  listener_.reset();
  showToast_ = true;
  initialised_ = false;
}

// There is one listener at a time: a new one replaces the old, and null turns the reports off.
void Achievements::RegisterCallback(std::shared_ptr<AchievementListener> listener) { listener_ = std::move(listener); }

// Only checks that the database and a logged-in user are there. Nothing is cached, as Statuses
// queries the table on each call.
void Achievements::InitData() {
  Publisher::Get().Async<Void>([] {
        RequireDb();
        if (!Account::Get().current()) throw PlatformFailure{{kErrorNotLoggedIn, "未登录，无法读取成就"}};
        return Void{};
      })
      .Then([this](const Task<Void>& t) {
        // Set before the listener check, so the flag is right even with no listener registered. A
        // later call that fails turns it back to false.
        initialised_ = t.succeeded();
        if (!listener_) return;
        if (t.succeeded()) {
          listener_->OnAchievementSDKInitSuccess();
        } else {
          listener_->OnAchievementSDKInitFail(t.error());
        }
      });
}

void Achievements::Reach(const std::string& id) { Apply(id, Change::Reach, 0); }
void Achievements::GrowSteps(const std::string& id, int steps) { Apply(id, Change::Grow, steps); }
void Achievements::MakeSteps(const std::string& id, int steps) { Apply(id, Change::Make, steps); }

// Reach ignores `steps` and leaves the stored count alone. The task's result pairs the new status
// with whether this very change reached the achievement.
void Achievements::Apply(const std::string& id, Change change, int steps) {
  // The user is the one logged in when the change is asked for.
  auto user = Account::Get().current();
  Publisher::Get()
      .Async<std::pair<AchievementStatus, bool>>([=] {
        auto& db = RequireDb();
        if (!user) throw PlatformFailure{{kErrorNotLoggedIn, "未登录，无法更新成就"}};
        // The length is in bytes, not characters: a common Chinese character takes three in UTF-8,
        // so 21 of them fit.
        if (id.empty() || id.size() > 64) throw PlatformFailure{{kErrorInvalidArgument, "成就 id 须为 1 到 64 个字节"}};
        if (change == Change::Grow && steps <= 0)
          throw PlatformFailure{{kErrorInvalidArgument, "步数必须为正"}};
        // Zero is allowed here, unlike for Grow. On an id without a row it stores one with 0
        // steps, not reached.
        if (change == Change::Make && steps < 0) throw PlatformFailure{{kErrorInvalidArgument, "步数不能为负"}};
        PlatformDatabase::Transaction t(db);
        // These are the values for an id that has no row yet, so the first change starts from 0
        // steps.
        AchievementStatus s{id, 0, false};
        auto read = db.Prepare("SELECT steps, reached FROM achievements WHERE object_id = ? AND achievement_id = ?");
        read.Bind(1, user->objectId).Bind(2, id);
        if (read.Step()) {
          s.steps = int(read.Int(0));
          s.reached = read.Int(1) != 0;
        }
        // Taken before the switch: reaching an achievement a second time then gives false below,
        // and no second toast.
        bool wasReached = s.reached;
        switch (change) {
          case Change::Reach: s.reached = true; break;
          // Added in 64 bits and then capped, so the int can't overflow: 2147483000 + 1000 is
          // stored as 2147483647.
          case Change::Grow: s.steps = int(std::min<int64_t>(int64_t(s.steps) + steps, INT32_MAX)); break;
          // With 7 steps stored, a request for 5 keeps 7 and one for 9 stores 9.
          case Change::Make: s.steps = std::max(s.steps, steps); break;
        }
        // The upsert changes an existing row in place, so it keeps its rowid, which Statuses sorts
        // by. Replacing the row instead would move it to the end of the list.
        db.Prepare(
              "INSERT INTO achievements(object_id, achievement_id, steps, reached, updated_at) VALUES(?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT(object_id, achievement_id) DO UPDATE SET steps = excluded.steps, reached = excluded.reached, "
              "updated_at = excluded.updated_at")
            .Bind(1, user->objectId)
            .Bind(2, id)
            .Bind(3, s.steps)
            .Bind(4, int64_t(s.reached))
            .Bind(5, int64_t(engine::WallClock::NowSeconds()))
            .Run();
        t.Commit();
        return std::pair{s, s.reached && !wasReached};
      })
      .Then([this](const Task<std::pair<AchievementStatus, bool>>& t) {
        // The toast doesn't depend on a listener being registered.
        if (t.succeeded() && t.result().second && showToast_) ShowToast(t.result().first.id);
        if (!listener_) return;
        if (t.succeeded()) {
          // The pointer leads into the task's own result, so a listener that needs the status
          // later should copy it.
          listener_->OnAchievementStatusUpdate(&t.result().first, nullptr);
        } else {
          listener_->OnAchievementStatusUpdate(nullptr, &t.error());
        }
      });
}

// Runs at once on the caller's thread. No user, no database and no achievements all give an empty
// list, so a caller that must tell them apart has to check for itself.
std::vector<AchievementStatus> Achievements::Statuses() {
  std::vector<AchievementStatus> out;
  auto user = Account::Get().current();
  auto* db = Publisher::Get().db();
  if (!user || !db) return out;
  auto s = db->Prepare(
      "SELECT achievement_id, steps, reached FROM achievements WHERE object_id = ? ORDER BY rowid");
  s.Bind(1, user->objectId);
  while (s.Step()) out.push_back({s.Text(0), int(s.Int(1)), s.Int(2) != 0});
  return out;
}

void Achievements::ShowToast(const std::string& id) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  // A toast still on screen is closed first, so achievements reached in quick succession don't
  // stack up.
  wk::CloseShown(kToastName);
  engine::Node* toast = e->overlay().AddChild(kToastName);
  wk::Place(*toast, {0.5f, 0}, {0.5f, 0}, {0, 80}, {820, 140});
  toast->AddComponent<engine::Image>()->SetSprite(wk::RoundRect(820, 140, 70, wk::kInk.WithAlpha(235)));
  // The toast is only for show: without this its image would catch taps meant for what lies
  // beneath.
  toast->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Node* badge = toast->AddChild("Badge");
  wk::Place(*badge, {0, 0.5f}, {0, 0.5f}, {24, 0}, {96, 96});
  auto* bi = badge->AddComponent<engine::Image>();
  bi->SetSprite(wk::Circle(96, wk::kAccent));
  bi->raycastTarget = false;
  wk::Label(*badge, "Star", "★", 52, engine::Color::White(), TextAlign::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
            {96, 96});
  wk::Label(*toast, "Title", "达成成就", 34, wk::kAccent, TextAlign::LowerLeft, {0, 0}, {0, 0}, {144, 18}, {640, 48}, true);
  // The id doubles as the displayed name, as a status carries no separate title.
  wk::Label(*toast, "Name", id, 40, engine::Color::White(), TextAlign::UpperLeft, {0, 0}, {0, 0}, {144, 70}, {640, 56});
  toast->AddComponent<wk::Lifetime>()->seconds = 2.5f;
}

void Achievements::ShowAchievementPage() {
  engine::Node* modal = wk::Modal(kPageName);
  if (!modal) return;
  engine::Node* card = wk::Card(*modal, "Card", {920, wk::FitHeight(1200)});
  wk::Label(*card, "Title", "我的成就", 56, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {64, 56}, {600, 96}, true);
  wk::AddCloseButton(*card, kPageClose, {-40, 60})->onClick.AddListener([] { wk::CloseShown(kPageName); });
  auto list = Statuses();
  auto user = Account::Get().current();
  // Both cases end here with a single line of text; only the wording depends on whether someone is
  // logged in.
  if (!user || list.empty()) {
    wk::Label(*card, "Empty", user ? "还没有成就，继续努力吧" : "登录 TapTap 后查看成就", 40, wk::kMuted,
              TextAlign::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 120});
    return;
  }
  float y = 190;
  // Rows are 110 high and 128 apart, which leaves a gap of 18: they start at y 190, 318 and so on,
  // up to 1086 for the eighth.
  for (size_t i = 0; i < list.size() && i < 8; ++i) {
    auto& a = list[i];
    engine::Node* row = card->AddChild("Achievement" + std::to_string(i + 1));
    wk::Place(*row, {0, 0}, {0, 0}, {48, y}, {824, 110});
    auto* bg = row->AddComponent<engine::Image>();
    bg->SetSprite(wk::RoundRect(824, 110, 24, wk::kPaper));
    bg->raycastTarget = false;
    engine::Node* icon = row->AddChild("Icon");
    wk::Place(*icon, {0, 0.5f}, {0, 0.5f}, {20, 0}, {76, 76});
    auto* ii = icon->AddComponent<engine::Image>();
    ii->SetSprite(wk::Circle(76, a.reached ? wk::kAccent : wk::kLine));
    ii->raycastTarget = false;
    wk::Label(*icon, "Star", "★", 40, engine::Color::White(), TextAlign::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
              {76, 76});
    wk::Label(*row, "Name", a.id, 40, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {120, 0}, {440, 110}, true);
    std::string state = a.reached ? "已达成" : "进行中";
    // An achievement reached without any steps shows only its state.
    if (a.steps > 0) state += " · " + std::to_string(a.steps) + " 步";
    wk::Label(*row, "State", state, 34, a.reached ? wk::kAccentDark : wk::kMuted, TextAlign::MiddleRight, {1, 0}, {1, 0},
              {-28, 0}, {300, 110});
    y += 128;
  }
  // With 11 achievements, eight rows are drawn and this line counts the other 3.
  if (list.size() > 8)
    wk::Label(*card, "More", "还有 " + std::to_string(list.size() - 8) + " 项", 34, wk::kMuted, TextAlign::MiddleCenter,
              {0.5f, 1}, {0.5f, 1}, {0, -40}, {600, 60});
}

}  // namespace sdk::publisher
