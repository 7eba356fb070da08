/*
 * Sets the engine-wide tween defaults and passes target-wide requests on to the host. Configure
 * fills the root node, the parent of groups made without an owner, then installs the pool; until
 * then the group template in the header allocates its groups directly.
 */
#include "tween/host/Tweens.h"

#include "tween/ease/Easing.h"

namespace skarvel {

void Tweens::Configure() {
    ITween& root = *Root();
    root.set_Ease(Easing::QuadOut());
    root.set_MinLogLevel(2);
    root.set_UpdateFlags(0x12);
    root.set_ConflictFlags(0x46);
    root.set_PoolFlags(0x02 | 0x04);
    set_Pool(std::make_shared<TweenPool>());
}

std::shared_ptr<TweenSettings> Tweens::NewSettings() { return std::make_shared<TweenSettings>(Root()); }

std::shared_ptr<TweenGroup<engine::Box>> Tweens::Create(const ITweenOwner* owner) {
    auto group = Create<engine::Box>(engine::Box(), owner);
    // The root default is 2 | 4 = 6; setting 2 alone leaves out the 4 bit for this group, which
    // keeps it out of the pool.
    group->SetPoolFlags(2);
    return group;
}

std::shared_ptr<ITween> Tweens::ParentFor(const ITweenOwner* owner) {
    if (owner) return owner->TweenParent();
    return Root();
}

bool Tweens::IsTweening(const engine::Box& target, const std::optional<std::string>& id) {
    return Host()->IsTweening(target, id);
}

void Tweens::Kill(const engine::Box& target, const std::optional<std::string>& id) { Host()->Kill(target, id); }

void Tweens::Complete(const engine::Box& target, const std::optional<std::string>& id) {
    Host()->Complete(target, id);
}

void Tweens::Rewind(const engine::Box& target, const std::optional<std::string>& id) { Host()->Rewind(target, id); }

} // namespace skarvel
