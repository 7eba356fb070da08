/*
 * Names a folder after the suite, the test and the process id, so that test processes running side
 * by side don't share files. Path only joins a name to that folder and creates nothing.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace prefstest {

/// A fresh folder per test, removed afterwards.
class TempFolder : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(testing::TempDir()) /
                  (std::string("skarvel_") + test->test_suite_name() + "_" + test->name() + "_" + std::to_string(::getpid()));
        // A run that ended before TearDown may have left files under the same name.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path Path(const char* name) const { return folder_ / name; }

private:
    std::filesystem::path folder_;
};

} // namespace prefstest
