#pragma once
// The core both dodge controllers share: it watches tagged bodies through the actor's
// proximity sensor, predicts each one's position relative to the actor a reaction's
// lead time ahead (x and y only) and, when that lands in one of the reaction's zones,
// runs the reaction's command with the body and the predicted offset. The two
// controllers differ only in the settings of Profile, how they store the bodies and
// how their own fields are laid out.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "actors/awareness/TargetAwareness.h"
#include "actors/components/ActorComponent.h"
#include "actors/orientation/RangeShape.h"
#include "actors/runner/CommandRunner.h"
#include "actors/sensing/NearObject.h"
#include "bodies/dodge/DodgeTexts.h"
#include "bodies/dodge/IDodgeReaction.h"
#include "bodies/dodge/TargetData.h"
#include "engine/collections/Dictionary.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

class ActorOrientation;
class ProximitySensor;

class DodgeBehaviour : public ActorBehaviour {
public:
    /// Command words whose handlers serve as reactions.
    std::vector<std::string> ReactionCommands;
    /// Minimum time between two reactions.
    float GlobalCooldown = 0.0f;
    /// Time before the same reaction may run again.
    float ReactionCooldown = 3.0f;
    /// Test the whole predicted path against a zone instead of its end point.
    bool PathTest = false;
    /// Query radius and sight range.
    float SightRange = 30.0f;
    std::shared_ptr<SightSettings> Sight = std::make_shared<SightSettings>();
    /// Bodies slower than this are not reacted to.
    float MinSpeed = 0.0f;
    /// The source under which seen bodies are reported to target awareness.
    std::shared_ptr<SensorSource> Sensor = std::make_shared<SensorSource>();
    /// Chance that a newly seen body is ignored.
    float IgnoreChance = 0.0f;
    /// Speed cap of a prediction when no speed limit names the body's tags.
    float DefaultMaxSpeed = 16.0f;
    /// Cap on the predicted horizontal acceleration.
    float MaxAccel = 10.0f;

    bool queryRegistered = false;
    /// The reactions, by lead time; built at the first start call.
    std::vector<std::shared_ptr<IDodgeReaction>> reactionList;
    /// When each reaction that ran may run again.
    engine::Dictionary<const IDodgeReaction*, float> cooldownUntil;
    engine::Vector2 lastOwnVelocity;
    float ownMaxSpeed = 0.0f;
    float lastReactionTime = std::numeric_limits<float>::lowest();
    /// Extra lead time, drawn anew after each reaction.
    float currentDelay = 0.0f;

    /// Injected.
    std::shared_ptr<ProximitySensor> Sensing;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<CommandRunner> Runner;
    std::shared_ptr<TargetAwareness> Awareness;

    void Initialize() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    /// The proximity query's callback: tracks new bodies and drops those no longer near.
    void OnNearObjects(std::span<const NearObject> hits);

    /// The velocity a body moving from previous to current (one fixed step apart) is
    /// predicted to have after t, its speed capped at limit (0: DefaultMaxSpeed).
    engine::Vector2 Predict(engine::Vector2 previous, engine::Vector2 current, float t, float limit) const;
    /// The first speed limit whose tag matches one of tags, in the tags' order.
    virtual float SpeedLimitOf(const TagSet& tags) const = 0;
    /// How many bodies are tracked.
    virtual int32_t TrackedCount() const = 0;

protected:
    /// The settings that set the two controllers apart.
    struct Profile {
        /// Factor on the actor's own velocity for a reaction that takes over its movement.
        float OwnScale = 0.5f;
        /// Weight of a body's current velocity against its predicted one.
        float BodyBlend = 0.5f;
        /// Taken off every zone radius.
        float RadiusShrink = 0.0f;
        /// Sight is updated before the reaction is chosen rather than after.
        bool SightFirst = false;
    };
    virtual Profile GetProfile() const = 0;
    virtual std::vector<std::string> QueryTags() const = 0;
    virtual float DrawDelay() const = 0;
    /// Adds the reactions configured on the component (AddConfigured with its list).
    virtual void AddConfiguredReactions() = 0;

    /// The tracked bodies, by transform.
    virtual TargetData* FindTracked(const engine::Ref<engine::Transform>& transform) = 0;
    virtual void AddTracked(const engine::Ref<engine::Transform>& transform, const TargetData& data) = 0;
    virtual void RemoveTracked(const engine::Ref<engine::Transform>& transform) = 0;
    virtual void ClearTracked() = 0;
    /// The transforms in the store's order.
    virtual void CopyTrackedKeys(std::vector<engine::Ref<engine::Transform>>& keys) const = 0;

    /// Each entry whose command has a handler takes the handler's channels and joins the list.
    template <class R>
    void AddConfigured(const std::vector<std::shared_ptr<R>>& entries) {
        for (const std::shared_ptr<R>& entry : entries) {
            if (!entry) continue;
            const auto handler = Runner->FindHandler(entry->Command);
            if (!handler) continue;
            entry->Channels = handler->Channels();
            reactionList.push_back(entry);
        }
    }
    /// One entry per default tag, with these caps.
    template <class L>
    static std::vector<L> DefaultSpeedLimits(const std::array<float, DodgeTexts::SpeedLimitTags.size()>& caps) {
        std::vector<L> limits;
        for (size_t i = 0; i < caps.size(); ++i) limits.emplace_back(DodgeTexts::SpeedLimitTags[i], caps[i]);
        return limits;
    }
    template <class L>
    float FirstLimit(const TagSet& tags, const std::vector<L>& limits) const {
        for (const std::string& tag : tags)
            for (const L& limit : limits)
                if (ObjectTags::Matches(tag, limit.tag)) return limit.maxSpeed;
        return DefaultMaxSpeed;
    }

private:
    void OnEnabled();
    void BuildReactionList();
    void ChooseReaction(const Profile& profile);
    /// Updates each followed body's sight and awareness reports and, with storeVelocity, its velocity.
    void UpdateTracked(bool sight, bool storeVelocity);
    engine::Vector2 OwnVelocity() const;
    /// Whether the path from s to w, offsets from the actor, meets the zone.
    bool HitsZone(const DodgeZone& zone, engine::Vector2 s, engine::Vector2 w, const engine::Vector3& actorScale,
                  float radiusShrink) const;
    bool Reports() const { return Sensor && (Sensor->TargetCandidate || Sensor->SecondaryCandidate); }
    ProximityCallback Callback();
    engine::Routine ReactionRoutine(std::shared_ptr<IDodgeReaction> reaction, engine::Ref<engine::GameObject> body,
                                    engine::Vector3 predicted);

    /// A body the reactions weigh this step.
    struct Candidate {
        TargetData* data;
        engine::Transform* transform;
        engine::Vector2 offset;
        engine::Vector2 velocity;
    };

    bool reactionsBuilt_ = false;
    engine::Ref<engine::Rigidbody> body_;
    std::vector<engine::Ref<engine::Transform>> keys_;
    std::vector<Candidate> candidates_;
};

} // namespace skarvel
