#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace sdk::publisher {

// Result codes the kit reports through its callback.
enum ComplianceCode : int {
  kCompliancePlay = 500,          // the player may play
  kComplianceLogout = 1000,
  kComplianceSwitchAccount = 1001,
  kComplianceNoPlayNow = 1030,    // a minor outside the permitted play window
  kComplianceTimeLimit = 1050,    // a minor's permitted hour ran out during play
  kComplianceWindowClosed = 9002, // the real-name window was closed
};

// A local calendar time, as the kit's play-time rules read it.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int weekday = 4;                      // 0 = Sunday .. 6 = Saturday
  int hour = 0, minute = 0, second = 0;
};
// Where the kit reads the local time; tests inject a fixed or stepped one.
using LocalClock = std::function<LocalDateTime()>;
LocalDateTime SystemLocalTime();

struct ComplianceConfig {
  std::string clientId;               // the game identifier on the platform
  bool usePlatformLogin = false;      // the platform's own account login
  bool showSwitchAccount = false;     // the switch-account button in the kit's screens
  std::vector<std::string> holidays;  // extra permitted days for minors, "YYYY-MM-DD"
  int playWindowStartHour = 20;       // minors may play from this hour ...
  int playWindowEndHour = 21;         // ... to this one, local time
};

// The publishing platform's play-time compliance kit for minors: a real-name window of its
// own on the overlay, then a code through the callback, always on the main thread in a later
// frame than the answer that caused it.
class ComplianceKit {
 public:
  using Callback = std::function<void(int code, const std::string& message)>;
  enum class Answer { Adult, Minor, Close };

  static ComplianceKit& Get();

  void Init(ComplianceConfig config, Callback callback);
  // Shows the real-name window for `userId`; the answer decides the code.
  void Startup(const std::string& userId);

  // The player's answer to the window (its buttons call this).
  void AnswerWindow(Answer answer);
  // Checks a minor's play window once per frame; the kit hooks it into the frame loop.
  void Tick();

  bool initialised() const { return initialised_; }
  bool windowOpen() const;
  engine::Node* window() const { return windowOpen() ? window_ : nullptr; }
  bool minorPlaying() const { return minorPlaying_; }
  const ComplianceConfig& config() const { return config_; }
  const std::string& userId() const { return userId_; }

  // True when a minor may play at `t`: Friday to Sunday or a configured holiday, within the
  // play window hours.
  bool InPlayWindow(const LocalDateTime& t) const;

  void SetClock(LocalClock clock) { clock_ = std::move(clock); }
  // Forgets everything (tests, engine restarts).
  void Reset();

  // Names of the window's controls (the scenario runner taps them).
  static constexpr const char* kWindowName = "ComplianceWindow";
  static constexpr const char* kAdultButton = "ComplianceAdultButton";
  static constexpr const char* kMinorButton = "ComplianceMinorButton";
  static constexpr const char* kCloseButton = "ComplianceCloseButton";

 private:
  void Report(int code, std::string message);
  void ShowWindow();
  void CloseWindow();
  void EnsureFrameHook();

  ComplianceConfig config_;
  Callback callback_;
  LocalClock clock_ = SystemLocalTime;
  std::string userId_;
  bool initialised_ = false;
  bool minorPlaying_ = false;
  engine::Node* window_ = nullptr;
  int frameHook_ = 0;
  void* hookEngine_ = nullptr;
};

}  // namespace sdk::publisher
