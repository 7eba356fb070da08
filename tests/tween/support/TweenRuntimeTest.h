#pragma once
// A fresh runtime per test (so the tween globals, registries and host start clean),
// the lamp properties registered, and the console lines of one type.

#include <memory>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "tests/support/EngineTest.h"
#include "tests/tween/support/TweenTargets.h"
#include "tween/host/Tweens.h"

namespace skarvel {

class TweenRuntimeTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_targets::RegisterLampProperties();
        lamp = std::make_shared<testing_targets::Lamp>();
    }
    static std::vector<std::string> Lines(engine::LogType type) {
        std::vector<std::string> result;
        for (const auto& line : engine::Console::Lines())
            if (line.type == type) result.push_back(line.message);
        return result;
    }
    /// A Ready tween of the lamp's brightness, outside every group.
    std::shared_ptr<PropertyTween<testing_targets::Lamp, float>> Brightness(TweenMode mode, float from, float to,
                                                                            float duration = 1.0f) {
        return PropertyTween<testing_targets::Lamp, float>::Create(mode, lamp, "brightness", duration, from, to, 0.0f,
                                                                   Tweens::Root());
    }

    std::shared_ptr<testing_targets::Lamp> lamp;
};

} // namespace skarvel
