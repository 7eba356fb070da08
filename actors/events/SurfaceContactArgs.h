/*
 * Describes a touched surface by name, object and collider, and carries a verdict back to whoever
 * raised the event. Listeners share the one instance, so the raiser reads Accepted after they have
 * run.
 */
#pragma once

#include <string>

#include "engine/lang/EventArgs.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

/// A surface the actor touches; a listener may refuse the contact.
class SurfaceContactArgs : public engine::EventArgs {
public:
    SurfaceContactArgs() = default;
    SurfaceContactArgs(std::string surface, engine::Ref<engine::GameObject> body, engine::Ref<engine::Collider> collider)
        : surface_(std::move(surface)), body_(std::move(body)), collider_(std::move(collider)) {}

    const std::string& Surface() const { return surface_; }
    void set_Surface(std::string value) { surface_ = std::move(value); }
    const engine::Ref<engine::GameObject>& Body() const { return body_; }
    // Changes Target too, but leaves the collider as it is; the two are stored separately and
    // nothing keeps them in step.
    void set_Body(const engine::Ref<engine::GameObject>& value) { body_ = value; }
    /// The same as Body.
    const engine::Ref<engine::GameObject>& Target() const { return body_; }
    const engine::Ref<engine::Collider>& Collider() const { return collider_; }
    void set_Collider(const engine::Ref<engine::Collider>& value) { collider_ = value; }
    bool Accepted() const { return accepted_; }
    // The last write wins: setting true after another listener called Refuse accepts the contact
    // again.
    void set_Accepted(bool value) { accepted_ = value; }
    /// A listener rejects the contact.
    void Refuse() { accepted_ = false; }

private:
    std::string surface_;
    engine::Ref<engine::GameObject> body_;
    engine::Ref<engine::Collider> collider_;
    // Starts true, so a contact nobody objects to counts as accepted.
    bool accepted_ = true;
};

} // namespace skarvel
