/*
 * Holds the content root behind a mutex and turns content-relative paths into files below it.
 * ReadText and Exists both go through Resolve, so the path rules live in one place; a refused path
 * is an exception from ReadText but false from Exists.
 */
#include "engine/content/ContentFolder.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {

const std::filesystem::path kDefaultRoot = "content";

struct RootState {
    std::mutex lock;
    std::filesystem::path root = kDefaultRoot;
};

RootState& TheContentRoot() {
    static auto* state = new RootState();
    return *state;
}

// Initialising this constant performs the registration; its value is not read. The first callback
// restores the default root, the second tells whether it is in force.
[[maybe_unused]] const bool contentRootRegistered = StaticState::Register(
    "ContentFolder",
    [] {
        std::lock_guard guard(TheContentRoot().lock);
        TheContentRoot().root = kDefaultRoot;
    },
    [] {
        std::lock_guard guard(TheContentRoot().lock);
        return TheContentRoot().root == kDefaultRoot;
    });

} // namespace

std::filesystem::path ContentFolder::Root() {
    std::lock_guard guard(TheContentRoot().lock);
    return TheContentRoot().root;
}

void ContentFolder::set_Root(const std::filesystem::path& folder) {
    std::lock_guard guard(TheContentRoot().lock);
    TheContentRoot().root = folder;
}

std::filesystem::path ContentFolder::Resolve(std::string_view relativePath) {
    const std::filesystem::path relative{std::string(relativePath)};
    if (relativePath.empty()) throw ArgumentError("A content path cannot be empty.", "path");
    // Joining a rooted path would replace the root folder instead of extending it. On Windows
    // "C:x" and "\x" are not absolute, so the root name and root directory are tested too.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        throw ArgumentError("Content path '" + std::string(relativePath) + "' must be relative to the content folder.",
                            "path");
    // Lexical check: no step may climb above the folder, whatever the folder's own links do.
    int depth = 0;
    // "a/../b" normalises to "b" and passes; "a/../../b" normalises to "../b", takes depth to -1
    // at its first step and is refused.
    for (const auto& part : relative.lexically_normal()) {
        if (part == "..") --depth;
        else if (part != "." && !part.empty()) ++depth;
        if (depth < 0)
            throw ArgumentError("Content path '" + std::string(relativePath) + "' leaves the content folder.", "path");
    }
    return Root() / relative.lexically_normal();
}

std::string ContentFolder::ReadText(std::string_view relativePath) {
    const auto file = Resolve(relativePath);
    // Binary mode keeps line endings as stored. The directory test is needed because some
    // platforms let a stream open a directory.
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file))
        throw IOError("Could not read content file '" + std::string(relativePath) + "' (" + file.string() + ").");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only refused paths become false here; a file system error other than "not found" still reaches
// the caller as an exception.
bool ContentFolder::Exists(std::string_view relativePath) {
    try {
        return std::filesystem::is_regular_file(Resolve(relativePath));
    } catch (const ArgumentError&) {
        return false;
    }
}

} // namespace engine
