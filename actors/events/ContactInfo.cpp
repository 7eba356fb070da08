/*
 * Turns a collider or a collision into one flat contact record and registers the three record
 * types with their channels. Both setters gather collider, object and body, then hand them to
 * Fill, which derives the root and the hinge joint. Clear empties the record so that it can be
 * filled again.
 */
#include "actors/events/ContactInfo.h"

#include "framework/events/EventChannel.h"

namespace skarvel {

using engine::Ref;

void ContactInfo::SetFromCollider(const Ref<engine::Collider>& collider) {
    // A null collider passes three empty references on, so Fill overwrites the whole record with
    // nothing instead of keeping old values.
    Fill(collider, collider ? collider->gameObject() : Ref<engine::GameObject>(),
         collider ? collider->attachedRigidbody() : Ref<engine::Rigidbody>());
}

void ContactInfo::SetFromCollision(const engine::Collision& collision) {
    Fill(collision.collider(), collision.gameObject(), collision.rigidbody());
}

void ContactInfo::Fill(const Ref<engine::Collider>& collider, const Ref<engine::GameObject>& object,
                       const Ref<engine::Rigidbody>& body) {
    gameObject_ = object;
    collider_ = collider;
    rigidbody_ = body;
    // With a collider on a child "wheel" and the body on its parent "cart", GameObject is the
    // wheel while Root is the cart, and the joint is looked up on the cart.
    if (body) {
        root_ = body->gameObject();
        hingeJoint_ = root_->GetComponent<engine::HingeJoint>();
    } else {
        // Static collider: no joint, rather than one left over from an earlier contact.
        root_ = object;
        hingeJoint_ = {};
    }
}

void ContactInfo::Clear() {
    root_ = {};
    gameObject_ = {};
    collider_ = {};
    rigidbody_ = {};
    hingeJoint_ = {};
}

void CollisionContactInfo::SetFromCollision(const engine::Collision& collision) {
    // Stores the address, not a copy, so Clear has to run before the collision goes out of scope.
    collision_ = &collision;
    ContactInfo::SetFromCollision(collision);
}

void CollisionContactInfo::Clear() {
    ContactInfo::Clear();
    collision_ = nullptr;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ContactInfo>("skarvel.ContactInfo")
        .Base<engine::EventArgs>()
        .Property("Root", &ContactInfo::Root, &ContactInfo::set_Root)
        .Property("GameObject", &ContactInfo::GameObject, &ContactInfo::set_GameObject)
        .Property("Collider", &ContactInfo::Collider, &ContactInfo::set_Collider)
        .Property("Rigidbody", &ContactInfo::Rigidbody, &ContactInfo::set_Rigidbody)
        .Property("HingeJoint", &ContactInfo::HingeJoint, &ContactInfo::set_HingeJoint)
        .Method("SetFromCollider", &ContactInfo::SetFromCollider)
        .Method("Clear", &ContactInfo::Clear)
        .Constructor<>();
    EventChannel<ContactInfo>::Register("skarvel.ContactInfo");
    engine::Registration::Class<RelayContactInfo>("skarvel.RelayContactInfo").Base<ContactInfo>().Constructor<>();
    EventChannel<RelayContactInfo>::Register("skarvel.RelayContactInfo");
    engine::Registration::Class<CollisionContactInfo>("skarvel.CollisionContactInfo")
        .Base<ContactInfo>()
        .Constructor<>();
    EventChannel<CollisionContactInfo>::Register("skarvel.CollisionContactInfo");
}
