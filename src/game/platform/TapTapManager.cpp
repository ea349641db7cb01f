/*
 * Passes the calls of scene controls on to the publishing SDK's singletons and turns the tasks
 * they return into component state, log lines and tasks of its own. Awake has to run first: it
 * reads the settings, starts the SDK and creates the HTTP client. The logins fill two separate
 * records, tdsUser for the SDK's user and tapData for the profile, and the leaderboard, analytics
 * and gift-code methods check the one they need. Continuations that touch the component are
 * wrapped in Alive, so after OnDestroy they do nothing and the task handed to the caller stays
 * uncompleted.
 */
#include "game/platform/TapTapManager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "BuildInfo.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/Settings.h"
#include "sdk/publisher/Account.h"
#include "sdk/publisher/Analytics.h"
#include "sdk/publisher/ComplianceKit.h"
#include "sdk/publisher/Leaderboards.h"
#include "sdk/publisher/Moments.h"
#include "sdk/publisher/NoticeBoard.h"
#include "sdk/publisher/PlaySession.h"
#include "sdk/publisher/Publisher.h"
#include "sdk/publisher/StorePages.h"

namespace game {
namespace pub = sdk::publisher;
using engine::Log;

// Set by Awake and cleared by OnDestroy, so it is null outside that span and callers have to check
// it.
TapTapManager* TapTapManager::ins = nullptr;

namespace {

constexpr const char* kAchievementStepId = "displayID";
constexpr int kSubmittedValue = 25;

}  // namespace

void TapTapManager::Awake() {
  // A later instance takes the pointer over; OnDestroy of the earlier one then leaves it alone.
  ins = this;
  // The settings are read before anything else because Init below already needs ClientId.
  ClientId = engine::Settings::GetString("publisher.client_id");
  appId = engine::Settings::GetString("platform.app_id");
  RankName = engine::Settings::GetString("platform.rank_name");
  GameChannel = engine::Settings::GetString("platform.game_channel", "TapTap");
  postUrl = engine::Settings::GetString("platform.gift_url");
  taptapURL = engine::Settings::GetString("platform.campaign_url");
  // The platform SDK starts with the scene, for this run of the game.
  pub::Publisher::Get().Init({ClientId, engine::Paths::DataDir(), engine::Paths::AssetRoot()});
  pub::Achievements::Get().RegisterCallback(std::make_shared<AchievementCallback>());
  // http_ is null until this point. giftCodeBusy allows for that, but http() and SendServerRequest
  // dereference it unchecked.
  http_ = std::make_unique<sdk::net::HttpClient>();
}

void TapTapManager::OnDestroy() {
  // Must go before the client: handlers let go while the client waits then find their weak pointer
  // expired and leave the half-destroyed component untouched.
  alive_.reset();
  http_.reset();  // waits for requests in flight; their handlers are dropped
  // Only the current instance stops the SDK. If another one has run Awake meanwhile, the SDK is in
  // use by it and keeps running.
  if (ins == this) {
    ins = nullptr;
    pub::Publisher::Get().Shutdown();
  }
}

bool TapTapManager::NeedsTapData(const char* operation) const {
  // Callers dereference tapData right after a true result, and reading an empty optional is
  // undefined behaviour. The operation's name serves only the warning.
  if (tapData) return true;
  Log::Warning(fmt::format("{}：尚未登录 TapTap（没有 tapData），什么也不做", operation));
  return false;
}

bool TapTapManager::NeedsUser(const char* operation) const {
  // Separate from the profile check because the two are filled independently: an anonymous login
  // sets only tdsUser, LoginGetAsync only tapData.
  if (tdsUser) return true;
  Log::Warning(fmt::format("{}：没有当前的 TapTap 用户（tdsUser），什么也不做", operation));
  return false;
}

// --- account

TapTapManager::Task<TapTapManager::Void> TapTapManager::LoginAnonymously() {
  // The continuation holds a copy of this task and the caller gets another; they share one
  // completion, so resolving the copy reaches the caller. The other methods here use the same
  // pattern.
  Task<Void> done;
  pub::Account::Get().LoginAnonymously().Then(Alive([this, done](const Task<pub::UserPtr>& t) {
    if (t.faulted()) {
      Log::Debug("Message : " + t.error().message);
    } else {
      tdsUser = t.result();
    }
    // Resolved after a failure too, so completion does not prove a login. Callers look at tdsUser,
    // as SubmitFigures does.
    done.Resolve({});
  }));
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::LoginAsync() {
  Task<Void> done;
  pub::Account::Get().LoginWithPlatform().Then(Alive([this, done](const Task<pub::UserPtr>& t) {
    if (t.faulted()) {
      const pub::PlatformError& e = t.error();
      Log::Debug(fmt::format("encounter exception:{} message:{}", e.code, e.message));
      Log::Debug("一键完成 TapTap 登录 Exception");
      // A cancelled login differs from other failures only in the log; the task resolves in both
      // cases and the old tdsUser and tapData stay.
      if (e.code == pub::kErrorLoginCancelled) {
        Log::Debug("登录取消");
        Log::Debug("一键完成 Error");
      }
      done.Resolve({});
      return;
    }
    const pub::UserPtr& user = t.result();
    // A success without a user is turned away here, before the dereferences below.
    if (!user) {
      Log::Error("TapTap 登录没有返回用户");
      done.Resolve({});
      return;
    }
    tdsUser = user;
    Log::Debug(fmt::format("login sucess : {}", user->ToString()));
    Log::Debug("一键完成 TapTap 登录");
    Log::Debug("用户唯一标识 : " + user->objectId);
    Log::Debug("一键完成 TapTap 登录");

    // The record is built afresh and replaces the old one whole, so unionid, which this login does
    // not fill, ends up empty.
    TapTapData data;
    data.openid = user->objectId;
    data.name = sdk::publisher::Account::BoundNickname(user->Get("nickname"));
    data.avatar = user->Get("avatar");
    data.sessionToken = user->Get("sessionToken");
    tapData = data;

    // Only the id, name and avatar are stored on the device; the session token stays in memory.
    engine::Prefs::SetString("TapTapDataOpenID", data.openid);
    engine::Prefs::SetString("TapTapDataName", data.name);
    engine::Prefs::SetString("TapTapDataAvatar", data.avatar);

    Log::Debug("tapData => openid : " + data.openid + " name : " + data.name + " avatar " + data.avatar);
    Log::Debug("一键完成 Vectory");
    // Achievement data is loaded only on this path, once the user and the profile are in place.
    pub::Achievements::Get().InitData();
    done.Resolve({});
  }));
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::LoginGetAsync() {
  Task<Void> done;
  pub::Account::Get().FetchProfile().Then(Alive([this, done](const Task<pub::PlatformProfile>& t) {
    if (t.faulted()) {
      // Unlike LoginAsync, a failure reaches the caller as a rejected task, and the previous
      // profile stays.
      done.Reject(t.error());
      return;
    }
    const pub::PlatformProfile& p = t.result();
    // This profile brings unionid but no session token, so replacing tapData drops a token left by
    // LoginAsync. tdsUser is not touched.
    TapTapData data;
    data.avatar = p.avatar;
    data.name = p.name;
    data.openid = p.openid;
    data.unionid = p.unionid;
    tapData = data;
    nlohmann::ordered_json j{
        {"name", p.name}, {"avatar", p.avatar}, {"openid", p.openid}, {"unionid", p.unionid}};
    // The replace handler keeps malformed UTF-8 in a nickname from throwing inside the
    // continuation, which would leave the task uncompleted.
    Log::Debug("profile: " + j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    done.Resolve({});
  }));
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::GetCurrent() {
  Task<Void> done;
  pub::Account::Get().GetCurrent().Then(Alive([this, done](const Task<pub::UserPtr>& t) {
    if (t.faulted()) {
      done.Reject(t.error());
      return;
    }
    // The result can be null when nobody is logged in. The task still resolves, and tdsUser is
    // then null, which NeedsUser reports.
    tdsUser = t.result();
    done.Resolve({});
  }));
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::BecomeWithSessionToken(const std::string& session) {
  Task<Void> done;
  // Reports only whether the session was accepted: tdsUser and tapData stay as they were. With no
  // use of this, the continuation needs no Alive.
  pub::Account::Get().BecomeWithSessionToken(session).Then([done](const Task<pub::UserPtr>& t) {
    if (t.faulted()) {
      done.Reject(t.error());
    } else {
      done.Resolve({});
    }
  });
  return done;
}

TapTapManager::Task<bool> TapTapManager::IsAuthenticated() {
  Task<bool> done;
  pub::Account::Get().GetCurrent().Then([done](const Task<pub::UserPtr>& t) {
    if (t.faulted()) {
      done.Reject(t.error());
      return;
    }
    // Having no user is an error here and not a false, so a false result can only come from the
    // check of an existing user below.
    if (!t.result()) {
      done.Reject({pub::kErrorNotLoggedIn, "未登录"});
      return;
    }
    pub::Account::Get().IsAuthenticated(t.result()).Then([done](const Task<bool>& a) {
      done.CompleteFrom(a);
    });
  });
  return done;
}

TapTapManager::Task<bool> TapTapManager::IsLoginAsync() {
  Task<bool> done;
  pub::Account::Get().GetCurrent().Then([done](const Task<pub::UserPtr>& t) {
    if (t.faulted()) {
      done.Reject(t.error());
      return;
    }
    // True means that nobody is logged in, false that there is a current user; callers must read
    // the result that way round.
    if (t.result()) {
      Log::Debug("已登录");
      Log::Debug("检查登录状态");
      done.Resolve(false);
    } else {
      Log::Debug("当前未登录");
      done.Resolve(true);
    }
  });
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::Logout() {
  Task<Void> done;
  pub::Account::Get().Logout().Then([done](const Task<Void>& t) {
    if (t.faulted()) {
      done.Reject(t.error());
      return;
    }
    // The current user is asked for once more after the logout, but only a failure of that query
    // counts; the user it returns is not looked at. tapData is left alone, unlike in
    // LoginOutAsync.
    pub::Account::Get().GetCurrent().Then([done](const Task<pub::UserPtr>& c) {
      if (c.faulted()) {
        done.Reject(c.error());
      } else {
        done.Resolve({});
      }
    });
  });
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::LoginOutAsync() {
  Task<Void> done;
  pub::Account::Get().Logout().Then(Alive([this, done](const Task<Void>& t) {
    if (t.faulted()) {
      done.Reject(t.error());
      return;
    }
    // The profile goes only after the logout succeeded, so a failed one leaves tapData usable.
    tapData.reset();
    done.Resolve({});
  }));
  return done;
}

// --- compliance kit hooks

void TapTapManager::LoginTap(bool, const std::string& id) {
  // The kit was configured by the compliance gate; with or without the platform's login it
  // starts its check for the given user id.
  pub::ComplianceKit::Get().Startup(id);
}

void TapTapManager::LoadGameTime_login() { pub::PlaySession::Get().Enter(); }
void TapTapManager::LoadGameTime_leave() { pub::PlaySession::Get().Leave(); }

// --- analytics

void TapTapManager::InitTapDB() {
  // Reads ClientId and GameChannel as Awake set them, so it has to come after Awake.
  pub::Analytics::Get().Init(ClientId, GameChannel, engine::build::kVersion, true);
}

void TapTapManager::SetTapDBID() {
  if (NeedsTapData("SetTapDBID")) pub::Analytics::Get().SetUser(tapData->openid);
}

void TapTapManager::ClearTapDBUser() { pub::Analytics::Get().ClearUser(); }

void TapTapManager::SetTapDBUName() {
  if (NeedsTapData("SetTapDBUName")) pub::Analytics::Get().SetName(tapData->name);
}

void TapTapManager::SetTapDBULevel(int level) { pub::Analytics::Get().SetLevel(level); }
void TapTapManager::SetTapDBServer(const std::string& server) { pub::Analytics::Get().SetServer(server); }

// --- leaderboards

TapTapManager::Task<TapTapManager::Void> TapTapManager::UpdateStatistics() {
  // With either record missing the task comes back already resolved, so success does not prove
  // that a figure was sent. If both are missing, only the profile is reported, since || stops at
  // the first.
  if (!NeedsTapData("UpdateStatistics") || !NeedsUser("UpdateStatistics")) return Task<Void>::FromResult({});
  Task<Void> done;
  // Copies for the continuation: a login or a change of RankName while the name is being saved
  // cannot alter whose figure goes to which board, and the component need not outlive the request.
  pub::UserPtr user = tdsUser;
  std::string rank = RankName;
  user->username = tapData->name;
  // The figure is sent only once the name is saved; if saving fails, the board is not touched.
  pub::Account::Get().SaveUsername(user, tapData->name).Then([done, user, rank](const Task<Void>& t) {
    if (t.faulted()) {
      done.Reject(t.error());
      return;
    }
    pub::Leaderboards::Get()
        .UpdateStatistics(user, {{rank, double(kSubmittedValue)}}, false)
        .Then([done](const Task<Void>& u) { done.CompleteFrom(u); });
  });
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::GetResults() {
  Task<Void> done;
  // Asks for ten entries from the first place. They go to the log only; the task carries no data.
  pub::Leaderboards::Get()
      .GetResults(RankName, pub::Leaderboards::kUserMember, pub::Leaderboards::kCurrentVersion, 0, 10)
      .Then([done](const Task<std::vector<pub::RankingEntry>>& t) {
        if (t.faulted()) {
          done.Reject(t.error());
          return;
        }
        for (auto& e : t.result())
          Log::Debug(fmt::format(" msg => Rank: {} Username : {} User : {} Num : {}  获取名次", e.rank,
                                 e.user->username, e.user->ToString(), e.value));
        done.Resolve({});
      });
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::GetStatistics() {
  Task<Void> done;
  // The same query as in GetResults, but the entries are dropped: the caller learns only whether
  // the board could be read.
  pub::Leaderboards::Get()
      .GetResults(RankName, pub::Leaderboards::kUserMember, pub::Leaderboards::kCurrentVersion, 0, 10)
      .Then([done](const Task<std::vector<pub::RankingEntry>>& t) {
        if (t.faulted()) {
          done.Reject(t.error());
        } else {
          done.Resolve({});
        }
      });
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::DeleteStatistics() {
  if (!NeedsUser("DeleteStatistics")) return Task<Void>::FromResult({});
  Task<Void> done;
  pub::Leaderboards::Get().DeleteStatistics(tdsUser, {RankName}).Then([done](const Task<Void>& t) {
    done.CompleteFrom(t);
  });
  return done;
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::SubmitFigures(
    std::vector<std::pair<std::string, double>> figures) {
  Task<Void> done;
  // Run either at once or after the anonymous login, so it owns a copy of the figures. It holds a
  // bare this, which is why the delayed call goes through Alive.
  auto submit = [this, done, figures] {
    // Tested again because LoginAnonymously resolves even when it failed; without this test a null
    // user would go to the leaderboard.
    if (!tdsUser) {
      done.Reject({pub::kErrorNotLoggedIn, "未登录"});
      return;
    }
    pub::Leaderboards::Get().UpdateStatistics(tdsUser, figures, true).Then([done](const Task<Void>& t) {
      done.CompleteFrom(t);
    });
  };
  if (tdsUser) {
    submit();
  } else {
    LoginAnonymously().Then(Alive([submit](const Task<Void>&) { submit(); }));
  }
  return done;
}

TapTapManager::Task<std::vector<sdk::publisher::RankingEntry>> TapTapManager::ReadBoard(const std::string& name,
                                                                                       int limit) {
  // The additional "nickname" asks for that field of each entry's user.
  return pub::Leaderboards::Get().GetResults(name, pub::Leaderboards::kUserMember, pub::Leaderboards::kCurrentVersion,
                                             0, limit, {"nickname"});
}

TapTapManager::Task<TapTapManager::Void> TapTapManager::TapFriendsRank() {
  Task<Void> done;
  // Uses the account service's current user and not tdsUser, so NeedsUser is not consulted.
  pub::Leaderboards::Get()
      .QueryFriendsRank(pub::Account::Get().current(), RankName, 0, 10)
      .Then([done](const Task<std::vector<pub::RankingEntry>>& t) {
        if (t.faulted()) {
          done.Reject(t.error());
          return;
        }
        std::string printData;
        for (auto& e : t.result()) {
          // The text grows from pass to pass and is logged each time, so the third log line holds
          // the first three friends. An empty list logs nothing.
          printData +=
              fmt::format("name = {} value = {} rank = {} user = [ id = {} name = {} \n", e.statisticName,
                          e.value, e.rank, e.user->objectId, e.user->Get("nickname"));
          Log::Debug(" msg => printData: " + printData + "  TapTap 好友排行榜列表");
        }
        done.Resolve({});
      });
  return done;
}

// --- achievements

void TapTapManager::Reach(const std::string& id) { pub::Achievements::Get().Reach(id); }

void TapTapManager::GrowSteps(int step) {
  pub::Achievements::Get().GrowSteps(kAchievementStepId, step);
  pub::Achievements::Get().MakeSteps(kAchievementStepId, step);
}

void TapTapManager::SetShowToast(bool isShow) { pub::Achievements::Get().SetShowToast(isShow); }
void TapTapManager::ShowAchievementPage() { pub::Achievements::Get().ShowAchievementPage(); }

// --- social feed

void TapTapManager::FetchNotification() { pub::Moments::Get().FetchNotification(); }
void TapTapManager::OpenTapMoment() { pub::Moments::Get().Open(pub::Orientation::Landscape); }

void TapTapManager::CloseTapMoment(const std::string& content) {
  // The content is the start of the question: "A" is shown as "A，进入游戏". The overload without an
  // argument closes without asking.
  pub::Moments::Get().CloseWithConfirmWindow("提示", content + "，进入游戏");
}

void TapTapManager::CloseTapMoment() { pub::Moments::Get().Close(); }

void TapTapManager::PublishTapMoment() {
  pub::Moments::Get().Publish(pub::Orientation::Landscape, {"imgpath01", "imgpath02", "imgpath03"},
                              "我是描述");
}

// --- notice board and store pages

void TapTapManager::OpenTapBillBoard() {
  // The outcome goes to the log only, so the continuation captures nothing and may run after the
  // component is gone.
  pub::NoticeBoard::Get().Open().Then([](const Task<Void>& t) {
    if (t.succeeded()) {
      Log::Debug(" msg => 打开公告成功  打开公告");
    } else {
      Log::Debug(fmt::format(" msg => 打开公告失败 code {} errorDescription {} 打开公告", t.error().code,
                             t.error().message));
    }
  });
}

TapTapManager::Task<bool> TapTapManager::QueryBadgeDetails() {
  Task<bool> done;
  pub::NoticeBoard::Get().QueryBadgeDetails().Then([done](const Task<pub::BadgeDetails>& t) {
    if (t.faulted()) {
      Log::Debug(fmt::format(" msg => 获取小红点信息失败 code {} errorDescription {} 获取小红点",
                             t.error().code, t.error().message));
      done.Reject(t.error());
    } else if (t.result().showRedDot == 1) {
      Log::Debug(" msg => 有新的公告信息  获取小红点信息成功");
      done.Resolve(true);
    } else {
      Log::Debug(" msg => 没有新的公告信息  获取小红点信息成功");
      done.Resolve(false);
    }
  });
  return done;
}

void TapTapManager::OpenReviewInTapTap() {
  pub::StorePages::Get().OpenReviewPage(appId).Then([](const Task<Void>& t) {
    if (t.succeeded()) Log::Debug("打开游戏评论区成功");
  });
}

void TapTapManager::UpdateGameAndFailToWebInTapTap() { pub::StorePages::Get().OpenUpdatePage(appId); }

}  // namespace game
