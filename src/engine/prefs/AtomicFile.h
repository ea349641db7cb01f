#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `bytes` so that a crash at any moment leaves either the old file or the
// new one, never a mix: the bytes go to a temporary file in the same folder, which is flushed
// to disk, renamed over `path`, and the folder entry is flushed too. The folder is created when
// missing. With `keepBackup` the previous contents are kept as `path` + ".bak".
// On failure the old file is untouched, the temporary file is removed, an error naming the file
// and the reason is logged, `error` (when given) receives the same text and `errorCode` the errno
// of the failing call.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool keepBackup,
                     std::string* error = nullptr, int* errorCode = nullptr);

// Makes `to` a copy of `from` without ever leaving `to` half written: a hard link renamed into
// place, or where links are not allowed a synced copy. False with errno in `errorCode`.
bool ReplaceWithCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                     int* errorCode = nullptr);

// Where a damaged file is set aside beside itself: `path` + ".damaged-YYYYMMDD-HHMMSS" (local
// time), with "-2", "-3", ... when that name is taken already.
std::filesystem::path DamagedName(const std::filesystem::path& path);

// Reads a whole regular file of at most read_limit::kAsset bytes (see ReadBoundedFile); nothing
// when it is missing, unreadable, not a file or too large (the reason goes to `error`).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error = nullptr);

// Where WriteFileAtomic fails on purpose, so tests can show what a failure leaves behind.
enum class AtomicWriteFault {
  None,
  Open,              // the temporary file cannot be created
  MidWrite,          // half of the bytes are written, then the disk is "full"
  Sync,              // flushing the temporary file fails
  Rename,            // replacing the target fails
  CrashBeforeRename  // the process "dies": the temporary file stays, nothing is cleaned up
};
// Applies to the next call only; then resets to None.
void SetAtomicWriteFaultForTesting(AtomicWriteFault fault);

}  // namespace engine
