#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Each folder of the game includes only the folders below it, so the core framework can be
// built, tested and reused without the game's rules and screens.
TEST(Layering, EachGameFolderIncludesOnlyTheFoldersBelowIt) {
  namespace fs = std::filesystem;
  const fs::path game = fs::path(AC_SOURCE_ROOT) / "src/game";
  struct Rule {
    std::string folder;
    std::vector<std::string> allowed;
  } rules[] = {
      {"core", {"core"}},
      {"data", {"core", "data"}},
      {"player", {"core", "data", "player"}},
      {"ads", {"core", "data", "player", "ads"}},
      {"platform", {"core", "data", "player", "platform"}},
  };
  const std::regex include(R"re(#include\s+"game/([^/"]+)/)re");
  for (const auto& rule : rules) {
    for (const auto& entry : fs::recursive_directory_iterator(game / rule.folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        bool ok = std::find(rule.allowed.begin(), rule.allowed.end(), m[1].str()) != rule.allowed.end();
        EXPECT_TRUE(ok) << fs::relative(entry.path(), game).string() << ":" << number << " includes game/"
                        << m[1] << "/, which is not below " << rule.folder << "/";
      }
    }
  }
}

}  // namespace
