/*
 * Folds the states of commands run one after another into one request state, worked out on each
 * read from the latest part, the part count and two end flags.
 */
#include "actors/requests/SequenceRequest.h"

#include "actors/components/ActorPart.h"
#include "actors/components/IActorComponent.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

SequenceRequest::SequenceRequest(CommandArguments args, const std::shared_ptr<IActorComponent>& source) {
    set_Args(std::move(args));
    set_Source(source);
    if (source)
        if (engine::Ref<ActorPart> part = source->Part()) set_SourcePart(part);
}

void SequenceRequest::SetCurrent(std::shared_ptr<Request> part) {
    current_ = std::move(part);
    ++count_;
}

// The stop flag is read before the abort flag, and both before the part. A first part that has
// succeeded still gives Running until Stop is called; a second part that reads New gives Running
// too, because count_ is then 2.
int32_t SequenceRequest::State() const {
    if (stopped_) return Succeeded;
    if (aborted_) return Failed;
    if (current_) {
        const int32_t partState = current_->State();
        if (partState == Failed) return Failed;
        if (count_ != 1) return Running;
        return partState == New ? New : Running;
    }
    // A part that could not be made; before the first part it reads new.
    return count_ > 0 ? Failed : New;
}

void SequenceRequest::set_State(int32_t) {
    throw engine::InvalidOperationError("The state of a command sequence follows its parts and cannot be set.");
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::SequenceRequest>("skarvel.SequenceRequest").Base<skarvel::Request>();
}
