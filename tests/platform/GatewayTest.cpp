// The platform gateway as scene controls use it: login, leaderboards, achievements, the feed,
// the notice board, store pages and analytics, with their log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "platform/PlatformFixture.h"
#include "sdk/publisher/Achievements.h"
#include "sdk/publisher/Analytics.h"
#include "sdk/publisher/Leaderboards.h"
#include "sdk/publisher/Moments.h"
#include "sdk/publisher/NoticeBoard.h"
#include "sdk/publisher/Publisher.h"
#include "sdk/publisher/StorePages.h"

namespace {
using namespace platform_test;
using game::TapTapData;
namespace pub = sdk::publisher;
using ::testing::ElementsAre;

// Reads in binary so that a search sees the bytes exactly as they lie on disk. A file that cannot
// be opened gives an empty string.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using Gateway = GatewayFixture;

// tapData is filled by hand first, so that "left alone" can be told from "reset": after the cancel
// the old openid must still be there, while tdsUser stays null because no account came out of the
// attempt.
TEST_F(Gateway, CancelledLoginLogsFourLinesAndKeepsTapData) {
  m->tapData = TapTapData{"before", "avatar/2", "old-id", "", ""};
  MarkLog();
  auto task = m->LoginAsync();
  // The window is already open when LoginAsync returns; no frame has run in between.
  ASSERT_TRUE(pub::Account::Get().windowOpen());
  ASSERT_TRUE(game->Tap(pub::Account::kCancelButton));
  ASSERT_TRUE(Await(task));
  // A caller cannot find a cancelled login through faulted(). What shows it is tdsUser staying
  // null, and the log lines.
  EXPECT_FALSE(task.faulted()) << "a failed login ends its task normally";
  EXPECT_THAT(NewLines(), ElementsAre("encounter exception:80002 message:用户取消了登录", "一键完成 TapTap 登录 Exception",
                                      "登录取消", "一键完成 Error"));
  ASSERT_TRUE(m->tapData.has_value());
  EXPECT_EQ(m->tapData->openid, "old-id");
  EXPECT_EQ(m->tdsUser, nullptr);
  EXPECT_FALSE(pub::Account::Get().windowOpen());
}

TEST_F(Gateway, LoginThroughTheWindowKeepsTheProfileAndNeverLogsTheToken) {
  MarkLog();
  auto task = m->LoginAsync();
  ASSERT_TRUE(game->Tap(std::string(pub::Account::kAvatarPrefix) + "3"));
  ASSERT_TRUE(game->Tap(pub::Account::kNicknameField));
  // The blanks around the name are there to be trimmed: log, preferences and tapData must all hold
  // the bare 小明.
  game->Type("  小明  ");
  ASSERT_TRUE(game->Tap(pub::Account::kConfirmButton));
  EXPECT_FALSE(task.done()) << "the login completes in a later frame";
  ASSERT_TRUE(Await(task));

  ASSERT_TRUE(m->tapData && m->tdsUser);
  const TapTapData& d = *m->tapData;
  EXPECT_EQ(d.name, "小明");
  EXPECT_EQ(d.avatar, "avatar/3");
  // A login through the window takes the openid from the account's objectId and leaves unionid
  // empty. The profile fetch, tested further down, does it the other way round: it fills unionid
  // and leaves the session token empty.
  EXPECT_EQ(d.openid, m->tdsUser->objectId);
  EXPECT_TRUE(d.unionid.empty());
  // This has to stop the test on failure, because the searches for the token below need a real
  // one: find() with an empty string matches at position 0 of any text.
  ASSERT_EQ(d.sessionToken.size(), 64u) << "32 random bytes in hexadecimal";

  auto lines = NewLines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "login sucess : " + m->tdsUser->ToString());
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 1, lines.begin() + 6),
              ElementsAre("一键完成 TapTap 登录", "用户唯一标识 : " + d.openid, "一键完成 TapTap 登录",
                          "tapData => openid : " + d.openid + " name : 小明 avatar avatar/3", "一键完成 Vectory"));
  // Goes through the whole log, not just the lines since the mark, so an earlier line holding the
  // token would be found too. The log file is searched separately after it.
  for (auto& l : engine::Log::Lines()) EXPECT_EQ(l.text.find(d.sessionToken), std::string::npos) << l.text;
  EXPECT_EQ(game->LogFileText().find(d.sessionToken), std::string::npos);

  EXPECT_EQ(engine::Prefs::GetString("TapTapDataOpenID"), d.openid);
  EXPECT_EQ(engine::Prefs::GetString("TapTapDataName"), "小明");
  EXPECT_EQ(engine::Prefs::GetString("TapTapDataAvatar"), "avatar/3");

  // The platform keeps only the token's digest.
  engine::Prefs::Save();
  // Searching the raw bytes needs no knowledge of the database's tables: the token would show up
  // in whichever field it was stored as plain text.
  std::string db = Slurp(pub::Publisher::Get().databaseFile());
  EXPECT_EQ(db.find(d.sessionToken), std::string::npos);
}

