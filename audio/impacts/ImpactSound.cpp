/*
 * Plays impact sounds for collisions reported through the shared SurfaceTypes event, which is
 * heard only while the component is enabled. OnImpact drops contacts that are too slow or too
 * soon, then finds a sound table for each side and looks up the opposite side's surface in it. The
 * sounds found play at the average contact point, and the bodies that sounded get a time before
 * which they stay quiet. Tables are built from the sound sets on first use and cached, so a set
 * edited later doesn't change its table.
 */
#include "audio/impacts/ImpactSound.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "audio/CaptureTexts.h"
#include "core/log/Log.h"
#include "core/objects/InstantiateUtil.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/physics/SurfaceTypes.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/Tags.h"

namespace skarvel {

using engine::Ref;

namespace {
// OnEnable and OnDisable each build their own handler, and the removal depends on the two
// comparing equal.
PhysicsObject::CollidedEvent::HandlerType Handler(ImpactSound* sound) {
    return PhysicsObject::CollidedEvent::HandlerType::Bind<&ImpactSound::OnImpact>(Ref<ImpactSound>(sound));
}
} // namespace

void ImpactSound::OnEnable() { SurfaceTypes::Collided() += Handler(this); }

void ImpactSound::OnDisable() { SurfaceTypes::Collided() -= Handler(this); }

void ImpactSound::OnImpact(const Ref<PhysicsObject>& body, const engine::Collision& collision) {
    // Without contacts there is no point to average and nowhere to play the sound.
    if (!body || collision.contactCount() == 0) return;
    const Ref<engine::GameObject> otherObject = collision.gameObject();
    const Ref<PhysicsObject> other = otherObject ? otherObject->GetComponent<PhysicsObject>() : Ref<PhysicsObject>();
    // Each pair is handled once, by the member with the greater instance id.
    if (other && other->GetInstanceID() > body->GetInstanceID()) return;
    const float now = engine::Time::time();
    // One side that is ready is enough. At time 10.0, a body quiet until 10.5 still goes on when
    // the other's time was 9.8; against something that is no physics object, the body's own time
    // decides.
    if (now < body->NextImpactSoundTime && (!other || now < other->NextImpactSoundTime)) return;
    // Speeds are compared squared, which gives the same order for MinSpeed of 0 or more and saves
    // a square root.
    const float squared = collision.relativeVelocity().sqrMagnitude();
    const float minSquared = MinSpeed * MinSpeed;
    if (squared < minSquared) return;

    const int32_t surfaceA = body->Surface;
    const SurfaceTable* tableA = GetSoundMap(body->ImpactSounds);
    int32_t surfaceB = 0;
    const SurfaceTable* tableB = nullptr;
    if (other) {
        surfaceB = other->Surface;
        tableB = GetSoundMap(other->ImpactSounds);
    } else {
        // Something that is no physics object has no sound set of its own, so its first ground tag
        // chooses one of the five, with stone when it has none.
        const auto kinds = ObjectTags::GetTagsWithImplied(otherObject, Tags::Ground);
        surfaceB = SurfaceTypes::GetSurfaceId(otherObject);
        tableB = GetRootForKind(kinds.empty() ? std::string(Tags::StoneGround) : kinds.front());
    }

    // Loudness grows with the square of the speed. With the defaults 0.5 and 100, a speed of 50
    // gives (2500 - 0.25) / (10000 - 0.25), about 0.25, and an impact at exactly MinSpeed gives 0.
    // MaxSpeed has to stay above MinSpeed for the ramp to rise.
    const float loudness = engine::Mathf::Clamp01((squared - minSquared) / (MaxSpeed * MaxSpeed - minSquared));
    const engine::Vector3 point = PhysicsUtil::AverageContactPoint(&collision);
    const Ref<SoundDefinition> soundA = PickDefinition(tableA, surfaceB);
    // Identical sides sound once.
    const Ref<SoundDefinition> soundB =
        tableB == tableA && surfaceB == surfaceA ? Ref<SoundDefinition>() : PickDefinition(tableB, surfaceA);
    if (!soundA && !soundB) return;
    const Ref<ImpactSound> self(this);
    if (soundA) soundA->PlayAtPoint(self, point, loudness, 1.0f);
    if (soundB) soundB->PlayAtPoint(self, point, loudness, 1.0f);

    // An impact at 12.0 with a delay of 1.0 keeps a body quiet until 13.0. A side that gave no
    // sound keeps its earlier time.
    const float delay = other ? RetriggerDelay : RetriggerDelayAlone;
    if (soundA) body->NextImpactSoundTime = now + delay;
    if (other && soundB) other->NextImpactSoundTime = now + delay;
}

// The cache is keyed by the set itself, so bodies that share a set share one instance and one
// table.
const ImpactSound::SurfaceTable* ImpactSound::GetSoundMap(const Ref<engine::GameObject>& set) {
    if (!set) return nullptr;
    for (const auto& [cachedSet, table] : cache_)
        if (cachedSet == set) return table.get();
    // The instance stays under this object because the table keeps references to its components.
    const Ref<engine::GameObject> instance = InstantiateUtil::InstantiateUnder(set, gameObject());
    auto table = std::make_unique<SurfaceTable>();
    for (const Ref<SoundDefinition>& definition : instance->GetComponents<SoundDefinition>()) {
        // Checked only while the table is built; enabling a definition afterwards doesn't add it.
        if (!definition->enabled() || !definition->gameObject()->activeInHierarchy()) continue;
        const std::string_view names = definition->Names;
        // Walks the comma-separated names. For "a,,b" the pieces are "a", an empty one that is
        // skipped, and "b"; min turns a missing last comma into the end of the text, and start
        // then passes the size and ends the loop.
        for (size_t start = 0; start <= names.size();) {
            const size_t comma = std::min(names.find(',', start), names.size());
            // A name without a surface id gives -1 and is passed over. When two definitions name
            // the same surface, the later one replaces the earlier.
            if (comma > start)
                if (const int32_t id = SurfaceTypes::GetIdByName(names.substr(start, comma - start)); id != -1)
                    (*table)[id] = definition;
            start = comma + 1;
        }
    }
    // Each table lives behind its own pointer, so growing the vector doesn't move it. OnImpact
    // needs this: it holds the first side's table while the second lookup may add another.
    cache_.emplace_back(set, std::move(table));
    return cache_.back().second.get();
}

const ImpactSound::SurfaceTable* ImpactSound::GetRootForKind(const std::string& kind) {
    const std::array<std::pair<const char*, const Ref<engine::GameObject>*>, 5> kinds = {{
        {Tags::MudGround, &MudSounds},
        {Tags::StoneGround, &StoneSounds},
        {Tags::WoodGround, &WoodSounds},
        {Tags::MetalGround, &MetalSounds},
        {Tags::GrassGround, &GrassSounds},
    }};
    // The first matching tag decides, so the order of the list matters if a kind matches several.
    // A matching kind whose set is unassigned gives no table and no warning.
    for (const auto& [tag, set] : kinds)
        if (ObjectTags::Matches(kind, tag)) return GetSoundMap(*set);
    LOG_WARN(Ref<ImpactSound>(this), CaptureTexts::UnknownImpactKind, kind);
    return nullptr;
}

Ref<SoundDefinition> ImpactSound::PickDefinition(const SurfaceTable* table, int32_t id) {
    if (!table) return {};
    // An exact entry beats the base surface's entry, so a set can name just the base and override
    // single variants.
    if (auto found = table->find(id); found != table->end()) return found->second;
    const int32_t base = SurfaceTypes::GetIndexById(id);
    if (base == -1) return {};
    auto found = table->find(base);
    return found != table->end() ? found->second : Ref<SoundDefinition>();
}

} // namespace skarvel

// Makes the speeds, delays and ground sets known to the engine by name; the cache is left out,
// being rebuilt on demand.
ENGINE_REGISTRATION {
    using skarvel::ImpactSound;
    engine::Registration::Class<ImpactSound>("skarvel.ImpactSound")
        .Base<engine::MonoBehaviour>()
        .Field("MinSpeed", &ImpactSound::MinSpeed)
        .Field("MaxSpeed", &ImpactSound::MaxSpeed)
        .Field("RetriggerDelay", &ImpactSound::RetriggerDelay)
        .Field("RetriggerDelayAlone", &ImpactSound::RetriggerDelayAlone)
        .Field("MudSounds", &ImpactSound::MudSounds)
        .Field("StoneSounds", &ImpactSound::StoneSounds)
        .Field("WoodSounds", &ImpactSound::WoodSounds)
        .Field("MetalSounds", &ImpactSound::MetalSounds)
        .Field("GrassSounds", &ImpactSound::GrassSounds);
}
