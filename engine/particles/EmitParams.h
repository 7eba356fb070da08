/*
 * Carries optional replacements for the values a new particle starts with. Each setter stores its
 * value and raises that field's bit in one shared mask, and the Has methods test the mask, so an
 * explicit zero differs from a field left alone. ParticleSystem::Spawn asks the Has method before
 * it reads the matching getter.
 */
#pragma once
// Overrides for particles emitted by ParticleSystem::Emit: only the fields set replace the
// main module's start values.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class EmitParams {
public:
    /// In the system's simulation space.
    Vector3 position() const { return position_; }
    // Both steps belong together: a value stored without its bit would be ignored when particles
    // are spawned.
    void set_position(Vector3 value) { position_ = value; set_ |= kPosition; }
    /// In the system's simulation space.
    Vector3 velocity() const { return velocity_; }
    void set_velocity(Vector3 value) { velocity_ = value; set_ |= kVelocity; }
    float startSize() const { return startSize_; }
    void set_startSize(float value) { startSize_ = value; set_ |= kStartSize; }
    float startLifetime() const { return startLifetime_; }
    void set_startLifetime(float value) { startLifetime_ = value; set_ |= kStartLifetime; }
    /// Degrees.
    float rotation() const { return rotation_; }
    void set_rotation(float value) { rotation_ = value; set_ |= kRotation; }
    /// Degrees per second.
    float angularVelocity() const { return angularVelocity_; }
    void set_angularVelocity(float value) { angularVelocity_ = value; set_ |= kAngularVelocity; }
    Color startColor() const { return startColor_; }
    void set_startColor(Color value) { startColor_ = value; set_ |= kStartColor; }
    uint32_t randomSeed() const { return randomSeed_; }
    void set_randomSeed(uint32_t value) { randomSeed_ = value; set_ |= kRandomSeed; }

    /// Goes back to the main module's values for every field.
    void ResetAll() { set_ = 0; }

    // A nonzero masked result converts to true. With only the velocity set the mask is 2, so 2 & 1
    // gives false here and 2 & 2 gives true in HasVelocity.
    bool HasPosition() const { return set_ & kPosition; }
    bool HasVelocity() const { return set_ & kVelocity; }
    bool HasStartSize() const { return set_ & kStartSize; }
    bool HasStartLifetime() const { return set_ & kStartLifetime; }
    bool HasRotation() const { return set_ & kRotation; }
    bool HasAngularVelocity() const { return set_ & kAngularVelocity; }
    bool HasStartColor() const { return set_ & kStartColor; }
    bool HasRandomSeed() const { return set_ & kRandomSeed; }

private:
    // Each field has a bit of its own, so setting one never marks another; a new field needs an
    // unused bit.
    enum : uint32_t {
        kPosition = 1u << 0,
        kVelocity = 1u << 1,
        kStartSize = 1u << 2,
        kStartLifetime = 1u << 3,
        kRotation = 1u << 4,
        kAngularVelocity = 1u << 5,
        kStartColor = 1u << 6,
        kRandomSeed = 1u << 7,
    };
    Vector3 position_;
    Vector3 velocity_;
    float startSize_ = 0.0f;
    float startLifetime_ = 0.0f;
    float rotation_ = 0.0f;
    float angularVelocity_ = 0.0f;
    Color startColor_;
    uint32_t randomSeed_ = 0;
    // Zero means nothing is overridden. ResetAll clears just this mask, so the getters still
    // return the old values afterwards.
    uint32_t set_ = 0;
};

} // namespace engine
