#include "game/sim/SimRuntime.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "game/ads/AdsManager.h"
#include "game/core/CoreManagers.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/TableAssetLoader.h"
#include "game/player/ActionManager.h"
#include "game/player/HurdleManager.h"
#include "game/player/LocalData.h"
#include "game/player/SkillManager.h"
#include "game/player/TaskManager.h"
#include "game/sim/TableSet.h"

namespace game::sim {

SimRuntime::SimRuntime() : SimRuntime(TableSet::Load({})) {}

SimRuntime::SimRuntime(const TableSet& given) : set_(std::make_unique<TableSet>(given)) {
  const TableSet& tables = *set_;
  engine::EngineOptions options;
  options.virtualClock = true;
  engine_ = std::make_unique<engine::Engine>(options);

  tables_ = std::make_unique<GameDataManager>();
  tables_->Awake();
  tables_->LoadData(tables.Loader());
  tables_->CreateManagers();

  engine::Node& scene = engine_->scene();
  AddCoreManagers(scene);
  scene.AddChild("ActionManager")->AddComponent<ActionManager>();
  scene.AddChild("SkillManager")->AddComponent<SkillManager>();
  scene.AddChild("HurdleManager")->AddComponent<HurdleManager>();
  // The daily tasks live on a calendar of their own: day 0 is the first day of play.
  TaskManager* tasks = scene.AddChild("TaskManager")->AddComponent<TaskManager>();
  tasks->SetSheet(tables.Tasks());
  tasks->SetClock([this] {
    using namespace std::chrono;
    const year_month_day d{sys_days{year{2027} / January / 1} + days{day_}};
    LocalDateTime t;
    t.year = int(d.year());
    t.month = int(unsigned(d.month()));
    t.day = int(unsigned(d.day()));
    t.hour = 12;
    return t;
  });
  // The ad manager is never started: without the SDK's format managers it still counts every
  // show, close and skip, pays first shows and skips, and turns watching time into drops.
  scene.AddChild("AdsManager")->AddComponent<AdsManager>();
  engine_->Step();  // Awake and Start of every manager (the action counters start listening)
  previousClock_ = engine::Time::clock();
  engine::Time::SetClock(&clock_);
}

SimRuntime::~SimRuntime() {
  engine::Time::SetClock(previousClock_);
  LocalData::playerData.reset();
  LocalData::skillContent.reset();
  engine_.reset();
  if (tables_) tables_->OnDestroy();
}

void SimRuntime::NewPlayer(uint64_t seed) {
  engine::Random::Seed(seed);
  clock_.Set(0);
  if (TimerManager* timers = Service<TimerManager>()) timers->m_TimerList.clear();
  LocalData::playerData = std::make_unique<PlayerData>();
  // The record's identifier picks the daily tasks: it must follow the seed, not the system.
  char id[40];
  std::snprintf(id, sizeof id, "sim-%016llx", static_cast<unsigned long long>(seed));
  LocalData::playerData->id = id;
  day_ = 0;
  if (TaskManager* tasks = Service<TaskManager>()) tasks->OnLoad("");
  LocalData::skillContent.reset();
  engine::Log::ClearMemory();
}

}  // namespace game::sim