// The nickname decides the account: a second login as Alice gives the same openid but a fresh
// token, and updates the avatar to the number passed, here 4 for "avatar/4". Another nickname
// gives another openid.
TEST_F(Gateway, TheSameNicknameLogsIntoTheSameAccountWithANewSession) {
  LoginAs("Alice");
  std::string id = m->tapData->openid, token = m->tapData->sessionToken;
  LoginAs("Alice", 4);
  EXPECT_EQ(m->tapData->openid, id);
  EXPECT_EQ(m->tapData->avatar, "avatar/4");
  EXPECT_NE(m->tapData->sessionToken, token);
  LoginAs("Bob");
  EXPECT_NE(m->tapData->openid, id);
}

TEST_F(Gateway, TheWindowRefusesAnEmptyOrOverlongNickname) {
  auto task = m->LoginAsync();
  // The first name is blank once trimmed; the second has 17 characters, one more than the sixteen
  // allowed. Both go to the window that LoginAsync opened, which must stay open and show an error
  // text after each refusal.
  for (std::string bad : {"   ", "一二三四五六七八九十一二三四五六七"}) {
    pub::Account::Get().AnswerWindow(bad);
    ASSERT_TRUE(pub::Account::Get().windowOpen()) << bad;
    engine::Node* error = game->Find(pub::Account::kErrorText);
    ASSERT_NE(error, nullptr) << bad;
    EXPECT_FALSE(error->GetComponent<engine::Text>()->text.empty());
  }
  game->Frames(3);
  // A refusal does not end the login. The same task is still pending, even after more frames, and
  // completes once an acceptable name is given.
  EXPECT_FALSE(task.done());
  // Nine characters but 27 bytes in UTF-8, so a limit of sixteen counted in bytes would refuse it.
  pub::Account::Get().AnswerWindow("十六个字以内的名字");
  EXPECT_TRUE(Await(task));
}

TEST_F(Gateway, IsLoginAsyncAnswersTrueWhenNobodyIsLoggedIn) {
  MarkLog();
  auto nobody = m->IsLoginAsync();
  // Even with nobody logged in, where there is nothing to look up, the answer comes in a later
  // frame. Callers have to wait for the task in both cases.
  EXPECT_FALSE(nobody.done());
  ASSERT_TRUE(Await(nobody));
  // Read the result as "a login is needed": true with no user, false once Carol is logged in. Code
  // that branches on it must not take true for "logged in".
  EXPECT_TRUE(nobody.result());
  EXPECT_THAT(NewLines(), ElementsAre("当前未登录"));

  LoginAs("Carol");
  MarkLog();
  auto someone = m->IsLoginAsync();
  ASSERT_TRUE(Await(someone));
  EXPECT_FALSE(someone.result());
  EXPECT_THAT(NewLines(), ElementsAre("已登录", "检查登录状态"));
}

