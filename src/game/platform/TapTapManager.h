#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "game/platform/LocalTicks.h"
#include "game/platform/TapTapData.h"
#include "sdk/net/HttpClient.h"
#include "sdk/publisher/Achievements.h"
#include "sdk/publisher/Leaderboards.h"
#include "sdk/publisher/PlatformUser.h"
#include "sdk/publisher/Task.h"

namespace game {

// How a text becomes the bytes a digest is taken of.
enum class TextEncoding { UTF8, Unicode /* UTF-16, little-endian */ };

// The game's one gateway to the publishing platform beyond the compliance gate: login and the
// platform profile, leaderboards, achievements, the social feed, the notice board, the store
// pages, analytics, the compliance kit's play-time hooks and the signed gift-code request.
// Every operation is an entry point for a scene control; its outcome is this component's
// state and the debug log. Operations that need a login log a warning and do nothing
// without one.
class TapTapManager : public engine::Behaviour {
 public:
  static TapTapManager* ins;

  template <class T>
  using Task = sdk::publisher::Task<T>;
  using Void = sdk::publisher::Void;

  // --- settings (read when created)
  std::string GameChannel = "TapTap";  // platform.game_channel
  std::string ClientId;                // publisher.client_id
  std::string appId;                   // platform.app_id
  std::string RankName;                // platform.rank_name
  std::string postUrl;                 // platform.gift_url
  std::string taptapURL;               // platform.campaign_url
  int32_t rep = 0;                     // nonces generated

  // --- state
  std::optional<TapTapData> tapData;
  sdk::publisher::UserPtr tdsUser;

  // The achievement service's callback; the game has nothing to do on its calls.
  class AchievementCallback : public sdk::publisher::AchievementListener {
   public:
    void OnAchievementSDKInitSuccess() override {}
    void OnAchievementSDKInitFail(const sdk::publisher::PlatformError&) override {}
    void OnAchievementStatusUpdate(const sdk::publisher::AchievementStatus*,
                                   const sdk::publisher::PlatformError*) override {}
  };

  // The gift-code request body; its keys go out in this order.
  struct KeyCodeDataRequest {
    std::string client_id, gift_code, character_id, nonce_str, sign, timestamp;
  };
  // The campaign service's answer.
  struct KeyCodeDataResponse {
    std::string activity_id, nonce_str, timestamp, content, sign;
    bool success = false;
  };
  using RequestHandler = std::function<void(const KeyCodeDataRequest&, const sdk::net::HttpResult&)>;

  void Awake() override;
  void OnDestroy() override;

  // --- account
  Task<Void> LoginAnonymously();
  Task<Void> LoginAsync();
  Task<Void> LoginGetAsync();
  Task<Void> GetCurrent();
  Task<Void> BecomeWithSessionToken(const std::string& session);
  Task<bool> IsAuthenticated();
  Task<bool> IsLoginAsync();
  Task<Void> Logout();
  Task<Void> LoginOutAsync();
  const std::optional<TapTapData>& GetTapTapData() const { return tapData; }
  void ClearTapTapData() { tapData.reset(); }

  // --- compliance kit hooks
  void LoginTap(bool useTapLogin, const std::string& id);
  void LoadGameTime_login();
  void LoadGameTime_leave();

  // --- analytics user properties
  void InitTapDB();
  void SetTapDBID();
  void ClearTapDBUser();
  void SetTapDBUName();
  void SetTapDBULevel(int level);
  void SetTapDBServer(const std::string& server);

  // --- leaderboards
  Task<Void> UpdateStatistics();
  Task<Void> GetResults();
  Task<Void> GetStatistics();
  Task<Void> DeleteStatistics();
  Task<Void> TapFriendsRank();
  // The game's own boards: the player's figures, replacing what was there (an anonymous login
  // first when nobody is logged in), and a board from the first place.
  Task<Void> SubmitFigures(std::vector<std::pair<std::string, double>> figures);
  Task<std::vector<sdk::publisher::RankingEntry>> ReadBoard(const std::string& name, int limit);

