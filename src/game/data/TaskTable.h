#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/data/DataRow.h"

namespace game {

class TableAssetLoader;

// What a daily task counts.
enum class TaskKind : int32_t {
  Action = 1,  // growth of the action counter `行为`
  Banner = 2,  // banners closed
  Hurdle = 3,  // challenge levels played to their end
  Feed = 4,    // seconds spent in the immersive feed
};

// One row of the daily task table (Tables/Task_任务_Sheet.csv).
struct 任务 {
  int32_t Id = 0;
  std::string 名字;
  std::string 介绍;
  int32_t 类型 = 0;
  int32_t 行为 = 0;      // the action code of a 类型 1 task, 0 otherwise
  int32_t 目标 = 0;      // the count (or seconds) that completes it
  std::string 奖励;      // item-list text paid on claiming
  int32_t 权重 = 0;      // chance of being drawn into a day's set
  int32_t 每日必做 = 0;  // 1: in every day's set
  std::string Icon;
};

// The task table as read: rows in sheet order with their lines, and the faults of the text.
struct TaskSheet {
  static constexpr std::string_view kSheetClass = "Task_任务_Sheet";
  std::string file;  // "Tables/Task_任务_Sheet.csv"
  std::vector<任务> rows;
  std::vector<int> lines;
  std::vector<DataProblem> problems;
  bool missing = false;

  // The row of `id`, null when there is none (the first row wins a repeated id).
  const 任务* Find(int32_t id) const;
};

// Reads the CSV text of the task table.
TaskSheet ReadTaskSheet(std::string_view csvText, std::string fileLabel);
// Reads the shipped task table from the resources (where the other tables are).
TaskSheet LoadTaskSheet();
// The faults of the rows against the item ids and action codes the game knows.
std::vector<DataProblem> CheckTaskSheet(const TaskSheet& sheet, const std::unordered_set<int32_t>& itemIds,
                                        const std::unordered_set<int32_t>& actionIds);
// Loads the shipped task table and checks it against the loaded item and action tables.
std::vector<DataProblem> ValidateTaskTable(const TableAssetLoader& loader);

}  // namespace game