TEST_F(Gateway, SessionsEndWithLogoutAndCanBeAdopted) {
  auto noUser = m->IsAuthenticated();
  // Await answers true once a task has finished, whether it succeeded or faulted, so the fault
  // needs a check of its own.
  ASSERT_TRUE(Await(noUser));
  // Without a user IsAuthenticated faults instead of answering false; look at faulted() before
  // reading the result.
  EXPECT_TRUE(noUser.faulted()) << "no user is logged in";

  LoginAs("Dora");
  // Copied now because logging out clears tapData, and the token is needed afterwards to show that
  // its session is refused.
  std::string token = m->tapData->sessionToken;
  auto valid = m->IsAuthenticated();
  ASSERT_TRUE(Await(valid));
  EXPECT_TRUE(valid.result());

  auto out = m->LoginOutAsync();
  ASSERT_TRUE(Await(out));
  EXPECT_FALSE(m->tapData.has_value());
  auto current = m->GetCurrent();
  ASSERT_TRUE(Await(current));
  // The user is looked at once GetCurrent has finished, not straight after the logout.
  EXPECT_EQ(m->tdsUser, nullptr);

  auto stale = m->BecomeWithSessionToken(token);
  ASSERT_TRUE(Await(stale));
  ASSERT_TRUE(stale.faulted()) << "a logged-out session is gone";
  EXPECT_EQ(stale.error().code, pub::kErrorInvalidSession);

  LoginAs("Dora");
  token = m->tapData->sessionToken;
  game->Restart();  // sessions last for the run
  // The manager has to be taken from ins again after a restart, before anything else uses m.
  m = game::TapTapManager::ins;
  auto after = m->IsLoginAsync();
  ASSERT_TRUE(Await(after));
  EXPECT_TRUE(after.result());
  // The restart ended the login, as IsLoginAsync just answered, but not the session behind it.
  // This token was never logged out, so it can still be adopted, unlike the stale one above, and
  // it brings Dora back as the current user.
  auto adopt = m->BecomeWithSessionToken(token);
  ASSERT_TRUE(Await(adopt));
  EXPECT_FALSE(adopt.faulted());
  EXPECT_EQ(pub::Account::Get().current()->Get("nickname"), "Dora");
}

// No nickname is involved here, so the second login can find the first account only through
// something kept on the device across the restart.
TEST_F(Gateway, AnonymousLoginKeepsTheDevicesAccount) {
  auto first = m->LoginAnonymously();
  ASSERT_TRUE(Await(first));
  ASSERT_NE(m->tdsUser, nullptr);
  EXPECT_TRUE(m->tdsUser->anonymous);
  std::string id = m->tdsUser->objectId;
  game->Restart();
  m = game::TapTapManager::ins;
  auto again = m->LoginAnonymously();
  ASSERT_TRUE(Await(again));
  EXPECT_EQ(m->tdsUser->objectId, id);

  // An anonymous user has no platform profile: the profile task faults and tapData stays absent.
  auto profile = m->LoginGetAsync();
  ASSERT_TRUE(Await(profile));
  EXPECT_TRUE(profile.faulted());
  EXPECT_FALSE(m->tapData.has_value());
}

TEST_F(Gateway, ProfileFetchBuildsTapDataAndLogsItAsJson) {
  LoginAs("Eve", 2);
  std::string openid = m->tapData->openid;
  MarkLog();
  auto t = m->LoginGetAsync();
  ASSERT_TRUE(Await(t));
  ASSERT_FALSE(t.faulted());
  auto lines = NewLines();
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 can match only at the very start, which makes this a starts-with test.
  // The prefix "profile: " has nine characters, hence the substr(9) that cuts the JSON out of the
  // line.
  ASSERT_EQ(lines[0].rfind("profile: ", 0), 0u) << lines[0];
  auto j = nlohmann::json::parse(lines[0].substr(9));
  EXPECT_EQ(j["name"], "Eve");
  EXPECT_EQ(j["avatar"], "avatar/2");
  EXPECT_FALSE(j.contains("sessionToken"));
  EXPECT_EQ(m->tapData->name, "Eve");
  EXPECT_FALSE(m->tapData->openid.empty());
  EXPECT_FALSE(m->tapData->unionid.empty());
  // The fetch replaces the login's tapData as a whole: the token LoginAs had put there is gone
  // afterwards. Code that still needs the token must copy it before fetching the profile.
  EXPECT_TRUE(m->tapData->sessionToken.empty()) << "the profile carries no session";
  EXPECT_NE(openid, "");
}

