#pragma once
// The entry to the tween engine: configures the root, makes groups, starts
// property tweens in the host's default group, and queries and stops the tweens
// of a target across all groups.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/lang/Box.h"
#include "tween/contracts/ITweenOwner.h"
#include "tween/group/TweenGroup.h"
#include "tween/host/TweenFactory.h"
#include "tween/host/TweenHost.h"
#include "tween/node/TweenSettings.h"
#include "tween/pool/TweenPool.h"

namespace skarvel {

class Tweens {
public:
    /// Root defaults (QuadOut, log level 2, update flags 0x12, conflict flags 0x46, pool flags 6) and a new pool.
    /// Called once at start-up, before the first tween.
    static void Configure();

    /// The root settings node.
    static const std::shared_ptr<TweenSettings>& Root() { return TweenHost::Root(); }
    /// The pool, or null before Configure.
    static const std::shared_ptr<TweenPool>& Pool() { return TweenHost::Pool(); }
    static void set_Pool(std::shared_ptr<TweenPool> pool) { TweenHost::set_Pool(std::move(pool)); }
    /// The host, created on first use.
    static engine::Ref<TweenHost> Host() { return TweenHost::Host(); }

    /// A settings node under the root.
    static std::shared_ptr<TweenSettings> NewSettings();
    /// A long-lived group without data under the owner's node (or the root); never pooled itself (pool flags 2).
    static std::shared_ptr<TweenGroup<engine::Box>> Create(const ITweenOwner* owner = nullptr);
    /// A one-batch group whose default target is data; back to the pool once its tweens are done.
    template <class T>
        requires(!std::is_convertible_v<T, const ITweenOwner*>)
    static std::shared_ptr<TweenGroup<T>> Create(T data, const ITweenOwner* owner = nullptr) {
        const auto& pool = Pool();
        auto group = pool ? pool->template Get<TweenGroup<T>>() : std::make_shared<TweenGroup<T>>();
        group->Init(std::move(data), ParentFor(owner), Host());
        return group;
    }

    /// A tween from the current value to `to` in the default group; null (nothing added) for a null target or id.
    template <class TValue, class H>
    static auto To(const H& target, const std::optional<std::string>& id, float duration, TValue to) {
        return AddToDefault(TweenFactory::To<typename HandleTarget<H>::Type, TValue>(target, id, duration, std::move(to)));
    }
    /// A tween from `from` to the current value in the default group.
    template <class TValue, class H>
    static auto From(const H& target, const std::optional<std::string>& id, float duration, TValue from) {
        return AddToDefault(
            TweenFactory::From<typename HandleTarget<H>::Type, TValue>(target, id, duration, std::move(from)));
    }
    /// A tween from `from` to `to` in the default group.
    template <class TValue, class H>
    static auto FromTo(const H& target, const std::optional<std::string>& id, float duration, TValue from, TValue to) {
        return AddToDefault(TweenFactory::FromTo<typename HandleTarget<H>::Type, TValue>(target, id, duration,
                                                                                        std::move(from), std::move(to)));
    }
    /// A tween from the current value by delta in the default group.
    template <class TValue, class H>
    static auto By(const H& target, const std::optional<std::string>& id, float duration, TValue delta) {
        return AddToDefault(
            TweenFactory::By<typename HandleTarget<H>::Type, TValue>(target, id, duration, std::move(delta)));
    }

    /// True while any group lists a tween of target (and property id; null for any).
    static bool IsTweening(const engine::Box& target, const std::optional<std::string>& id = std::nullopt);
    /// Kills the tweens of target (and property id) in every group.
    static void Kill(const engine::Box& target, const std::optional<std::string>& id = std::nullopt);
    /// Completes them.
    static void Complete(const engine::Box& target, const std::optional<std::string>& id = std::nullopt);
    /// Rewinds them.
    static void Rewind(const engine::Box& target, const std::optional<std::string>& id = std::nullopt);

private:
    static std::shared_ptr<ITween> ParentFor(const ITweenOwner* owner);

    template <class Tween>
    static std::shared_ptr<Tween> AddToDefault(std::shared_ptr<Tween> tween) {
        if (tween) Host()->DefaultGroup()->Add(tween);
        return tween;
    }
};

} // namespace skarvel
