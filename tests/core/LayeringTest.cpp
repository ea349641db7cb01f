#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Where each file of src/ stands: its group and the floor the group stands on. A file may include
// the files of its own group and of the groups on lower floors, never a sibling on its own floor
// nor anything above it, so every floor builds, tests and reads without the ones over it. The
// longest matching path wins, so a file that is a seam for a lower floor (the sprite loader the
// resources fill in) stands apart from its folder.
struct Place {
  const char* path;
  int floor;
  const char* group = nullptr;  // null: the path itself is the group
};
const Place kPlaces[] = {
    // The engine's foundation: nodes, components, clock, log, paths, input, settings, preferences
    // and the loader of system libraries.
    {"engine/", 0},
    {"engine/input/", 0, "engine/"},
    {"engine/settings/", 0, "engine/"},
    {"engine/prefs/", 0, "engine/"},
    {"engine/platform/SharedLibrary.", 0, "engine/"},
    {"engine/platform/StorageSyncWeb.", 0, "engine/"},  // the page's side of engine/prefs/StorageSync
    // Pictures, then the assets, then what is made of them, then the controls and their motion.
    {"engine/render/", 1},
    {"engine/ui/SpriteLoader.", 2},
    {"engine/resources/", 3},
    {"engine/text/", 4},
    {"engine/audio/", 4},
    {"engine/ui/", 5},
    {"engine/tween/", 6},
    // The engine that owns the roots and runs a frame, and the window around it.
    {"engine/Engine.", 7},
    {"engine/FrameStats.", 7, "engine/Engine."},
    {"engine/platform/", 7},
    // One boot of the game; the scenario runner drives it; the application shell runs either.
    {"engine/app/Session.", 8},
    {"engine/app/DataFolder.", 8, "engine/app/Session."},
    {"engine/runner/", 9},
    {"engine/app/", 10},
    // The stand-ins for the vendor SDKs, over the engine.
    {"sdk/net/", 10},
    {"sdk/saveslot/", 10},
    {"sdk/ads/", 10},
    {"sdk/publisher/", 11},
    // The game, over the SDKs.
    {"game/core/", 20},
    {"game/data/", 21},
    {"game/player/", 22},
    {"game/ads/", 23},
    {"game/platform/", 23},
    {"game/screens/", 24},
    {"game/sim/", 24},
    {"game/startup/", 25},
    {"game/", 26},
    {"app/", 27},
};

struct Placed {
  std::string group;
  int floor = -1;
};

Placed PlaceOf(const std::string& path) {
  const Place* best = nullptr;
  for (const Place& p : kPlaces)
    if (path.rfind(p.path, 0) == 0 && (!best || std::string(p.path).size() > std::string(best->path).size()))
      best = &p;
  if (!best) return {};
  return {best->group ? best->group : best->path, best->floor};
}

using Includes = std::set<std::pair<std::string, std::string>>;
// Includes that still run against the floors, each to be mended, none to be added: the resource
// table holds audio clips.
const Includes kStillToMend = {
    {"engine/resources/Resources.cpp", "engine/audio/AudioClip.h"},
};
// The same for the core's SDK includes: its scenario commands answer the compliance kit's window.
const Includes kCoreSdkStillToMend = {
    {"game/core/CoreScenarioCommands.cpp", "sdk/publisher/ComplianceKit.h"},
};

struct Include {
  std::string file;  // relative to src/
  int line = 0;
  std::string target;  // as written, relative to src/
};

std::vector<Include> IncludesBelow(const fs::path& src) {
  const std::regex include(R"re(^\s*#\s*include\s+"((?:engine|sdk|game|app)/[^"]+)")re");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      std::smatch m;
      if (std::regex_search(text, m, include)) out.push_back({file, number, m[1].str()});
    }
  }
  return out;
}

const fs::path kSrc = fs::path(AC_SOURCE_ROOT) / "src";

// Each folder of the game includes only the folders below it, so the core framework can be
// built, tested and reused without the game's rules and screens.
TEST(Layering, EachGameFolderIncludesOnlyTheFoldersBelowIt) {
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


TEST(Layering, EveryFileOfTheSourceHasAFloor) {
  for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
    if (!entry.is_regular_file()) continue;
    const std::string file = fs::relative(entry.path(), kSrc).generic_string();
    EXPECT_GE(PlaceOf(file).floor, 0) << file << " stands on no floor of the layering table";
  }
}

TEST(Layering, EachFileIncludesOnlyItsGroupAndTheFloorsBelowIt) {
  Includes stillThere;
  for (const Include& inc : IncludesBelow(kSrc)) {
    const Placed from = PlaceOf(inc.file);
    const Placed to = PlaceOf(inc.target);
    if (to.floor < 0) {
      ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.target << ", which stands on no floor";
      continue;
    }
    if (from.group == to.group || to.floor < from.floor) continue;
    if (kStillToMend.count({inc.file, inc.target})) {
      stillThere.insert({inc.file, inc.target});
      continue;
    }
    ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.target << ": " << to.group
                  << " stands " << (to.floor == from.floor ? "beside " : "above ") << from.group;
  }
  // A mended include leaves the list with it, so the list never hides a new one.
  for (const auto& [file, target] : kStillToMend)
    EXPECT_TRUE(stillThere.count({file, target})) << file << " no longer includes " << target
                                                  << ": take it off the list of includes still to mend";
}

// The core framework knows no ad network nor publisher: what it needs of them is handed in by the
// game's ad and platform folders.
TEST(Layering, TheGameCoreIncludesNoSdk) {
  Includes stillThere;
  for (const Include& inc : IncludesBelow(kSrc)) {
    if (inc.file.rfind("game/core/", 0) != 0 || inc.target.rfind("sdk/", 0) != 0) continue;
    if (kCoreSdkStillToMend.count({inc.file, inc.target})) {
      stillThere.insert({inc.file, inc.target});
      continue;
    }
    ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.target;
  }
  for (const auto& [file, target] : kCoreSdkStillToMend)
    EXPECT_TRUE(stillThere.count({file, target})) << file << " no longer includes " << target
                                                  << ": take it off the list of includes still to mend";
}

// The game sees the system libraries only through the engine and the SDKs, so every rule of it
// runs headless.
TEST(Layering, TheGameIncludesNoSystemLibraryItIsKeptFrom) {
  const std::regex system(R"re(^\s*#\s*include\s+<(SDL|curl/|openssl/|sqlite3))re");
  for (const auto& entry : fs::recursive_directory_iterator(kSrc / "game")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      EXPECT_FALSE(std::regex_search(text, system))
          << fs::relative(entry.path(), kSrc).generic_string() << ":" << number << ": " << text;
    }
  }
}

// The table itself: a path placed twice, or a group split over two floors, would make a floor
// mean two things.
TEST(Layering, TheTableGivesEachGroupOneFloor) {
  std::set<std::string> paths;
  for (const Place& p : kPlaces) {
    EXPECT_TRUE(paths.insert(p.path).second) << p.path << " is placed twice";
    const Placed g = PlaceOf(p.group ? p.group : p.path);
    EXPECT_EQ(g.floor, p.floor) << p.path << " stands on floor " << p.floor << ", its group " << g.group
                                << " on " << g.floor;
  }
}

}  // namespace