  // --- achievements
  void Reach(const std::string& id);
  void GrowSteps(int step);
  void SetShowToast(bool isShow);
  void ShowAchievementPage();

  // --- social feed
  void FetchNotification();
  void OpenTapMoment();
  void CloseTapMoment(const std::string& content);
  void CloseTapMoment();
  void PublishTapMoment();

  // --- notice board and store pages
  void OpenTapBillBoard();
  // Completes with whether the notice board has news for the player (its red dot).
  Task<bool> QueryBadgeDetails();
  void OpenReviewInTapTap();
  void UpdateGameAndFailToWebInTapTap();

  // --- the gift-code request
  // What the player is told of a gift code: whether it was taken, and the service's message
  // (or why no answer came).
  using GiftCodeAnswer = std::function<void(bool success, const std::string& message)>;
  // One code at a time: while a request runs, another is answered at once and not sent.
  void SendKeyCode(const std::string& key, GiftCodeAnswer answer = {});
  // Whether a gift-code exchange is running (the settings screen keeps its button off meanwhile).
  // It ends with the exchange, a frame or two before its answer is handled.
  bool giftCodeBusy() const { return giftBusy_ && http_ && http_->inFlight() > 0; }
  // The player's message for the answer (or its absence) to a gift-code request. Without an
  // answer it says whether the code reached the server: a time-out or an unreadable answer after
  // the request went out is not "not delivered".
  static std::pair<bool, std::string> GiftCodeMessage(const sdk::net::HttpResult& result);
  static std::pair<bool, std::string> GiftCodeMessage(const std::optional<sdk::net::HttpResponse>& response);
  void SendServerRequest(const KeyCodeDataRequest& loginData, RequestHandler handler);
  // The gift-code exchange's time-out: platform.http_timeout_ms held to 1 .. 60 seconds.
  static int HttpTimeoutMs();
  void OnRequestFinished(const KeyCodeDataRequest& request,
                         const std::optional<sdk::net::HttpResponse>& response);
  // SHA-1 of the encoded text as 40 uppercase hexadecimal digits; the failure's message when
  // it cannot be computed.
  static std::string Sha1Sign(const std::string& content, TextEncoding encoding);

  // The request body as JSON, keys in the declared order, every value a string.
  static std::string ToJson(const KeyCodeDataRequest& request);
  // Reads an answer; throws std::runtime_error when it is not a JSON object of the answer's form.
  static KeyCodeDataResponse ParseResponse(const std::string& body);
  // The nonce for clock value `t` and counter `rep` (which it advances).
  static std::string CheckCode(int64_t t, int32_t& rep, int codeCount);
  // The generator's seed for n = t + rep, after rep was advanced to `newRep`.
  static uint32_t CheckCodeSeed(int64_t n, int32_t newRep);

  // Where the gift-code request reads the local time; tests fix it.
  void SetLocalClock(LocalTicksClock clock) { localTicks_ = std::move(clock); }
  int64_t LocalTicks() const { return localTicks_(); }
  sdk::net::HttpClient& http() { return *http_; }

 private:
  std::string GenerateCheckCode(int codeCount);
  // Wraps a continuation so that it does nothing once this component is gone.
  template <class F>
  auto Alive(F fn);
  bool NeedsTapData(const char* operation) const;
  bool NeedsUser(const char* operation) const;

  friend struct GiftCodeTestAccess;

  LocalTicksClock localTicks_ = SystemLocalTicks;
  int64_t nonceTick_ = 0;
  std::set<std::string> noncesThisTick_;
  std::unique_ptr<sdk::net::HttpClient> http_;
  bool giftBusy_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

template <class F>
auto TapTapManager::Alive(F fn) {
  std::weak_ptr<int> weak = alive_;
  return [weak, fn = std::move(fn)](const auto& task) {
    if (weak.lock()) fn(task);
  };
}

}  // namespace game
