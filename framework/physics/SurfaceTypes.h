#pragma once
// The surface ids of objects, from their physics object or their tags, with the tables
// that map tags and names to ids and ids to names. Ids ending in 50 or 51 are variants
// of the id with the same hundreds.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/GameObject.h"
#include "framework/physics/PhysicsObject.h"

namespace skarvel {

class SurfaceTypes {
public:
    /// The surface texts that stand only in these tables.
    static constexpr const char* kSandGround = "SandGround";  // an extra tag for id 100
    static constexpr const char* kSoft = "Soft";              // name of 100
    static constexpr const char* kHard = "Hard";              // name of 200
    static constexpr const char* kTimber = "Timber";          // name of 400
    static constexpr const char* kTurf = "Turf";              // name of 500
    /// The id of objects with no matching surface tag.
    static constexpr int32_t kFallbackId = 200;

    using IdEntry = std::pair<const char*, int32_t>;
    using NameEntry = std::pair<int32_t, const char*>;
    static const std::array<IdEntry, 6>& IdByTag();
    static const std::array<NameEntry, 9>& NameById();
    static const std::array<IdEntry, 10>& IdByName();
    static const std::array<std::pair<int32_t, int32_t>, 4>& BaseIdById();

    /// One of the nine ids.
    static bool IsDefined(int32_t id);
    /// The object's (or its collider's body's) surface id; never -1.
    static int32_t GetSurfaceId(const engine::Ref<engine::GameObject>& object);
    /// The object's surface name: its first surface tag, else its component's surface name.
    static std::optional<std::string> GetSurface(const engine::Ref<engine::GameObject>& object);
    /// The id of a surface name; -1 with an error when the name is unknown.
    static int32_t GetIdByName(std::string_view name);
    /// The base id of a variant id; -1 for any other id.
    static int32_t GetIndexById(int32_t id);
    /// The name without a trailing surface-tag text.
    static std::string StripVariantSuffix(const std::string& name);

    /// The collision hook of every physics object.
    static PhysicsObject::CollidedEvent& Collided() { return PhysicsObject::Collided(); }
};

} // namespace skarvel
