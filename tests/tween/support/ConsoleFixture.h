#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console/Console.h"

namespace skarvel {

/// Quiet console, cleared per test, with a filter for the lines of one type.
class ConsoleFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::Console::set_Echo(false);
        engine::Console::Clear();
    }
    void TearDown() override {
        engine::Console::Clear();
        engine::Console::set_Echo(true);
    }
    static std::vector<std::string> Lines(engine::LogType type) {
        std::vector<std::string> result;
        for (const auto& line : engine::Console::Lines())
            if (line.type == type) result.push_back(line.message);
        return result;
    }
};

} // namespace skarvel
