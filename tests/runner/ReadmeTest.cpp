// The README documents every scenario command and every option the program has.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The binary's path is in single quotes for the shell, so it may hold spaces. Error output is
// dropped, so the tests see standard output alone; if the pipe can't be opened the result is
// empty.
std::string Output(const std::string& args) {
  std::string cmd = std::string("'") + AC_BINARY_DIR + "/adcollector' " + args + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  if (p) pclose(p);
  return out;
}

const std::string kReadme = std::string(AC_SOURCE_ROOT) + "/README.md";

TEST(Readme, TheCommandTableIsTheOneTheGameLists) {
  std::string readme = Slurp(kReadme);
  auto start = readme.find("<!-- scenario-commands");
  auto end = readme.find("<!-- /scenario-commands -->");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  // The rest of the opening marker's line is skipped, so the comparison starts at the first line
  // of the table. Both markers must be known to exist by now: from npos, the +1 would wrap round
  // to 0.
  start = readme.find('\n', start) + 1;
  EXPECT_EQ(readme.substr(start, end - start), Output("--list-commands"))
      << "run scripts/update-readme to bring the README's command table up to date";
}

TEST(Readme, EveryOptionOfTheHelpIsDocumented) {
  std::string readme = Slurp(kReadme);
  std::string help = Output("--help");
  std::regex option("--[a-z][a-z-]+");
  std::set<std::string> seen;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    seen.insert(it->str());
  // With an empty help text the loop below would pass without checking anything.
  EXPECT_GE(seen.size(), 10u) << help;
  for (auto& o : seen) EXPECT_NE(readme.find("`" + o), std::string::npos) << o << " is not in the README";
}

}  // namespace
