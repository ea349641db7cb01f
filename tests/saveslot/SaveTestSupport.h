/*
 * Gives the save tests a throwaway folder, a saveable whose load can be made to fail, and two
 * helpers that look at what a store left on disk.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/AtomicFile.h"
#include "sdk/saveslot/SaveSlotStore.h"

// A fresh empty folder for one test, removed afterwards.
class TempFolder {
 public:
  explicit TempFolder(std::filesystem::path parent = std::filesystem::temp_directory_path()) {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string that ends
    // in them.
    std::string pattern = (parent / "ac-save-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // With an error_code, a failed removal is reported there instead of thrown out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// A saveable holding one text.
class TextSaveable : public saveslot::ISaveable {
 public:
  std::optional<std::string> text;
  bool readable = true;  // whether OnLoad accepts what it is given
  int loads = 0;
  std::optional<std::string> OnSave() override { return text; }
  bool OnLoad(const std::string& data) override {
    ++loads;
    // A refused load still counts in loads but leaves the old text alone.
    if (!readable || data.rfind("bad", 0) == 0) return false;
    text = data;
    return true;
  }
  bool OnSaveCondition() override { return true; }
};

// A file that yields no bytes reads as empty text, so this can't tell a missing file from an empty
// one.
inline std::string ReadFile(const std::filesystem::path& p) {
  return engine::ReadFileBytes(p).value_or("");
}

inline std::vector<std::filesystem::path> FilesWith(const std::filesystem::path& folder, const std::string& fragment) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(fragment) != std::string::npos) out.push_back(e.path());
  return out;
}
