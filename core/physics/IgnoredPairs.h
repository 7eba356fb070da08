#pragma once
// The objects that ignore an actor's colliders until they fly clear. A routine that ends
// with its component cannot lift the pause itself, so its owner restores what is left.

#include <vector>

#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class IgnoredPairs {
public:
    /// Ignores the pair until RestoreOne or RestoreAll.
    void Ignore(const engine::Ref<engine::GameObject>& actor, const engine::Ref<engine::GameObject>& object);
    /// Lifts one pause; nothing when the object is gone.
    void RestoreOne(const engine::Ref<engine::GameObject>& actor, const engine::Ref<engine::GameObject>& object);
    /// Lifts every pause still held.
    void RestoreAll(const engine::Ref<engine::GameObject>& actor);
    bool empty() const { return objects_.empty(); }

private:
    std::vector<engine::Ref<engine::GameObject>> objects_;
};

} // namespace skarvel
