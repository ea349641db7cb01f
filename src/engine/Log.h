#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The game's log: debug, warning and error lines to the console and to a file in the data
// folder. Messages are written exactly as given, so tests and scenarios can match them.
// The most recent lines are also kept in memory (tests and `expect-log` read them): at most
// kKeptLines lines and kKeptBytes of their text, the oldest let go one by one as new ones come,
// so a long session's log holds a steady amount of memory (the file keeps every line). Showing
// and closing an ad logs about ten lines: the memory holds the last thousand or so of them.
class Log {
 public:
  static constexpr size_t kKeptLines = 10000;
  static constexpr size_t kKeptBytes = 1 << 20;
  static void Debug(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // A warning for the file, the memory and the listeners only: for a line repeated all along a
  // run, which the console shows the first time (through Warning) and then no more.
  static void WarningOffConsole(std::string_view text);

  // Starts writing to `file` as well (created with its folder); empty path stops file output.
  static void SetFile(const std::filesystem::path& file);
  static void SetConsole(bool on);
  // The least level the console shows (the file and the memory keep every line). The
  // program shows warnings and errors unless asked to be verbose.
  static void SetConsoleLevel(LogLevel least);
  // Writes what the file sink still buffers (debug lines are not flushed one by one).
  static void Flush();

  static const std::deque<LogLine>& Lines();
  static bool Contains(std::string_view fragment);
  static void ClearMemory();

  // Called for every line written; tests use it to watch the log. Returns an id for removal.
  using Listener = std::function<void(const LogLine&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

 private:
  static void Write(LogLevel level, std::string_view text, bool console);
};

}  // namespace engine
