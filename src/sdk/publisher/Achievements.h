#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/publisher/Task.h"

namespace engine {
class Node;
}

namespace sdk::publisher {

// One achievement of the current user.
struct AchievementStatus {
  std::string id;
  int steps = 0;
  bool reached = false;
};

// What the achievement service tells the game.
class AchievementListener {
 public:
  virtual ~AchievementListener() = default;
  virtual void OnAchievementSDKInitSuccess() = 0;
  virtual void OnAchievementSDKInitFail(const PlatformError& error) = 0;
  // `bean` is the achievement after a change; `error` is set (and `bean` null) when a change failed.
  virtual void OnAchievementStatusUpdate(const AchievementStatus* bean, const PlatformError* error) = 0;
};

// The platform's achievements of the current user, kept in the platform's database. Any id
// is an achievement: reaching one marks it, steps only ever grow. Changes are reported to the
// listener in a later frame; a reached achievement shows the platform's toast when asked to.
class Achievements {
 public:
  static Achievements& Get();

  void RegisterCallback(std::shared_ptr<AchievementListener> listener);
  // Loads the current user's achievements; the listener hears success or failure.
  void InitData();
  void Reach(const std::string& id);
  // Adds `steps` (> 0) to the achievement's steps.
  void GrowSteps(const std::string& id, int steps);
  // Raises the achievement's steps to `steps`; they never go down.
  void MakeSteps(const std::string& id, int steps);
  void SetShowToast(bool show) { showToast_ = show; }
  bool showToast() const { return showToast_; }
  void ShowAchievementPage();

  // The current user's achievements, in the order they were first changed.
  std::vector<AchievementStatus> Statuses();
  bool initialised() const { return initialised_; }

  static constexpr const char* kPageName = "TapAchievementPage";
  static constexpr const char* kPageClose = "TapAchievementClose";
  static constexpr const char* kToastName = "TapAchievementToast";

  void Reset();

 private:
  enum class Change { Reach, Grow, Make };
  void Apply(const std::string& id, Change change, int steps);
  void ShowToast(const std::string& id);

  std::shared_ptr<AchievementListener> listener_;
  bool showToast_ = true;
  bool initialised_ = false;
};

}  // namespace sdk::publisher
