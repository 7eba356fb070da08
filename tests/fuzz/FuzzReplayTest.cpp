#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "tests/fuzz/FuzzTarget.h"

namespace fuzz {
// Test names and failures show the target's name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
} // namespace fuzz

namespace {

namespace fs = std::filesystem;

class FuzzCorpus : public testing::TestWithParam<fuzz::Target> {};

// Replays the seeds and every crash input the fuzzers kept, so CI runs them without clang.
TEST_P(FuzzCorpus, EveryStoredInputKeepsTheTargetsProperties) {
    const fs::path folder = fs::path("tests/fuzz/corpus") / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder << " holds no inputs";
    int replayed = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(file.path().string());
        EXPECT_NO_THROW(GetParam().entry(bytes.data(), bytes.size()));
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(fuzz::Targets()),
                         [](const testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });

} // namespace
