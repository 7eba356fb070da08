#pragma once
// Runs one of two commands by whether a slot holds an attached object (of a tag).

#include <cstdint>
#include <memory>
#include <string>

#include "actions/attachment/AttachmentModule.h"
#include "actions/base/ActorActionGroup.h"

namespace skarvel {

class AttachmentBranchAction : public ActorActionGroup {
public:
    int32_t Slot = 0;
    /// When set, the held object must carry it.
    std::string Tag;
    std::string HeldCommand;
    std::string OtherCommand;
    std::shared_ptr<AttachmentModule> Attachments;

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
