#pragma once
// Awareness tests: an actor at the origin whose awareness changes are recorded as
// "<event> <kind>:<previous>-><current>", objects placed along x, and one fixed step per frame.

#include <memory>
#include <string>

#include "actors/awareness/TargetAwareness.h"
#include "engine/math/Vector3.h"
#include "framework/camera/SensorSettings.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {

/// Records the targeting messages it receives as "<object>.<message> <kind>".
class TargetingProbe : public engine::MonoBehaviour {
public:
    void OnTargetingSelected(const engine::Box& message);
    void OnTargetingReleased(const engine::Box& message);
};

class AwarenessTest : public ActorTest {
protected:
    void SetUp() override;

    /// A source whose reports may fill the target slot, the secondary slot, or both.
    static std::shared_ptr<SensorSettings> Source(bool target = true, bool secondary = false);
    /// A new object at (x, y, 0).
    engine::Ref<engine::GameObject> At(const std::string& name, float x, float y = 0.0f);
    /// Starts recording the three awareness events into the call log.
    void Listen();
    static std::string NameOf(const engine::Ref<engine::GameObject>& object);

    engine::Ref<ActorRoot> actor;
    std::shared_ptr<TargetAwareness> awareness;
};

} // namespace skarvel::testing
