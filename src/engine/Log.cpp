/*
 * Sends each log line to memory, the console, an optional file and the registered listeners, all
 * from one shared state. The public writing calls end in the private Write, which stores and
 * prints under the mutex and calls listeners after releasing it. The mutex is not recursive, so
 * code holding it must not call back into Log.
 */
#include "engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> lines;
  // Must change together with lines, as Write trims by it.
  size_t bytes = 0;  // of the kept lines' text
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
  LogLevel consoleLeast = LogLevel::Debug;
  // Ordered by id, so listeners are called in the order they were added.
  std::map<int, Log::Listener> listeners;
  int nextId = 1;

  LogState() {
    console =
        std::make_shared<spdlog::logger>("console", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    console->set_pattern("%^[%l]%$ %v");
    // The logger itself drops nothing; Write decides by consoleOn and consoleLeast.
    console->set_level(spdlog::level::trace);
  }
};

// Built on first use, so logging works even from another file's static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) { Write(level, text, true); }

void Log::WarningOffConsole(std::string_view text) { Write(LogLevel::Warning, text, false); }

void Log::Write(LogLevel level, std::string_view text, bool console) {
  auto& s = State();
  // Listeners are copied under the lock and called outside it, so one may log, add or remove
  // listeners without deadlock. One removed meanwhile by another thread can still get this line.
  std::vector<Listener> listeners;
  LogLine line{level, std::string(text)};
  {
    std::lock_guard lock(s.mutex);
    s.lines.push_back(line);
    s.bytes += line.text.size();
    // The newest line stays even when it alone is over the budget.
    while (s.lines.size() > 1 && (s.lines.size() > Log::kKeptLines || s.bytes > Log::kKeptBytes)) {
      s.bytes -= s.lines.front().text.size();
      s.lines.pop_front();
    }
    // The text goes in as an argument, not as the format, so braces in a message are printed as
    // they are.
    if (console && s.consoleOn && level >= s.consoleLeast) s.console->log(ToSpd(level), "{}", text);
    if (s.file) {
      s.file->log(ToSpd(level), "{}", text);
      // Warnings and errors reach the file at once; debug lines wait in the buffer, which keeps
      // frequent ones cheap.
      if (level != LogLevel::Debug) s.file->flush();
    }
    for (auto& [id, l] : s.listeners) listeners.push_back(l);
  }
  for (auto& l : listeners) l(line);
}

void Log::SetFile(const std::filesystem::path& file) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) s.file->flush();
  // The old file is let go before the new one is tried, so after a failure there is no file
  // output.
  s.file.reset();
  if (file.empty()) return;
  try {
    std::filesystem::create_directories(file.parent_path());
    s.file = std::make_shared<spdlog::logger>(
        "file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true));
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.file->set_level(spdlog::level::trace);
  } catch (const std::exception& e) {
    // Written straight to the console logger, because Log::Error would lock the mutex already held
    // here.
    s.console->error("cannot open log file {}: {}", file.string(), e.what());
  }
}

void Log::Flush() {
  std::lock_guard lock(State().mutex);
  if (State().file) State().file->flush();
}

void Log::SetConsole(bool on) {
  std::lock_guard lock(State().mutex);
  State().consoleOn = on;
}

void Log::SetConsoleLevel(LogLevel least) {
  std::lock_guard lock(State().mutex);
  State().consoleLeast = least;
}

const std::deque<LogLine>& Log::Lines() { return State().lines; }

// Searches only the lines still in memory, matching case exactly.
bool Log::Contains(std::string_view fragment) {
  std::lock_guard lock(State().mutex);
  for (auto& l : State().lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::ClearMemory() {
  std::lock_guard lock(State().mutex);
  State().lines.clear();
  State().bytes = 0;
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  // Ids are not reused, so removing with an old id can't hit a newer listener.
  int id = State().nextId++;
  State().listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

}  // namespace engine
