/*
 * Gives each service test a folder tree of its own and services without memory of earlier cases.
 * SetUp saves the three engine paths, builds the tree, redirects the paths and then resets the
 * services; TearDown resets them again before restoring the paths. The static helpers move raw
 * bytes to and from files and count log lines held in memory.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Paths.h"

// Points the engine's folders at a fresh temporary folder (assets, config and data below it)
// and puts them back afterwards, so every case starts from empty files.
class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    oldAssets_ = engine::Paths::AssetRoot();
    oldConfig_ = engine::Paths::ConfigDir();
    oldData_ = engine::Paths::DataDir();
    std::string tmpl = (std::filesystem::temp_directory_path() / "ac-services-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    std::filesystem::create_directories(assets() / "Resources");
    std::filesystem::create_directories(config());
    std::filesystem::create_directories(data());
    engine::Paths::SetAssetRoot(assets());
    engine::Paths::SetConfigDir(config());
    engine::Paths::SetDataDir(data());
    ResetServices();
    // Comes last, so lines logged by the reset do not enter a test's counts.
    engine::Log::ClearMemory();
  }

  void TearDown() override {
    // Runs while the paths still name the temporary tree, so whatever a reset touches on disk
    // belongs to the test.
    ResetServices();
    engine::Paths::SetAssetRoot(oldAssets_);
    engine::Paths::SetConfigDir(oldConfig_);
    engine::Paths::SetDataDir(oldData_);
    std::error_code ec;
    // The error_code form does not throw if something cannot be deleted.
    std::filesystem::remove_all(root_, ec);
  }

  // Forgets every service's in-memory state (what a restart of the game does).
  virtual void ResetServices();

  std::filesystem::path assets() const { return root_ / "assets"; }
  std::filesystem::path resources() const { return root_ / "assets" / "Resources"; }
  std::filesystem::path config() const { return root_ / "config"; }
  std::filesystem::path data() const { return root_ / "data"; }

  static void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Writes a file below assets/Resources/.
  void WriteResource(const std::string& relative, std::string_view bytes) const {
    WriteFile(resources() / relative, bytes);
  }
  static int CountLog(engine::LogLevel level, std::string_view fragment) {
    int n = 0;
    for (auto& l : engine::Log::Lines())
      if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

 private:
  std::filesystem::path root_, oldAssets_, oldConfig_, oldData_;
};
