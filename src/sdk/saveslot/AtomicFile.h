#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace saveslot {

// Replaces `target` with `data` so that a crash at any moment leaves either the old or the new
// file, never a mix: the data goes to a temporary file in the same folder, is flushed to disk,
// renamed over the target, and the folder itself is flushed. With `backup`, the file being
// replaced is kept there (the previous generation); the target exists throughout.
// False, with `error` set, when any step failed; the target is then unchanged.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view data,
                     const std::filesystem::path* backup = nullptr, std::string* error = nullptr);

// Reads a whole file. False when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

}  // namespace saveslot
