/*
 * Writes small files to a temporary directory and checks that a mapping holds a file's exact
 * bytes, while an empty file, a missing one and a directory are refused and leave it empty.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/MappedFile.h"

namespace fs = std::filesystem;
using engine::MappedFile;

namespace {

fs::path Dir() {
  // The process id keeps runs at the same time out of each other's files.
  fs::path d = fs::temp_directory_path() / ("mapped-file-test-" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

TEST(MappedFile, HoldsTheFilesBytesOrSaysItCannot) {
  const fs::path dir = Dir();
  // The length is given because the text holds a zero byte; without it the string would end at
  // "font".
  const std::string text("font\0bytes", 10);
  { std::ofstream(dir / "font.ttf", std::ios::binary) << text; }
  { std::ofstream(dir / "empty.ttf"); }
  struct Case {
    fs::path file;
    bool ok;
  };
  const Case cases[] = {
      {dir / "font.ttf", true}, {dir / "empty.ttf", false}, {dir / "missing.ttf", false}, {dir, false}};
  for (const auto& c : cases) {
    MappedFile f;
    EXPECT_EQ(f.Open(c.file), c.ok) << c.file;
    EXPECT_EQ(f.empty(), !c.ok) << c.file;
    if (c.ok) {
      EXPECT_EQ(f.bytes(), text);
      EXPECT_TRUE(f.mapped());
    }
  }
  // Opening another file lets the first go; a failed open leaves nothing behind.
  MappedFile f;
  ASSERT_TRUE(f.Open(dir / "font.ttf"));
  EXPECT_FALSE(f.Open(dir / "missing.ttf"));
  EXPECT_TRUE(f.bytes().empty());
  fs::remove_all(dir);
}

}  // namespace
