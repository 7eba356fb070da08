/*
 * Tests for and creates folders through std::filesystem, turning error codes into false or an
 * IOError.
 */
#include "engine/io/Directory.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/lang/Exceptions.h"

namespace engine {

bool Directory::Exists(std::string_view path) noexcept {
    if (path.empty()) return false;
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(path), error);
}

void Directory::CreateDirectory(std::string_view path) {
    if (path.empty()) throw ArgumentError("Path cannot be the empty string or all whitespace.", "path");
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path), error);
    // An existing folder counts as success; the second test ensures that a folder really stands at
    // the path before returning.
    if (error || !Exists(path)) throw IOError("Could not create the folder '" + std::string(path) + "'.");
}

} // namespace engine
