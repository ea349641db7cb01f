/*
 * Decides whether a player may play and reports it as a code. Startup opens the real-name window,
 * AnswerWindow turns the choice into a code, and for a minor who was let in, Tick watches from the
 * frame hook for the end of the permitted time. The hook and the window belong to one engine,
 * remembered in hookEngine_, and are treated as gone once another engine is current.
 */
#include "sdk/publisher/ComplianceKit.h"

#include <cstdio>
#include <ctime>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace sdk::publisher {

LocalDateTime SystemLocalTime() {
  std::time_t now = engine::WallClock::NowSeconds();
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0, while its weekday already has 0 for Sunday.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

ComplianceKit& ComplianceKit::Get() {
  static ComplianceKit kit;
  return kit;
}

void ComplianceKit::Init(ComplianceConfig config, Callback callback) {
  config_ = std::move(config);
  callback_ = std::move(callback);
  initialised_ = true;
  EnsureFrameHook();
}

void ComplianceKit::Startup(const std::string& userId) {
  if (!initialised_) {
    engine::Log::Error("防沉迷组件未初始化");
    return;
  }
  // Repeated here because Init may have run before there was an engine, or under an earlier one.
  EnsureFrameHook();
  userId_ = userId;
  minorPlaying_ = false;
  ShowWindow();
}

// A holiday lifts only the weekday rule, not the hours. The end hour is exclusive: 20 to 21 admits
// 20:00:00 through 20:59:59.
bool ComplianceKit::InPlayWindow(const LocalDateTime& t) const {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", t.year, t.month, t.day);
  bool permittedDay = t.weekday == 5 || t.weekday == 6 || t.weekday == 0;
  for (auto& h : config_.holidays)
    if (h == date) permittedDay = true;
  return permittedDay && t.hour >= config_.playWindowStartHour && t.hour < config_.playWindowEndHour;
}

void ComplianceKit::AnswerWindow(Answer answer) {
  // The first answer closes the window, so a second tap finds none open and reports nothing.
  if (!windowOpen()) return;
  CloseWindow();
  switch (answer) {
    case Answer::Adult:
      Report(kCompliancePlay, "已通过实名认证");
      break;
    case Answer::Close:
      Report(kComplianceWindowClosed, "实名过程中关闭了实名窗口");
      break;
    case Answer::Minor:
      if (InPlayWindow(clock_())) {
        minorPlaying_ = true;
        Report(kCompliancePlay, "未成年人可游戏时段");
      } else {
        Report(kComplianceNoPlayNow, "当前时段未成年人无法进行游戏");
      }
      break;
  }
}

void ComplianceKit::Tick() {
  if (!minorPlaying_ || InPlayWindow(clock_())) return;
  // Cleared before reporting, so the limit is reported once and not again on each frame.
  minorPlaying_ = false;
  Report(kComplianceTimeLimit, "今日可游戏时长已用完");
}

void ComplianceKit::Report(int code, std::string message) {
  // The callback always comes in a later frame, never inside the tap that caused it.
  engine::MainThread::Post([this, code, message = std::move(message)] {
    // Looked up when the post runs, as Reset may have emptied it in the meantime.
    if (callback_) callback_(code, message);
  });
}

void ComplianceKit::EnsureFrameHook() {
  engine::Engine* e = engine::Engine::Current();
  if (hookEngine_ != e) {
    // A new engine (a restart): the old hook and window went with the old one.
    frameHook_ = 0;
    window_ = nullptr;
    hookEngine_ = nullptr;
  }
  if (!e || frameHook_) return;
  frameHook_ = e->AddFrameHook([this] { Tick(); });
  hookEngine_ = e;
}

bool ComplianceKit::windowOpen() const {
  return window_ != nullptr && hookEngine_ == engine::Engine::Current();
}

void ComplianceKit::CloseWindow() {
  if (windowOpen()) window_->Destroy();
  window_ = nullptr;
}

void ComplianceKit::Reset() {
  // The hook is removed only from the engine it was added to; its id means nothing to another one.
  if (auto* e = engine::Engine::Current(); e && hookEngine_ == e && frameHook_) e->RemoveFrameHook(frameHook_);
  frameHook_ = 0;
  hookEngine_ = nullptr;
  window_ = nullptr;
  callback_ = nullptr;
  config_ = {};
  clock_ = SystemLocalTime;
  userId_.clear();
  initialised_ = false;
  minorPlaying_ = false;
}

}  // namespace sdk::publisher
