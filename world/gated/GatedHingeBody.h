#pragma once
// Hinged props (flaps, swinging boards) that settle under heavy angular drag while the camera
// is far and are kicked up or down to swing again when it comes near. Its bodies are made
// heavier, and their hinge springs stiffer in proportion, at start.

#include <string_view>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "framework/camera/CameraProximityBehaviour.h"

namespace skarvel {

class GatedHingeBody : public CameraProximityBehaviour {
public:
    /// The end of the names of the objects whose bodies it gates.
    static constexpr std::string_view BodyNameSuffix = "_hinged";
    /// Angular drag of the bodies while near.
    static constexpr float NearAngularDragDefault = 10.0f;

    /// Smallest vertical kick when the camera comes near.
    float KickMin = 2.0f;
    /// Largest vertical kick.
    float KickMax = 5.0f;
    /// The body kicked; the component's own body when none.
    engine::Ref<engine::Rigidbody> KickBody;
    /// Angular drag of the bodies while far.
    float FarAngularDrag = 50.0f;
    /// Multiplies each body's mass at start.
    float MassFactor = 2.0f;
    /// With MassFactor, multiplies each hinge spring's strength at start.
    float SpringFactor = 4.0f;
    /// The hierarchy's bodies whose object names end with BodyNameSuffix, taken at start.
    std::vector<engine::Ref<engine::Rigidbody>> Bodies;
    /// Angular drag of the bodies while near, set at start.
    float NearAngularDrag = NearAngularDragDefault;

    void Start() override;

protected:
    void OnNear() override;
    void OnFar() override;
};

} // namespace skarvel