TEST_F(Gateway, OperationsThatNeedALoginWarnAndDoNothing) {
  MarkLog();
  m->SetTapDBID();
  m->SetTapDBUName();
  auto update = m->UpdateStatistics();
  auto remove = m->DeleteStatistics();
  m->SendKeyCode("GIFT");
  // Both tasks are finished on return, without a frame and without a fault, so a caller that waits
  // for them is not held up and gets no error. The warning in the log is the sign that nothing was
  // done.
  EXPECT_TRUE(update.done() && !update.faulted());
  EXPECT_TRUE(remove.done() && !remove.faulted());
  auto lines = NewLines();
  for (const char* op : {"SetTapDBID", "SetTapDBUName", "UpdateStatistics", "DeleteStatistics", "SendKeyCode"}) {
    // The level is checked as well as the text: a line that starts with the operation's name but
    // was logged at another level does not count.
    bool warned = std::any_of(engine::Log::Lines().begin(), engine::Log::Lines().end(), [&](const engine::LogLine& l) {
      return l.level == engine::LogLevel::Warning && l.text.rfind(op, 0) == 0;
    });
    EXPECT_TRUE(warned) << op;
  }
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.find("http send") != std::string::npos; }));
  EXPECT_EQ(m->http().inFlight(), 0u);
  // Lets a few frames pass so that work put off to a later frame would have happened before the
  // leaderboard and the analytics file are looked at.
  game->Frames(3);
  auto board = pub::Leaderboards::Get().GetLeaderboard("ads_closed");
  ASSERT_TRUE(Await(board));
  EXPECT_TRUE(board.faulted()) << "nothing was submitted";
  // SetTapDBID and SetTapDBUName are the calls that would have written here; being refused, they
  // do not even create the file.
  EXPECT_FALSE(std::filesystem::exists(pub::Analytics::Get().File()));
}

TEST_F(Gateway, SubmittedScoresAreListedOneLinePerEntry) {
  LoginAs("Fay");
  auto up = m->UpdateStatistics();
  ASSERT_TRUE(Await(up));
  ASSERT_FALSE(up.faulted()) << up.error().message;
  MarkLog();
  auto results = m->GetResults();
  ASSERT_TRUE(Await(results));
  // The listed user carries its id and user name only (no extra keys asked for).
  EXPECT_THAT(NewLines(), ElementsAre(" msg => Rank: 0 Username : Fay User : TDSUser{objectId=" + m->tdsUser->objectId +
                                      ", username=Fay} Num : 25  获取名次"));
  auto del = m->DeleteStatistics();
  ASSERT_TRUE(Await(del));
  MarkLog();
  auto empty = m->GetResults();
  // With the score deleted the listing still completes, but an empty board logs no line at all,
  // not even a heading.
  ASSERT_TRUE(Await(empty));
  EXPECT_TRUE(NewLines().empty());
}

TEST_F(Gateway, FriendsLeaderboardLogsTheGrowingList) {
  std::vector<std::string> ids;
  // The order matters below: ids holds Gus, Hal and Ida at 0, 1 and 2, and Ida, logged in last, is
  // the current user whose friends are ranked.
  for (const char* name : {"Gus", "Hal", "Ida"}) {
    LoginAs(name);
    ids.push_back(m->tdsUser->objectId);
  }
  // Ida (logged in now) and her two friends, with different scores.
  auto& boards = pub::Leaderboards::Get();
  // Chosen so that the ranking differs from the login order. Sorted by score it is Gus 40, Ida 25,
  // Hal 10, which is why the second expected entry uses ids[2] and the third ids[1].
  const double scores[] = {40, 10, 25};
  for (size_t i = 0; i < 3; ++i) {
    // Scores go in through a user loaded by id, so Gus and Hal get theirs without being logged in
    // again.
    auto u = pub::LoadUser(ids[i]);
    ASSERT_TRUE(Await(boards.UpdateStatistics(u, {{"ads_closed", scores[i]}}, false)));
  }
  // Friendship is added from Ida's side alone, which is enough for her list. She appears in it
  // herself between her two friends.
  ASSERT_TRUE(Await(boards.AddFriend(m->tdsUser, ids[0])));
  ASSERT_TRUE(Await(boards.AddFriend(m->tdsUser, ids[1])));

  MarkLog();
  auto t = m->TapFriendsRank();
  ASSERT_TRUE(Await(t));
  ASSERT_FALSE(t.faulted()) << t.error().message;
  std::string e1 = "name = ads_closed value = 40 rank = 0 user = [ id = " + ids[0] + " name = Gus \n";
  std::string e2 = "name = ads_closed value = 25 rank = 1 user = [ id = " + ids[2] + " name = Ida \n";
  std::string e3 = "name = ads_closed value = 10 rank = 2 user = [ id = " + ids[1] + " name = Hal \n";
  const std::string head = " msg => printData: ", tail = "  TapTap 好友排行榜列表";
  // The text is logged once per entry and grows each time: first Gus, then Gus and Ida, then all
  // three. The newline that ends an entry is part of the logged text and does not split it into
  // further log lines.
  EXPECT_THAT(NewLines(), ElementsAre(head + e1 + tail, head + e1 + e2 + tail, head + e1 + e2 + e3 + tail));
}

