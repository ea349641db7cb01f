/*
 * Reads scenario text into numbered lines of words and writes single words back in the same
 * syntax. LoadScenario checks the file, reads it with a size limit and hands the text to
 * ParseScenario, which validates each line as UTF-8 and splits it with SplitScenarioLine. The
 * first problem stops the work, with a message that names the file and, for a bad line, its
 * number.
 */
#include "engine/runner/ScenarioParser.h"

#include "engine/BoundedFile.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Length of the UTF-8 sequence starting at s[i], or 0 when it is malformed.
size_t Utf8Length(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The high bits of the first byte give the length: 0xC3 starts two bytes, 0xE2 three. A
  // continuation byte such as 0x80 cannot start a sequence and gives 0.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
  if (n == 2 && b < 0xC2) return 0;  // overlong
  return n;
}

bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

// Quoted and bare parts that touch form one word, so a"b c"d is the word "ab cd". On failure
// `words` keeps those completed before the error.
bool SplitScenarioLine(std::string_view text, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    // A # starts a comment only where a word would begin; in a#b it is an ordinary character.
    if (i >= text.size() || text[i] == '#') break;
    std::string word;
    while (i < text.size() && !IsSpace(text[i])) {
      if (text[i] != '"') {
        word += text[i++];
        continue;
      }
      size_t open = i++;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          word += c;
          continue;
        }
        // A backslash at the very end leaves `closed` false, so it is reported as an unclosed
        // quote.
        if (i >= text.size()) break;
        char e = text[i++];
        if (e == '"' || e == '\\')
          word += e;
        else if (e == 'n')
          word += '\n';
        else {
          error = fmt::format("unknown escape \\{} in a quoted word (use \\\" \\\\ or \\n)", e);
          return false;
        }
      }
      if (!closed) {
        error = fmt::format("the quote opened at column {} is not closed", open + 1);
        return false;
      }
    }
    // Pushed even when empty, so "" counts as an argument.
    words.push_back(std::move(word));
  }
  return true;
}

bool ParseScenario(std::string_view text, const std::string& file, Scenario& out, std::string& error) {
  out.file = file;
  out.lines.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int number = 0;
  // A newline at the end of the text does not start another line. Empty text gets one pass and
  // yields no lines.
  while (!text.empty() || number == 0) {
    ++number;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!ValidUtf8(line)) {
      error = fmt::format("{}:{}: the line is not valid UTF-8", file, number);
      return false;
    }
    ScenarioLine parsed{number, {}};
    std::string why;
    if (!SplitScenarioLine(line, parsed.words, why)) {
      error = fmt::format("{}:{}: {}", file, number, why);
      return false;
    }
    // Blank and comment lines are dropped but still counted, so a command after two of them keeps
    // number 3.
    if (!parsed.words.empty()) out.lines.push_back(std::move(parsed));
  }
  return true;
}

bool CheckScenarioFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = fmt::format("{}: cannot read the scenario file{}", path.string(), ec ? ": " + ec.message() : "");
    return false;
  }
  // Tested before the size, since file_size gives no dependable answer for a directory.
  if (!std::filesystem::is_regular_file(status)) {
    error = fmt::format("{}: a scenario is a regular file, this is not one", path.string());
    return false;
  }
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxScenarioBytes) {
    error = fmt::format("{}: the scenario file is larger than {} MB", path.string(), kMaxScenarioBytes >> 20);
    return false;
  }
  return true;
}

bool LoadScenario(const std::filesystem::path& path, Scenario& out, std::string& error) {
  if (!CheckScenarioFile(path, error)) return false;
  // Read through the bounded reader: a file swapped or grown since it was checked is still refused.
  std::string why;
  ReadFault fault = ReadFault::None;
  std::optional<std::string> read = ReadBoundedFile(path, kMaxScenarioBytes, &why, &fault);
  if (!read) {
    // The fault picks the wording, so a refusal here reads like the same refusal from
    // CheckScenarioFile.
    error = fault == ReadFault::TooLarge
                ? fmt::format("{}: the scenario file is larger than {} MB", path.string(), kMaxScenarioBytes >> 20)
            : fault == ReadFault::NotRegular ? fmt::format("{}: a scenario is a regular file, this is not one", path.string())
                                             : fmt::format("{}: cannot read the scenario file ({})", path.string(), why);
    return false;
  }
  std::string text = std::move(*read);
  return ParseScenario(text, path.string(), out, error);
}

// The reverse of SplitScenarioLine for one word: splitting the result gives the word back.
std::string QuoteScenarioWord(std::string_view word) {
  // An empty word would vanish without quotes, and a leading # would turn it into a comment.
  bool plain = !word.empty() && word[0] != '#';
  for (char c : word)
    if (IsSpace(c) || c == '"' || c == '\\' || c == '\n') plain = false;
  if (plain) return std::string(word);
  std::string q = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') q += '\\';
    if (c == '\n') {
      q += "\\n";
      continue;
    }
    q += c;
  }
  return q + "\"";
}

}  // namespace engine
