#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "game/core/ScratchList.h"

namespace game {

// Named timers advanced once per frame: one-shot and repeating countdowns with a handler, and
// stopwatches. A timer is addressed only by its name (see TimerNames.h).
class TimerManager : public engine::Behaviour {
 public:
  enum class TIMER_MODE { NORMAL = 0, REPEAT = 1, ADD = 2 };
  using TimerManagerHandler = std::function<void()>;

  struct Timer {
    std::string m_Name;
    TIMER_MODE m_Mode = TIMER_MODE::NORMAL;
    float m_StartTime = 0;
    float m_duration = 0;
    bool m_Break = false;
    float m_BreakStart = 0;
    float m_BreakDuration = 0;
    // Shared so that a handler which replaces or removes its own timer keeps running safely.
    std::shared_ptr<const TimerManagerHandler> m_TimerEvent;

    float StartTime() const { return m_StartTime; }
    void StartTime(float value) { m_StartTime = value; }
    // Countdowns: time left; stopwatches: running time. Never below 0; frozen while paused.
    float TimeLeft() const;
    float TimeLeftAt(float now) const;

    uint64_t serial = 0;  // tells a restarted timer from the one it replaced
  };

  static inline TimerManager* Instance = nullptr;

  std::map<std::string, Timer, std::less<>> m_TimerList;
  // Scratch of the per-frame pass: the names as they stood when the pass began.
  ScratchNames curList;
  // Scratch of the per-frame pass: the names of the timers that ran out in it, in firing order.
  ScratchNames deleteList;

  bool AddTimer(std::string_view key, float duration, TimerManagerHandler handler);
  bool AddTimerRepeat(std::string_view key, float duration, TimerManagerHandler handler);
  bool AddTimer(std::string_view key);
  bool AddTimer(std::string_view key, float time);
  void BreakTimer(std::string_view key);
  void ResumeTimer(std::string_view key);
  bool Destroy(std::string_view key);
  float GetTimerLeft(std::string_view key) const;
  bool IsRunning(std::string_view key) const;
  void GetTimerEvent(std::string_view key);

  // Engine calls.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool StartCountdown(std::string_view key, float duration, TIMER_MODE mode, TimerManagerHandler handler);
  void Store(std::string_view key, Timer timer);
  void StepTimer(std::string_view name, Timer& timer, float now);
  Timer* FindTimer(std::string_view key);
  const Timer* FindTimer(std::string_view key) const;

  uint64_t nextSerial_ = 1;
};

}  // namespace game
