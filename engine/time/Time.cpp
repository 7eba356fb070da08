#include "engine/time/Time.h"

#include "engine/time/TimeStub.h"

namespace engine {

namespace {
// The frame loop owns the clock; until it runs, these stand in for it.
float stubDeltaTime = 0.0f;
int stubFrameCount = 0;
} // namespace

float Time::time() { return 0.0f; }
float Time::deltaTime() { return stubDeltaTime; }
int Time::frameCount() { return stubFrameCount; }

void TimeStub::SetFrame(int frameCount, float deltaTime) {
    stubFrameCount = frameCount;
    stubDeltaTime = deltaTime;
}

} // namespace engine
