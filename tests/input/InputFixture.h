#pragma once
// A library in the scene with a code-driven source: tests set readings, step a
// frame, and query the controls as the game would.

#include <memory>
#include <string>

#include "input/library/InputLibrary.h"
#include "input/sources/VirtualInputSource.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {

class InputFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        library = Make("input")->AddComponent<InputLibrary>();
        pad = std::make_shared<VirtualInputSource>();
        library->AddSource(pad);
    }

    /// A virtual binding of the pad.
    static InputBinding Pad(const std::string& name, bool isAxis = false) {
        return VirtualInputSource::MakeBinding(name, isAxis);
    }
    /// Adds a control to the library and hands it back.
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> control) {
        library->AddControls({control});
        return control;
    }
    /// Sets a reading and runs a frame.
    void Hold(const std::string& name, float value = 1.0f) {
        pad->SetValue(name, value);
        Step();
    }
    void SetFrameTime(double seconds) { runtime().time().frameTime = seconds; }

    engine::Ref<InputLibrary> library;
    std::shared_ptr<VirtualInputSource> pad;
};

} // namespace skarvel::testing
