#pragma once
// A runtime on the stepped clock whose frames last a chosen time, stepped to a chosen frame.

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace skarvel::testing_support {

class FrameClockTest : public ::testing::Test {
protected:
    /// Runs frames of deltaTime seconds until Time::frameCount() reaches frameCount.
    void SetFrame(int frameCount, float deltaTime) {
        runtime_.time().frameTime = deltaTime;
        while (engine::Time::frameCount() < frameCount) runtime_.Step();
    }

private:
    engine::Runtime runtime_;
};

} // namespace skarvel::testing_support
