#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Upper bounds of the files the game reads, by kind. Each is far above what the game itself ever
// writes or ships, and far below what would hurt a player's machine.
namespace read_limit {
inline constexpr size_t kSave = size_t(16) << 20;      // a slot file, a record given to load-player
inline constexpr size_t kSmall = size_t(1) << 20;      // prefs.json, settings.toml, a persona
inline constexpr size_t kScenario = size_t(4) << 20;   // a scenario script
inline constexpr size_t kAsset = size_t(64) << 20;     // a prefab, a table, a sound, a picture
}  // namespace read_limit

// Why a read failed, for callers that treat some failures apart (a missing file is often normal).
enum class ReadFault { None, Missing, NotRegular, TooLarge, Unreadable };

// Reads a whole file of at most `limit` bytes. Only a regular file is read: a folder, a device
// (/dev/zero), a FIFO or a socket is refused without blocking, with an error naming the file and
// what it is, as is a file larger than `limit` (checked before reading and again while reading,
// for a file that grows). Nothing with `error` and `fault` set on any failure.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, size_t limit,
                                           std::string* error = nullptr, ReadFault* fault = nullptr);

}  // namespace engine