TEST_F(Gateway, GrowStepsAddsThenSetsTheSteps) {
  struct Spy : pub::AchievementListener {
    std::vector<pub::AchievementStatus> updates;
    void OnAchievementSDKInitSuccess() override {}
    void OnAchievementSDKInitFail(const pub::PlatformError&) override {}
    void OnAchievementStatusUpdate(const pub::AchievementStatus* bean, const pub::PlatformError*) override {
      // Kept as a copy, so the checks do not depend on how long the pointer stays valid after the
      // callback.
      if (bean) updates.push_back(*bean);
    }
  };
  LoginAs("Jo");
  auto spy = std::make_shared<Spy>();
  pub::Achievements::Get().RegisterCallback(spy);
  // Starts from 0 steps: growing by 3 gives 3, then setting 3 leaves 3, so two updates arrive with
  // the same number. They come in later frames, hence the Frames call before looking at the spy.
  m->GrowSteps(3);
  game->Frames(3);
  ASSERT_EQ(spy->updates.size(), 2u) << "one grow, then one set";
  EXPECT_EQ(spy->updates[0].id, "displayID");
  EXPECT_EQ(spy->updates[0].steps, 3);
  EXPECT_EQ(spy->updates[1].steps, 3);

  // From 5 steps: grow to 8; setting 3 never takes steps back.
  m->GrowSteps(2);
  game->Frames(3);
  m->GrowSteps(3);
  game->Frames(3);
  // Three calls with two updates each: 3, 3, then 5, 5, then 8, 8. The set reports an update even
  // when it changes nothing, as with 3 against the 8 already reached.
  ASSERT_EQ(spy->updates.size(), 6u);
  EXPECT_EQ(spy->updates[3].steps, 5);
  EXPECT_EQ(spy->updates[4].steps, 8);
  EXPECT_EQ(spy->updates[5].steps, 8);

  m->Reach("first_close");
  game->Frames(3);
  EXPECT_TRUE(spy->updates.back().reached);
  EXPECT_NE(game->Find(pub::Achievements::kToastName), nullptr) << "the platform's toast is on by default";
  auto all = pub::Achievements::Get().Statuses();
  // One status is the stepped "displayID", the other "first_close", reached in one go. The stepped
  // one is listed first.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].steps, 8);
}

TEST_F(Gateway, AchievementsWithoutAUserFailThroughTheCallback) {
  struct Spy : pub::AchievementListener {
    int errors = 0;
    void OnAchievementSDKInitSuccess() override {}
    void OnAchievementSDKInitFail(const pub::PlatformError&) override {}
    void OnAchievementStatusUpdate(const pub::AchievementStatus*, const pub::PlatformError* error) override {
      if (error) ++errors;
    }
  };
  auto spy = std::make_shared<Spy>();
  pub::Achievements::Get().RegisterCallback(spy);
  m->Reach("x");
  game->Frames(3);
  // One refused call gives exactly one error, and it arrives through the callback in a later
  // frame.
  EXPECT_EQ(spy->errors, 1);
}

