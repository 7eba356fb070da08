#pragma once
// The hidden, persistent behaviour that steps every group with work, in the
// frame's per-frame, fixed-step and late callbacks, and relays conflict claims
// to all groups. It also holds the engine's three globals: the root settings
// node, the optional pool and the host itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/lang/Box.h"
#include "engine/scene/MonoBehaviour.h"
#include "tween/contracts/ITweenHost.h"
#include "tween/host/TweenIndex.h"
#include "tween/node/TweenSettings.h"

namespace skarvel {

class TweenPool;

class TweenHost : public engine::MonoBehaviour, public ITweenHost {
public:
    /// The root settings node; every group without an owner is parented under it.
    static const std::shared_ptr<TweenSettings>& Root();
    /// The tween pool, or null until Configure installs one.
    static const std::shared_ptr<TweenPool>& Pool();
    static void set_Pool(std::shared_ptr<TweenPool> pool);
    /// The host; created (under the persistent root) on first use and again after it was destroyed.
    static engine::Ref<TweenHost> Host();

    /// The host's own group, constructed on first use and never pooled.
    const std::shared_ptr<TweenGroup<engine::Box>>& DefaultGroup() override;
    /// Registers a group for stepping and holds it while it is registered.
    void AddDriver(std::shared_ptr<ITweenDriver> driver) override;
    /// True when a registered group has a matching tween; a null target warns and answers false.
    bool IsTweening(const engine::Box& target, const std::optional<std::string>& id) override;
    /// Kills the matching tweens of every group; a null target warns.
    void Kill(const engine::Box& target, const std::optional<std::string>& id) override;
    /// Completes the matching tweens of every group; a null target warns.
    void Complete(const engine::Box& target, const std::optional<std::string>& id) override;
    /// Rewinds the matching tweens of every group; a null target warns.
    void Rewind(const engine::Box& target, const std::optional<std::string>& id) override;
    /// Lets every registered group resolve conflicts with the tween: through the index, only the tweens of the
    /// same target and property are visited.
    void Claim(ITweenItem& item) override;
    /// The index the host's groups list their tweens in.
    TweenIndex* Index() noexcept override { return &index_; }

    /// Steps every registered group in phase (TweenPhase); groups that report no tweens leave and are released.
    void StepAll(int32_t phase);
    /// The number of registrations (a group may be listed once).
    size_t DriverCount() const noexcept { return drivers_.size(); }

    /// Steps the per-frame phase.
    void Update() override;
    /// Steps the fixed-step phase.
    void FixedUpdate() override;
    /// Steps the late phase.
    void LateUpdate() override;
    /// Lets go of every group, so that groups and the tweens they list (which point back at them) are freed.
    void OnDestroy() override;

private:
    enum class Query { Kill, Complete, Rewind };
    void Visit(Query query, const engine::Box& target, const std::optional<std::string>& id);

    struct Registration {
        std::shared_ptr<ITweenDriver> driver;
        uint64_t number;
    };

    std::vector<Registration> drivers_;
    uint64_t nextRegistration_ = 0;
    TweenIndex index_;
    std::shared_ptr<TweenGroup<engine::Box>> defaultGroup_;
};

/// True for a plain null (nothing held); a destroyed engine object is not absent.
inline bool IsAbsent(const engine::Box& value) { return !value.Is<engine::Box>(); }

} // namespace skarvel
