// The one reader every file of the game goes through: regular files only, never blocking, bounded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/BoundedFile.h"
#include "game/sim/Persona.h"

namespace {

namespace fs = std::filesystem;

// The limit is 64 bytes throughout: exact.txt holds just that many and is read whole, while
// over.txt has one more and is refused, not cut short.
TEST(BoundedFile, ReadsRegularFilesAndRefusesEverythingElseClearly) {
  // mkdtemp replaces the X characters in place, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "ac-read-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  std::ofstream(dir / "small.txt") << "hello";
  std::ofstream(dir / "empty.txt").flush();
  std::ofstream(dir / "exact.txt") << std::string(64, 'x');
  std::ofstream(dir / "over.txt") << std::string(65, 'x');
  // Nothing ever writes to this pipe, so a plain blocking open for reading would hang here.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_symlink(dir / "small.txt", dir / "link.txt");
  struct Case {
    fs::path file;
    std::optional<std::string> content;  // nothing: refused
    engine::ReadFault fault;
    const char* says;
  };
  // An empty file gives an empty string, which is distinct from nothing, and a link is judged by
  // its target. /dev/zero has no end, so it must be refused by its kind and not after reading it.
  const Case cases[] = {
      {dir / "small.txt", "hello", engine::ReadFault::None, ""},
      {dir / "empty.txt", "", engine::ReadFault::None, ""},
      {dir / "exact.txt", std::string(64, 'x'), engine::ReadFault::None, ""},
      {dir / "link.txt", "hello", engine::ReadFault::None, ""},
      {dir / "over.txt", std::nullopt, engine::ReadFault::TooLarge, "larger than 64 bytes"},
      {dir / "missing.txt", std::nullopt, engine::ReadFault::Missing, "No such file"},
      {dir, std::nullopt, engine::ReadFault::NotRegular, "it is a folder"},
      {dir / "pipe", std::nullopt, engine::ReadFault::NotRegular, "it is a FIFO"},
      {"/dev/zero", std::nullopt, engine::ReadFault::NotRegular, "it is a character device"},
      {"/dev/null", std::nullopt, engine::ReadFault::NotRegular, "it is a character device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string error;
    // Starts at a value that no case expects, so the reader has to set the fault itself, also to
    // None on success.
    engine::ReadFault fault = engine::ReadFault::Unreadable;
    std::optional<std::string> got = engine::ReadBoundedFile(c.file, 64, &error, &fault);
    EXPECT_EQ(got, c.content);
    EXPECT_EQ(fault, c.fault);
    if (!c.content) {
      EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
  fs::remove_all(dir);
}

// The simulator's personas come through the same reader: a folder, a device or a FIFO given as
// --persona is an error naming it, never a run on nothing or a read without end.
TEST(BoundedFile, APersonaThatIsNotAFileIsRefused) {
  std::string pattern = (fs::temp_directory_path() / "ac-persona-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  ASSERT_EQ(::mkfifo((dir / "pipe.toml").c_str(), 0600), 0);
  const std::pair<std::string, const char*> cases[] = {
      {dir.string() + "/", "it is a folder"},
      {"/dev/zero", "it is a character device"},
      {(dir / "pipe.toml").string(), "it is a FIFO"},
  };
  for (auto& [given, says] : cases) {
    SCOPED_TRACE(given);
    try {
      game::sim::LoadPersona(given);
      // Reached only when nothing was thrown. An exception of another type misses the catch below
      // and fails the test too.
      ADD_FAILURE() << "loaded";
    } catch (const game::sim::PersonaError& e) {
      // The persona error must carry the reader's own reason, so the same wording is looked for
      // here.
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

}  // namespace
