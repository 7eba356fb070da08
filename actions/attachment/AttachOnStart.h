#pragma once
// Objects the level placed in a creature's hands are attached, as they stand, when the
// creature starts: the first object with a physics object under each slot's part.

#include <memory>

#include "actors/components/ActorComponent.h"

namespace skarvel {

class AttachmentModule;
class BodyPartModule;

class AttachOnStart : public ActorBehaviour {
public:
    /// Injected.
    std::shared_ptr<AttachmentModule> Attachments;
    std::shared_ptr<BodyPartModule> BodyParts;

    void Start() override;
};

} // namespace skarvel
