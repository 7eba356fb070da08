#pragma once
// The fixed texts of the save store: its true and false words and its log messages.

#include <array>
#include <string_view>

namespace skarvel::PersistenceTexts {

/// Texts that read as true, ignoring case; the last is what SetBool writes for true.
inline constexpr std::array<std::string_view, 4> kTrueWords{"yes", "on", "1", "true"};
/// What SetBool writes for false.
inline constexpr std::string_view kFalseText = "false";

inline constexpr std::string_view kRegistered = "Save storage registered: {0}.";
inline constexpr std::string_view kCurrent = "Save store reads from {0}.";
inline constexpr std::string_view kUnregistered = "Save storage unregistered: {0}.";
inline constexpr std::string_view kNoStorageToRead = "No save storage is registered to read from.";
inline constexpr std::string_view kNoStorageToWrite = "No save storage is registered to write to.";

} // namespace skarvel::PersistenceTexts
