#pragma once
// File tests: a fresh folder per test under the test temp folder, removed afterwards.

#include <memory>

#include "tests/support/TempFolder.h"

namespace engine::testing {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = std::make_unique<TempFolder>(); }
    void TearDown() override { folder_.reset(); }
    /// A path inside the folder.
    std::string Path(const char* name) const { return folder_->Path(name); }

private:
    std::unique_ptr<TempFolder> folder_;
};

} // namespace engine::testing