TEST_F(Gateway, ClosingTheFeedWithATextShowsTheMessage) {
  m->OpenTapMoment();
  EXPECT_TRUE(pub::Moments::Get().feedOpen());
  EXPECT_EQ(pub::Moments::Get().orientation(), pub::Orientation::Landscape);
  // The caller passes only the first half of the sentence: "已完成" is shown as "已完成，进入游戏" under a
  // fixed title. Closing without a text, as further down, shows no message.
  m->CloseTapMoment("已完成");
  EXPECT_FALSE(pub::Moments::Get().feedOpen());
  ASSERT_TRUE(pub::Moments::Get().messageOpen());
  EXPECT_EQ(game->Find(pub::Moments::kMessageTitle)->GetComponent<engine::Text>()->text, "提示");
  EXPECT_EQ(game->Find(pub::Moments::kMessageText)->GetComponent<engine::Text>()->text, "已完成，进入游戏");
  ASSERT_TRUE(game->Tap(pub::Moments::kMessageOk));
  EXPECT_FALSE(pub::Moments::Get().messageOpen());

  m->OpenTapMoment();
  m->CloseTapMoment();
  EXPECT_FALSE(pub::Moments::Get().feedOpen());
  EXPECT_FALSE(pub::Moments::Get().messageOpen());
}

TEST_F(Gateway, PublishingAddsAPostToTheFeed) {
  std::vector<std::pair<int, std::string>> calls;
  pub::Moments::Get().SetCallback([&](int code, const std::string& msg) { calls.emplace_back(code, msg); });
  m->PublishTapMoment();
  ASSERT_TRUE(pub::Moments::Get().publishOpen());
  ASSERT_TRUE(game->Tap(pub::Moments::kPublishSend));
  // A refused send keeps the window open. The failure itself is reported through the callback in a
  // later frame, so the frames must run before calls is read.
  EXPECT_TRUE(pub::Moments::Get().publishOpen()) << "nobody is logged in to post";
  game->Frames(2);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().first, pub::kMomentPublishFail);
  // Closes the window left over from the refused send, so that the next publish opens it anew.
  ASSERT_TRUE(game->Tap(pub::Moments::kPublishCancel));

  LoginAs("Kim", 5);
  m->PublishTapMoment();
  ASSERT_TRUE(game->Tap(pub::Moments::kPublishSend));
  EXPECT_FALSE(pub::Moments::Get().publishOpen());
  game->Frames(2);
  EXPECT_EQ(calls.back().first, pub::kMomentPublishSuccess);
  auto posts = pub::Moments::Get().Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].author, "Kim");
  // PublishTapMoment takes no arguments: the description and the three image paths are its own
  // fixed values.
  EXPECT_EQ(posts[0].content, "我是描述");
  EXPECT_THAT(posts[0].images, ElementsAre("imgpath01", "imgpath02", "imgpath03"));

  // Another player's post is news for Kim until the feed is opened.
  LoginAs("Lee");
  // Goes to Moments directly because this post needs its own text and no images.
  pub::Moments::Get().Publish(pub::Orientation::Portrait, {}, "你好");
  pub::Moments::Get().SendPublish();
  LoginAs("Kim");
  m->FetchNotification();
  game->Frames(2);
  // The count comes as decimal text in the message. Two posts exist by now, Kim's and Lee's, and
  // only Lee's counts as news for Kim. Logging in as Kim again reaches the same account, since the
  // nickname decides it.
  EXPECT_EQ(calls.back(), std::make_pair(int(pub::kMomentNotification), std::string("1")));
  m->OpenTapMoment();
  ASSERT_NE(game->Find(pub::Moments::kFeedList), nullptr);
  m->FetchNotification();
  game->Frames(2);
  EXPECT_EQ(calls.back().second, "0");
}

TEST_F(Gateway, NoticeBoardOpensAndItsBadgeClearsOnceEveryNoticeIsRead) {
  MarkLog();
  m->QueryBadgeDetails();
  game->Frames(2);
  EXPECT_THAT(NewLines(), ElementsAre(" msg => 有新的公告信息  获取小红点信息成功"));
  m->OpenTapBillBoard();
  game->Frames(2);
  // NewLines moves the mark forward as it reads, so the badge line checked above does not come
  // back here.
  EXPECT_THAT(NewLines(), ElementsAre(" msg => 打开公告成功  打开公告"));
  auto& board = pub::NoticeBoard::Get();
  ASSERT_TRUE(board.open());
  ASSERT_GE(board.notices().size(), 2u);
  EXPECT_GE(board.notices()[0].date, board.notices()[1].date) << "newest first";
  // Starts at 1 because the first notice is already selected when the board opens. Tab names count
  // from 1: with three notices the loop taps tabs 2 and 3, and selected() ends at 2. Leaving a
  // notice out would keep the badge lit.
  for (size_t i = 1; i < board.notices().size(); ++i)
    ASSERT_TRUE(game->Tap(std::string(pub::NoticeBoard::kTabPrefix) + std::to_string(i + 1)));
  EXPECT_EQ(board.selected(), board.notices().size() - 1);
  ASSERT_TRUE(game->Tap(pub::NoticeBoard::kCloseButton));
  EXPECT_FALSE(board.open());
  m->QueryBadgeDetails();
  game->Frames(2);
  EXPECT_THAT(NewLines(), ElementsAre(" msg => 没有新的公告信息  获取小红点信息成功"));
}

