#pragma once
// The runtime's folder helpers over std::filesystem.

#include <string_view>

namespace engine {

class Directory {
public:
    Directory() = delete;

    /// True for an existing folder; false for "", a file or any error; never throws.
    static bool Exists(std::string_view path) noexcept;
    /// Creates the folder and any missing parents; an existing folder is no error.
    static void CreateDirectory(std::string_view path);
};

} // namespace engine
