#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/player/HurdleData.h"

namespace game {

// The challenge: the level's banners stacked down the screen, a countdown, a start and an end
// button. Banners of the attempt closed by the player count towards the stars.
class GamePanel : public UiPanelOf<HurdleData> {
 public:
  ButtonEx* back_btn = nullptr;
  ButtonEx* start_btn = nullptr;
  ButtonEx* end_btn = nullptr;
  engine::Text* timeTxt = nullptr;
  std::vector<std::string> 广告List;
  int32_t CloseNum = 0;
  HurdleData data;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;
  void Update() override;
  // Escape during an attempt asks before leaving; otherwise the back button's answer.
  bool OnBack() override;
  static constexpr const char* kLeaveQuestion = "挑战还在进行，离开将结束这一轮。要离开吗？";

  // Ends the running attempt: closes its banners and shows the result. Only the first of the
  // timer, the end button and the closing of the panel ends it; without a started attempt it
  // does nothing.
  void End();
  void AdsEnd(std::string id);
  // Shows the attempt's banners from Sizi.top down in equal slices of the band above
  // Sizi.bottom, each later one over the one before.
  void ShowRandom();
  // Asks to confirm, then starts an attempt (what "StartButton" does).
  void StartGame();
  // The confirmed start: count from 0, start the level's time and show the banners.
  void BeginAttempt();
  // What "backButton" does: back to the hub; during an attempt, first its end and its result on
  // this screen, and the hub once the result is acknowledged.
  void Leave();

  bool running() const { return running_; }
  // "倒计时: 00:00:0{s}" up to 9 seconds, "倒计时: 00:00:{s}" above; minutes are never carried.
  static std::string CountdownText(int s);

 protected:
  void UpdateData(const HurdleData& d) override;

 private:
  std::vector<std::string> GetRandomBanner(int num);
  void ShowProgress();
  // Lays the attempt's banner views in the order of their slices again when they are not (an ad
  // that loaded late opens on top of all).
  void KeepSliceOrder();
  bool running_ = false;
  bool leaving_ = false;  // the attempt ends because the player leaves
  // Banners of the running attempt the player has already closed: the end takes down only the
  // others, so no ad is counted closed twice.
  std::set<std::string> closedInAttempt_;
  engine::Text* level_txt_ = nullptr;
  engine::Text* goal_txt_ = nullptr;
  engine::Text* explain_txt_ = nullptr;
  engine::Text* goal_stars_txt_ = nullptr;
  engine::Node* goal_card_ = nullptr;
  engine::Text* closed_txt_ = nullptr;
};

}  // namespace game
