#pragma once
// File tests: a fresh folder per test under the test temp folder, removed afterwards.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  (std::string("skarvel_") + test->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    /// A path inside the folder.
    std::string Path(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

} // namespace engine::testing