struct NoticeFileCase {
  const char* what;
  const char* text;  // null: no file at all
  int code;
};

TEST_F(Gateway, ABadNoticesFileFailsWithItsCodeAndReason) {
  // Each file breaks a single rule: cut-off JSON, a list under the wrong key, a missing title, a
  // thirteenth month, an id used twice. A file that is absent has a code of its own; the others
  // share the one for malformed content.
  const NoticeFileCase cases[] = {
      {"missing", nullptr, pub::kNoticesMissing},
      {"not JSON", "{\"notices\": [", pub::kNoticesMalformed},
      {"no list", "{\"items\": []}", pub::kNoticesMalformed},
      {"no title", R"({"notices": [{"id": "a", "date": "2026-01-01", "content": ""}]})", pub::kNoticesMalformed},
      {"bad date", R"({"notices": [{"id": "a", "title": "t", "date": "2026-13-01", "content": ""}]})",
       pub::kNoticesMalformed},
      {"same id", R"({"notices": [{"id": "a", "title": "t", "date": "2026-01-01", "content": ""},
                                 {"id": "a", "title": "u", "date": "2026-01-02", "content": ""}]})",
       pub::kNoticesMalformed},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A root of its own per case, so that no file from the case before can be read by mistake.
    auto root = game->dataDir() / "assets" / c.what;
    std::filesystem::create_directories(root / "Resources" / "Notices");
    // The folder is made even when there is no text, so "missing" means the file alone. The
    // temporary stream closes at the end of the statement, and the content is on disk before the
    // board reads it.
    if (c.text) std::ofstream(root / "Resources" / "Notices" / "notices.json") << c.text;
    // Works on a copy of the current configuration so that only the asset root changes when Init
    // is called again.
    auto config = pub::Publisher::Get().config();
    config.assetRoot = root;
    pub::Publisher::Get().Init(config);
    MarkLog();
    m->OpenTapBillBoard();
    m->QueryBadgeDetails();
    game->Frames(2);
    auto lines = NewLines();
    // Opening the board and asking for the badge fail independently with the same code, one line
    // each, in the order of the calls.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(" msg => 打开公告失败 code " + std::to_string(c.code) + " errorDescription ", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[0].find("notices.json"), std::string::npos) << "names the file: " << lines[0];
    EXPECT_EQ(lines[1].rfind(" msg => 获取小红点信息失败 code " + std::to_string(c.code), 0), 0u) << lines[1];
    EXPECT_FALSE(pub::NoticeBoard::Get().open());
  }
}

TEST_F(Gateway, StorePagesOpenTheSettingsAddressWithoutAShell) {
  std::vector<std::vector<std::string>> launched;
  // Takes the place of starting a program: it records the arguments and answers true for
  // "launched". The address is one separate argument, so no shell gets to interpret it.
  pub::StorePages::Get().SetLauncher([&](const std::vector<std::string>& argv, std::string&) {
    launched.push_back(argv);
    return true;
  });
  MarkLog();
  m->OpenReviewInTapTap();
  m->UpdateGameAndFailToWebInTapTap();
  EXPECT_TRUE(launched.empty()) << "the page opens in a later frame";
  game->Frames(2);
  EXPECT_THAT(launched, ElementsAre(ElementsAre("xdg-open", "https://store.example/app/218465/review"),
                                    ElementsAre("xdg-open", "https://store.example/app/218465")));
  // Two pages were opened but one line is logged: the update page reports nothing on success.
  EXPECT_THAT(NewLines(), ElementsAre("打开游戏评论区成功"));

  // An app id that is not six digits, or an address that is not plain https, opens nothing.
  launched.clear();
  m->appId = "218465; rm -rf ~";
  m->OpenReviewInTapTap();
  // Put back to a valid id, so that a refusal in the loop can come only from the address: a wrong
  // scheme, a blank inside, quotes, or no address at all.
  m->appId = "218465";
  for (const char* url : {"file:///etc/passwd", "https://a.example/x y", "https://a.example/\"$(id)\"", ""}) {
    engine::Settings::Override("platform.review_url", url);
    m->OpenReviewInTapTap();
  }
  game->Frames(2);
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(NewLines().empty()) << "nothing is logged on failure";
}

