#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One command of a scenario: its line in the file and its words, the command name first.
struct ScenarioLine {
  int line = 0;
  std::vector<std::string> words;
};

struct Scenario {
  std::string file;  // as it is named in messages
  std::vector<ScenarioLine> lines;
};

// Splits one line into words: spaces or tabs separate them, double quotes hold a word with
// spaces (inside them \" \\ and \n are escapes), and `#` at the start of a word starts a
// comment. False with `error` set for an unterminated quote or an unknown escape.
bool SplitScenarioLine(std::string_view text, std::vector<std::string>& words, std::string& error);

// Parses a whole scenario (UTF-8; a byte-order mark and CR line ends are accepted). Blank and
// comment-only lines are dropped. False with `error` naming "file:line" at the first bad line.
bool ParseScenario(std::string_view text, const std::string& file, Scenario& out, std::string& error);
bool LoadScenario(const std::filesystem::path& path, Scenario& out, std::string& error);
// The largest scenario file read; anything bigger is refused as not a scenario.
inline constexpr uintmax_t kMaxScenarioBytes = 4u << 20;
// False with `error` set unless `path` is a regular file of at most kMaxScenarioBytes.
bool CheckScenarioFile(const std::filesystem::path& path, std::string& error);

// Quotes a word so SplitScenarioLine gives it back unchanged.
std::string QuoteScenarioWord(std::string_view word);

}  // namespace engine
