#pragma once
// The picture the main camera shows at the end of a run, written as a PNG file.

#include <cstdio>
#include <string>

namespace skarvel {

/// Renders the main camera at the screen's size and writes the PNG file; false (reported on err)
/// without a main camera or when the file cannot be written.
bool WriteSnapshot(const std::string& path, std::FILE* err);

} // namespace skarvel