TEST_F(Gateway, AnalyticsWritesOneJsonLinePerProperty) {
  m->SetTapDBULevel(3);  // before the analytics are initialised: refused
  LoginAs("Max");
  m->InitTapDB();
  m->SetTapDBID();
  m->SetTapDBUName();
  m->SetTapDBULevel(7);
  // The quotes inside the name have to be escaped in the file for the line to parse, and must come
  // back unchanged at the end.
  m->SetTapDBServer("s1 \"north\"");
  m->ClearTapDBUser();
  std::ifstream in(pub::Analytics::Get().File());
  std::vector<nlohmann::json> lines;
  // parse throws on a line that is not complete JSON, which fails the test, so each line has to
  // stand as a document of its own.
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  // Seven property calls and InitTapDB would make more, but the level sent before initialisation
  // is not written: six lines, and the level among them is 7, not 3.
  ASSERT_EQ(lines.size(), 6u);
  std::vector<std::string> events;
  for (auto& j : lines) {
    events.push_back(j["event"]);
    EXPECT_EQ(j["client_id"], kClientId);
    EXPECT_EQ(j["channel"], "TapTap");
  }
  EXPECT_THAT(events, ElementsAre("init", "set_user", "set_name", "set_level", "set_server", "clear_user"));
  EXPECT_EQ(lines[0]["properties"]["region"], "cn");
  EXPECT_EQ(lines[1]["user_id"], m->tapData->openid);
  EXPECT_EQ(lines[2]["name"], "Max");
  EXPECT_EQ(lines[3]["level"], 7);
  EXPECT_EQ(lines[4]["server"], "s1 \"north\"");
}

TEST_F(Gateway, RunnerCommandsLogInCancelAndRefuseGiftCodesWithoutALogin) {
  game::RegisterPlatformScenarioCommands();
  // The commands run from top to bottom, one per line. The gift code comes first, while nobody is
  // logged in, and the search for "http send" below shows that no request went out for it.
  EXPECT_TRUE(game->Run(R"(giftcode "  GIFT  "
platform cancel-login
expect-log "登录取消"
platform login 小红
expect-log "一键完成 Vectory"
expect-pref TapTapDataName 小红)"));
  EXPECT_TRUE(std::none_of(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                           [](auto& l) { return l.text.find("http send") != std::string::npos; }));
  // RunReport hands back the failure and its message where a plain Run would only tell whether the
  // script passed. The blank nickname is refused by the login window, and the command reports
  // that.
  auto refused = game->RunReport("platform login \"   \"");
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message.find("refused"), std::string::npos) << refused.message;
}

}  // namespace

namespace {
using namespace platform_test;
namespace pub = sdk::publisher;

TEST_F(GatewayFixture, AnSdkThatWasNotStartedRefusesInALaterFrame) {
  pub::Publisher::Get().Shutdown();
  auto login = pub::Account::Get().LoginWithPlatform();
  auto board = pub::Leaderboards::Get().GetResults("ads_closed", "_User", -1, 0, 10);
  // Without a started SDK the calls still hand back a pending task that faults later, the same
  // timing as with a started one, so callers need no second path for an immediate error. No login
  // window appears either.
  EXPECT_FALSE(login.done());
  EXPECT_FALSE(board.done());
  EXPECT_FALSE(pub::Account::Get().windowOpen());
  ASSERT_TRUE(Await(login) && Await(board));
  EXPECT_EQ(login.error().code, pub::kErrorNotInitialised);
  EXPECT_EQ(board.error().code, pub::kErrorNotInitialised);
}

}  // namespace
