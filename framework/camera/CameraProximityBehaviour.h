#pragma once
// Base of props and scripts that switch themselves as the main camera comes within
// a radius (in x and y) of them, tested a few times a second at spread-out times.

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class CameraProximityBehaviour : public engine::MonoBehaviour {
public:
    /// Distance within which the camera counts as near.
    float Radius = 100.0f;
    /// Mean seconds between tests.
    float CheckInterval = 1.0f;
    /// The last result.
    bool IsNear = false;
    /// Time.time of the next test.
    float NextCheckTime = 0.0f;

    bool get_IsNear() const { return IsNear; }
    void set_IsNear(bool value) { IsNear = value; }

    /// The main camera within Radius in x and y (strictly); true without a main camera.
    bool IsCameraNear();
    /// The next test in 0.75 to 1.25 CheckInterval.
    void ScheduleNextCheck();

    /// Reports near or far once.
    void Start() override;
    /// Reports changes at the scheduled tests.
    void Update() override;

protected:
    virtual void OnNear() {}
    virtual void OnFar() {}
};

} // namespace skarvel
