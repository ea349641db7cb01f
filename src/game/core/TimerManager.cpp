/*
 * Keeps countdowns and stopwatches in a map by name and works out their time from the clock
 * whenever it is asked, so no per-frame counter is stored. Starting a name that exists replaces
 * that timer under a new serial. Update goes over a snapshot of the names, and StepTimer fires
 * what has run out; handlers may therefore add, restart or destroy timers during the pass. An
 * expired one-shot stays in the map without its handler until it is destroyed or replaced.
 */
#include "game/core/TimerManager.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Node.h"

namespace game {

float TimerManager::Timer::TimeLeft() const { return TimeLeftAt(engine::Time::time()); }

float TimerManager::Timer::TimeLeftAt(float now) const {
  // While paused, the growing pause cancels the growing `now`: a 10 s countdown begun at 0 and
  // paused at 4 reads 10 - 7 + 3 = 6 at time 7.
  float held = m_Break ? now - m_BreakStart : m_BreakDuration;
  float value = m_Mode == TIMER_MODE::ADD ? (now - m_StartTime) - held : m_duration - (now - m_StartTime) + held;
  return std::max(0.f, value);
}

void TimerManager::Awake() {
  if (Instance && Instance != this) {
    node()->RemoveComponent(this);
    return;
  }
  Instance = this;
}

void TimerManager::OnDestroy() {
  // A duplicate removed in Awake must not clear the pointer to the surviving instance.
  if (Instance == this) Instance = nullptr;
}

TimerManager::Timer* TimerManager::FindTimer(std::string_view key) {
  auto it = m_TimerList.find(key);
  return it == m_TimerList.end() ? nullptr : &it->second;
}

const TimerManager::Timer* TimerManager::FindTimer(std::string_view key) const {
  auto it = m_TimerList.find(key);
  return it == m_TimerList.end() ? nullptr : &it->second;
}

void TimerManager::Store(std::string_view key, Timer timer) {
  timer.serial = nextSerial_++;
  if (Timer* existing = FindTimer(key))
    *existing = std::move(timer);
  else
    m_TimerList.emplace(std::string(key), std::move(timer));
}

bool TimerManager::StartCountdown(std::string_view key, float duration, TIMER_MODE mode, TimerManagerHandler handler) {
  if (key.empty() || duration < 0) return false;
  Timer t;
  t.m_Name = std::string(key);
  t.m_Mode = mode;
  t.m_StartTime = engine::Time::time();
  t.m_duration = duration;
  if (handler) t.m_TimerEvent = std::make_shared<const TimerManagerHandler>(std::move(handler));
  Store(key, std::move(t));
  return true;
}

bool TimerManager::AddTimer(std::string_view key, float duration, TimerManagerHandler handler) {
  return StartCountdown(key, duration, TIMER_MODE::NORMAL, std::move(handler));
}

bool TimerManager::AddTimerRepeat(std::string_view key, float duration, TimerManagerHandler handler) {
  return StartCountdown(key, duration, TIMER_MODE::REPEAT, std::move(handler));
}

bool TimerManager::AddTimer(std::string_view key) {
  if (key.empty()) return false;
  Timer t;
  t.m_Name = std::string(key);
  t.m_Mode = TIMER_MODE::ADD;
  t.m_StartTime = engine::Time::time();
  Store(key, std::move(t));
  return true;
}

bool TimerManager::AddTimer(std::string_view key, float time) {
  if (key.empty()) return false;
  Timer* t = FindTimer(key);
  if (!t) return false;
  // Stopwatches do not read m_duration, so this changes only countdowns.
  t->m_duration += time;
  return true;
}

void TimerManager::BreakTimer(std::string_view key) {
  Timer* t = FindTimer(key);
  if (!t || t->m_Break) return;
  t->m_Break = true;
  t->m_BreakStart = engine::Time::time();
}

void TimerManager::ResumeTimer(std::string_view key) {
  Timer* t = FindTimer(key);
  if (!t || !t->m_Break) return;
  t->m_Break = false;
  // Moving the start by the pause length keeps the time left: paused from 4 to 7, a start of 0
  // becomes 3.
  t->m_StartTime += engine::Time::time() - t->m_BreakStart;
}

bool TimerManager::Destroy(std::string_view key) {
  auto it = m_TimerList.find(key);
  if (it == m_TimerList.end()) return false;
  m_TimerList.erase(it);
  return true;
}

float TimerManager::GetTimerLeft(std::string_view key) const {
  const Timer* t = FindTimer(key);
  return t ? t->TimeLeft() : 0.f;
}

// Also true for a timer that is paused, or that has run out but is still in the map.
bool TimerManager::IsRunning(std::string_view key) const { return FindTimer(key) != nullptr; }

// Drops the handler only; the timer keeps its time and stays in the map.
void TimerManager::GetTimerEvent(std::string_view key) {
  if (Timer* t = FindTimer(key)) t->m_TimerEvent.reset();
}

void TimerManager::Update() {
  if (m_TimerList.empty()) return;
  curList.Clear();
  deleteList.Clear();
  for (const auto& entry : m_TimerList) curList.Push(entry.first);
  const float now = engine::Time::time();
  for (const std::string& name : curList) {
    // Removed by an earlier handler of this pass: skipped. Restarted: looked up afresh.
    if (Timer* t = FindTimer(name)) StepTimer(name, *t, now);
  }
}

void TimerManager::StepTimer(std::string_view name, Timer& timer, float now) {
  if (timer.m_Break) return;
  if (timer.TimeLeftAt(now) > 0) return;
  deleteList.Push(name);
  // After the handler (even one that throws): a repeating timer restarts from this frame, any
  // other loses its handler. Not if the handler removed or replaced the timer meanwhile.
  struct AfterFire {
    TimerManager& self;
    std::string_view name;
    uint64_t serial;
    float now;
    ~AfterFire() {
      // Looked up again by name, since the handler may have erased the entry that `timer` refers
      // to.
      Timer* t = self.FindTimer(name);
      if (!t || t->serial != serial) return;
      if (t->m_Mode == TIMER_MODE::REPEAT) {
        // Counts from the firing frame, so lateness is not caught up: a 50 s timer fired at 50.02
        // is next due at 100.02.
        t->m_StartTime = now;
        t->m_BreakDuration = 0;
      } else {
        t->m_TimerEvent.reset();
      }
    }
  } after{*this, name, timer.serial, now};
  if (auto handler = timer.m_TimerEvent; handler && *handler) (*handler)();
}

}  // namespace game
