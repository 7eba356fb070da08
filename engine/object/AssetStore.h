#pragma once
// Assets created by code (materials, meshes, textures) belong to the engine, as
// in the engine: a Ref to one stays valid until it is destroyed or the play
// session ends, however many handles exist.

#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class AssetStore {
public:
    /// Creates an asset the engine keeps until Object::Destroy or the end of the session.
    template <class T, class... Args>
    static Ref<T> Create(Args&&... args) {
        auto asset = std::make_shared<T>(std::forward<Args>(args)...);
        Keep(asset);
        return Ref<T>(asset);
    }
    /// Keeps an asset created elsewhere.
    static void Keep(std::shared_ptr<Object> asset);
    /// Number of kept assets still alive.
    static size_t Count();
    /// The kept assets still alive, oldest first.
    static std::vector<Ref<Object>> All();

private:
    static void Prune();
};

} // namespace engine
