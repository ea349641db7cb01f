/*
 * Feeds literal scenario text to the parser and checks the words, line numbers and error messages
 * that come back. Single lines go through SplitScenarioLine, whole texts through ParseScenario,
 * and a path on disk through LoadScenario. All three return false on bad input and give the reason
 * in the error string. The last test runs QuoteScenarioWord and the splitter against each other,
 * so their quoting rules must change together.
 */
#include <gtest/gtest.h>

#include "engine/runner/ScenarioParser.h"

namespace engine {
namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> words;
};

TEST(ScenarioParser, SplitsWordsQuotesEscapesAndComments) {
  // A # opens a comment only where a word would begin, so a#b stays whole. Backslash escapes count
  // only inside quotes: path\to keeps its backslash, while a quoted pair of backslashes gives one.
  const SplitCase cases[] = {
      {"tap Start", {"tap", "Start"}},
      {"  tap\tStart  ", {"tap", "Start"}},
      {"", {}},
      {"   ", {}},
      {"# a comment", {}},
      {"   # indented comment", {}},
      {"tap Start # trailing comment", {"tap", "Start"}},
      {"expect-text Title \"Hello world\"", {"expect-text", "Title", "Hello world"}},
      {"type \"\"", {"type", ""}},
      {"type \"say \\\"hi\\\"\"", {"type", "say \"hi\""}},
      {"type \"back\\\\slash\"", {"type", "back\\slash"}},
      {"type \"two\\nlines\"", {"type", "two\nlines"}},
      {"type \"# not a comment\"", {"type", "# not a comment"}},
      {"tap a#b", {"tap", "a#b"}},
      {"expect-log <color=#FF99CC>hi", {"expect-log", "<color=#FF99CC>hi"}},
      {"tap Panel/OK", {"tap", "Panel/OK"}},
      {"tap pre\"fix and\"post", {"tap", "prefix andpost"}},
      {"tap path\\to", {"tap", "path\\to"}},
      {"expect-text 标题 \"广告 收集\"", {"expect-text", "标题", "广告 收集"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(SplitScenarioLine(c.line, words, error)) << c.line << ": " << error;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(ScenarioParser, RejectsUnclosedQuotesAndUnknownEscapes) {
  // The second text ends right after a backslash inside the quotes, and the missing quote is what
  // gets reported, not the escape.
  const std::pair<const char*, const char*> cases[] = {
      {"type \"open", "not closed"},
      {"type \"ends in escape\\", "not closed"},
      {"type \"tab\\t\"", "unknown escape \\t"},
  };
  for (auto& [line, why] : cases) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(SplitScenarioLine(line, words, error)) << line;
    EXPECT_NE(error.find(why), std::string::npos) << line << " gave: " << error;
  }
}

TEST(ScenarioParser, KeepsLineNumbersAndSkipsBlankLines) {
  Scenario s;
  std::string error;
  ASSERT_TRUE(ParseScenario("\xEF\xBB\xBF# start\r\ntap A\r\n\r\n  # note\nwait 1\nquit", "x.scn", s, error))
      << error;
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].line, 2);
  EXPECT_EQ(s.lines[0].words, (std::vector<std::string>{"tap", "A"}));
  EXPECT_EQ(s.lines[1].line, 5);
  EXPECT_EQ(s.lines[2].line, 6);
  EXPECT_EQ(s.file, "x.scn");
}

TEST(ScenarioParser, NamesFileAndLineOfABadLine) {
  Scenario s;
  std::string error;
  EXPECT_FALSE(ParseScenario("tap A\n\ntype \"oops\n", "bad.scn", s, error));
  // A result of 0 from rfind means the message begins with this prefix.
  EXPECT_EQ(error.rfind("bad.scn:3: ", 0), 0u) << error;
  EXPECT_FALSE(ParseScenario("tap A\ntap \xff\xfe\n", "bin.scn", s, error));
  EXPECT_EQ(error, "bin.scn:2: the line is not valid UTF-8");
}

TEST(ScenarioParser, MissingFileIsAnError) {
  Scenario s;
  std::string error;
  EXPECT_FALSE(LoadScenario("/nonexistent/nothing.scn", s, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(ScenarioParser, QuotedWordsSplitBackUnchanged) {
  // The empty word is the telling case: without quotes around it the line would split into one
  // word, not two.
  for (std::string word : {"plain", "two words", "say \"hi\"", "a\\b", "#hash", "", "line\nbreak", "广告"}) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(SplitScenarioLine("type " + QuoteScenarioWord(word), words, error)) << word;
    ASSERT_EQ(words.size(), 2u) << word;
    EXPECT_EQ(words[1], word);
  }
}

}  // namespace
}  // namespace engine
