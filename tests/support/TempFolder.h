#pragma once
// A fresh folder for the running test under the test temp folder, removed with the object.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  (std::string("skarvel_") + test->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// A path inside the folder.
    std::string Path(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

} // namespace engine::testing
