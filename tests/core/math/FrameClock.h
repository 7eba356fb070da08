#pragma once
// Sets the stand-in frame clock for a test and puts it back afterwards.

#include <gtest/gtest.h>

#include "engine/time/TimeStub.h"

namespace skarvel::testing_support {

class FrameClockTest : public ::testing::Test {
protected:
    void SetFrame(int frameCount, float deltaTime) { engine::TimeStub::SetFrame(frameCount, deltaTime); }
    void TearDown() override { engine::TimeStub::SetFrame(0, 0.0f); }
};

} // namespace skarvel::testing_support
