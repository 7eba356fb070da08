#pragma once
// A group of property tweens: their common settings (they are its children),
// stepped by the host in the phase their update flags ask for, and removed when
// they finish. The group's data is an optional default target, so a group made
// for an object creates tweens on it by property name alone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Type.h"
#include "engine/scene/MonoBehaviour.h"
#include "tween/contracts/ITweenDriver.h"
#include "tween/contracts/ITweenHost.h"
#include "tween/contracts/ITweenItem.h"
#include "tween/contracts/ITweenItemControl.h"
#include "tween/contracts/ITweenScheduler.h"
#include "tween/contracts/TweenPhase.h"
#include "tween/group/GroupWaitRoutine.h"
#include "tween/group/TweenGroupTexts.h"
#include "tween/host/TweenFactory.h"
#include "tween/host/TweenHost.h"
#include "tween/host/TweenIndex.h"
#include "tween/node/TweenSettingsBase.h"
#include "tween/pool/TweenPool.h"

namespace skarvel {

template <class T>
class TweenGroup : public TweenSettingsBase<TweenGroup<T>>, public ITweenDriver, public ITweenScheduler {
public:
    TweenGroup() = default;
    TweenGroup(const TweenGroup&) = delete;
    TweenGroup& operator=(const TweenGroup&) = delete;
    ~TweenGroup() override { LeaveIndex(); }

    /// Once per use: parent node, default target and the host that steps the group; InvalidOperationError twice.
    void Init(T data, std::shared_ptr<ITween> parent, engine::Ref<ITweenHost> host) {
        if (initialised_) throw engine::InvalidOperationError(TweenGroupTexts::InitTwice);
        initialised_ = true;
        this->set_Parent(std::move(parent));
        data_ = std::move(data);
        host_ = std::move(host);
        index_ = host_ ? host_->Index() : nullptr;
    }

    /// The default target.
    const T& Data() const noexcept { return data_; }
    /// The host that steps the group; null before Init and once the host was destroyed.
    const engine::Ref<ITweenHost>& Host() const noexcept { return host_; }

    ITween& Settings() override { return *this; }
    engine::Type Type() const override { return engine::Type::Of<TweenGroup>(); }
    ITweenScheduler& Scheduler() override { return *this; }

    /// Adopts and lists a tween: holds it, becomes its parent, gives it the host (and the data as target when it
    /// has none), and registers the group with the host when it has work. A null item adds nothing; a group
    /// without a live host refuses with an error, so its tweens are never stepped.
    TweenGroup& Add(std::shared_ptr<ITweenItem> item) {
        if (!item) return *this;
        if (!initialised_ || !host_) {
            this->WriteLog(3, TweenGroupTexts::AddWithoutHost, item->PropertyName());
            return *this;
        }
        ITweenItemControl& control = item->Control();
        // Converted first: a target of the wrong type throws before the group has touched the tween.
        TweenTargetKey target = item->TargetKey();
        const bool absent =
            target.kind == TweenTargetKey::Kind::Boxed ? IsAbsent(item->TargetObject()) : target.IsNull();
        if (absent) {
            control.set_TargetObject(engine::Box(data_));
            target = item->TargetKey();
        }
        ITween& settings = item->Settings();
        settings.set_ActiveCount(settings.ActiveCount() + 1);
        settings.Internal().set_Parent(std::shared_ptr<ITween>(this->shared_from_this()));
        control.set_Host(host_);
        ITweenItem& listed = *item;
        pending_.push_back(Entry{std::move(item), control.StepFunction()});
        if (index_) {
            if (!record_) record_ = &index_->Join(*this);
            pending_.back().slot = index_->List(*record_, listed, control, target);
        }
        // Registered once: a group listed twice would step its tweens twice per phase.
        if (pending_.size() == 1 && !registered_) {
            registered_ = true;
            host_->AddDriver(std::static_pointer_cast<TweenGroup>(this->shared_from_this()));
        }
        return *this;
    }

    /// Adds tween to group and hands the tween back, typed, for chaining its own settings; a null group adds nothing.
    template <class TItem>
    static std::shared_ptr<TItem> Add(const std::shared_ptr<TweenGroup>& group, std::shared_ptr<TItem> tween) {
        if (group) group->Add(std::shared_ptr<ITweenItem>(tween));
        return tween;
    }

    /// True when a listed tween matches; a null target matches every target and a null id every property.
    bool IsTweening(const engine::Box& target, const std::optional<std::string>& id) override {
        bool found = false;
        ForEachListed([&](Entry& entry) { return found = Matches(*entry.item, target, id); });
        return found;
    }
    /// Kills every matching tween.
    void Kill(const engine::Box& target, const std::optional<std::string>& id) override {
        ForMatching(target, id, [](ITweenItem& item) { item.Kill(); });
    }
    /// Completes every matching tween.
    void Complete(const engine::Box& target, const std::optional<std::string>& id) override {
        ForMatching(target, id, [](ITweenItem& item) { item.Complete(); });
    }
    /// Rewinds every matching tween.
    void Rewind(const engine::Box& target, const std::optional<std::string>& id) override {
        ForMatching(target, id, [](ITweenItem& item) { item.Rewind(); });
    }

    /// Prepares every listed tween, all of them even after a failure; true when all succeeded.
    bool PrepareAll(bool applyNow) {
        bool all = true;
        ForEachListed([&](Entry& entry) {
            all = entry.item->Prepare(applyNow) && all;
            return false;
        });
        return all;
    }

    /// True while any list holds a tween.
    bool HasItems() const noexcept {
        return !pending_.empty() || !perFrame_.empty() || !fixed_.empty() || !late_.empty();
    }

    /// Lets every listed tween of the claimant's target and property give way to it.
    void ResolveConflicts(ITweenItem& claimant) override {
        const engine::Box target = claimant.TargetObject();
        const std::string& name = claimant.PropertyName();
        ForEachListed([&](Entry& entry) {
            if (entry.item->PropertyName() == name && entry.item->TargetObject().Equals(target))
                entry.item->Control().ResolveConflict(claimant);
            return false;
        });
    }

    /// One host step: first steps of the pending tweens (newest first), then the phase's list in order.
    /// False when the group has no tweens left; the host then releases it.
    bool Step(int32_t phase) override {
        const TweenClocks now = TweenClocks::Now();
        if (!pending_.empty()) StepPending(now);
        StepList(ListFor(phase), now);
        const bool hasItems = HasItems();
        if (!hasItems) registered_ = false;
        return hasItems;
    }

    /// A routine that ends once the group has no tweens (checked at once, then every frame); null without a host.
    std::shared_ptr<engine::Coroutine> Wait() {
        auto behaviour = host_.template As<engine::MonoBehaviour>();
        if (!behaviour) {
            this->WriteLog(3, TweenGroupTexts::WaitWithoutHost);
            return nullptr;
        }
        auto self = std::static_pointer_cast<TweenGroup>(this->shared_from_this());
        return behaviour->StartCoroutine(std::make_shared<GroupWaitRoutine<TweenGroup>>(self));
    }

    /// Back to the constructed state, keeping the lists' storage.
    void Reset() override {
        LeaveIndex();
        TweenNode::Reset();
        initialised_ = false;
        data_ = T{};
        host_ = {};
        registered_ = false;
        pending_.clear();
        walking_.clear();
        perFrame_.clear();
        fixed_.clear();
        late_.clear();
    }

    /// Run when the host lets go: back to the pool when one is installed and the pool flags allow (0x04).
    void Recycle() override {
        const auto& pool = TweenHost::Pool();
        if (!pool) return;
        const int32_t flags = this->PoolFlags();
        if (flags == -1 || (flags & 0x04) == 0) return;
        pool->ReturnGroup(std::static_pointer_cast<TweenGroup>(this->shared_from_this()));
    }

    // Creating forms: each makes one tween through TweenFactory, adds it and returns this group. The forms
    // without a target tween the group's data; without a duration the tween inherits the group's.

    /// To `to` on the data.
    template <class TValue>
    TweenGroup& To(const std::optional<std::string>& id, TValue to) {
        return Add(TweenFactory::To<DataTarget, TValue>(data_, id, std::move(to)));
    }
    /// To `to` on the data over duration seconds.
    template <class TValue>
    TweenGroup& To(const std::optional<std::string>& id, float duration, TValue to) {
        return Add(TweenFactory::To<DataTarget, TValue>(data_, id, duration, std::move(to)));
    }
    /// To `to` on target over duration seconds.
    template <class TValue, class H>
    TweenGroup& To(const H& target, const std::optional<std::string>& id, float duration, TValue to) {
        return Add(TweenFactory::To<typename HandleTarget<H>::Type, TValue>(target, id, duration, std::move(to)));
    }
    /// From `from` on the data.
    template <class TValue>
    TweenGroup& From(const std::optional<std::string>& id, TValue from) {
        return Add(TweenFactory::From<DataTarget, TValue>(data_, id, std::move(from)));
    }
    /// From `from` on the data over duration seconds.
    template <class TValue>
    TweenGroup& From(const std::optional<std::string>& id, float duration, TValue from) {
        return Add(TweenFactory::From<DataTarget, TValue>(data_, id, duration, std::move(from)));
    }
    /// From `from` on target over duration seconds.
    template <class TValue, class H>
    TweenGroup& From(const H& target, const std::optional<std::string>& id, float duration, TValue from) {
        return Add(TweenFactory::From<typename HandleTarget<H>::Type, TValue>(target, id, duration, std::move(from)));
    }
    /// From `from` to `to` on the data.
    template <class TValue>
    TweenGroup& FromTo(const std::optional<std::string>& id, TValue from, TValue to) {
        return Add(TweenFactory::FromTo<DataTarget, TValue>(data_, id, std::move(from), std::move(to)));
    }
    /// From `from` to `to` on the data over duration seconds.
    template <class TValue>
    TweenGroup& FromTo(const std::optional<std::string>& id, float duration, TValue from, TValue to) {
        return Add(TweenFactory::FromTo<DataTarget, TValue>(data_, id, duration, std::move(from), std::move(to)));
    }
    /// From `from` to `to` on target over duration seconds.
    template <class TValue, class H>
    TweenGroup& FromTo(const H& target, const std::optional<std::string>& id, float duration, TValue from, TValue to) {
        return Add(TweenFactory::FromTo<typename HandleTarget<H>::Type, TValue>(target, id, duration, std::move(from),
                                                                               std::move(to)));
    }
    /// To on the data, under the name callers of the group use.
    template <class TValue>
    TweenGroup& Tween(const std::optional<std::string>& id, TValue to) {
        return To(id, std::move(to));
    }
    /// FromTo on the data, under the name callers of the group use.
    template <class TValue>
    TweenGroup& Tween(const std::optional<std::string>& id, TValue from, TValue to) {
        return FromTo(id, std::move(from), std::move(to));
    }
    /// By delta on the data.
    template <class TValue>
    TweenGroup& By(const std::optional<std::string>& id, TValue delta) {
        return Add(TweenFactory::By<DataTarget, TValue>(data_, id, std::move(delta)));
    }
    /// By delta on the data over duration seconds.
    template <class TValue>
    TweenGroup& By(const std::optional<std::string>& id, float duration, TValue delta) {
        return Add(TweenFactory::By<DataTarget, TValue>(data_, id, duration, std::move(delta)));
    }
    /// By delta on target over duration seconds.
    template <class TValue, class H>
    TweenGroup& By(const H& target, const std::optional<std::string>& id, float duration, TValue delta) {
        return Add(TweenFactory::By<typename HandleTarget<H>::Type, TValue>(target, id, duration, std::move(delta)));
    }

private:
    struct Entry {
        std::shared_ptr<ITweenItem> item;
        TweenStepFunction step;
        TweenIndex::Slot slot = TweenIndex::kNoSlot;
        // Set on an entry a running walk has released; the walk drops it when it closes the gap.
        bool released = false;
    };
    using List = std::vector<Entry>;
    // The data's target type, for the forms that tween the data (groups whose data is a Ref or shared_ptr).
    using DataTarget = typename HandleTarget<T>::Type;

    static bool Matches(ITweenItem& item, const engine::Box& target, const std::optional<std::string>& id) {
        return (!id || item.PropertyName() == *id) && (IsAbsent(target) || item.TargetObject().Equals(target));
    }

    template <class F>
    void ForMatching(const engine::Box& target, const std::optional<std::string>& id, F&& act) {
        ForEachListed([&](Entry& entry) {
            if (Matches(*entry.item, target, id)) act(*entry.item);
            return false;
        });
    }

    // Visits pending, per-frame, fixed and late tweens, each from its first, until visit answers true. Entries
    // that a running walk has already released are skipped; lists are read by index, as handlers may add.
    template <class F>
    bool ForEachListed(F&& visit) {
        for (size_t i = 0; i < pending_.size(); ++i)
            if (visit(pending_[i])) return true;
        for (size_t i = 0; i < walkingLimit_ && i < walking_.size(); ++i)
            if (visit(walking_[i])) return true;
        for (List* list : {&perFrame_, &fixed_, &late_}) {
            for (size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i].released) continue;
                if (visit((*list)[i])) return true;
            }
        }
        return false;
    }

    List& ListFor(int32_t phase) {
        if (phase == TweenPhase::Late) return late_;
        if (phase == TweenPhase::FixedStep) return fixed_;
        return perFrame_;
    }

    void Schedule(Entry entry) {
        const int32_t flags = entry.item->Settings().UpdateFlags();
        const TweenIndex::ListRank rank = (flags & 0x02)   ? TweenIndex::ListRank::PerFrame
                                          : (flags & 0x08) ? TweenIndex::ListRank::Late
                                                           : TweenIndex::ListRank::Fixed;
        if (entry.slot != TweenIndex::kNoSlot) index_->Schedule(entry.slot, rank);
        if (rank == TweenIndex::ListRank::PerFrame) perFrame_.push_back(std::move(entry));
        else if (rank == TweenIndex::ListRank::Late) late_.push_back(std::move(entry));
        else fixed_.push_back(std::move(entry));
    }

    void Release(Entry& entry) {
        if (entry.slot != TweenIndex::kNoSlot) {
            index_->Remove(entry.slot);
            entry.slot = TweenIndex::kNoSlot;
        }
        ITween& settings = entry.item->Settings();
        settings.set_ActiveCount(settings.ActiveCount() - 1);
    }

    // Takes every listed tween out of the host's index; only while the host (which owns it) lives.
    void LeaveIndex() {
        if (record_ && host_) {
            for (List* list : {&pending_, &walking_, &perFrame_, &fixed_, &late_})
                for (Entry& entry : *list)
                    if (entry.slot != TweenIndex::kNoSlot) index_->Remove(entry.slot);
            index_->Leave(*this);
        }
        record_ = nullptr;
        index_ = nullptr;
    }

    // The walk takes the pending list for itself: tweens added meanwhile form a new pending list.
    void StepPending(const TweenClocks& now) {
        walking_.swap(pending_);
        if (record_) TweenIndex::BeginWalk(*record_);
        for (size_t i = walking_.size(); i-- > 0;) {
            walkingLimit_ = i + 1;
            Entry& entry = walking_[i];
            if (StepEntry(entry, now)) {
                Schedule(entry);
                entry.slot = TweenIndex::kNoSlot;  // the scheduled copy owns the index entry now
            } else {
                Release(entry);
            }
            walkingLimit_ = i;
        }
        walking_.clear();
        walkingLimit_ = 0;
    }

    // In-place removal: kept tweens move down over the released ones, keeping their order. Released entries are
    // marked until the walk erases them, so that handlers that visit the list meanwhile pass over them.
    void StepList(List& list, const TweenClocks& now) {
        size_t i = 0;
        // Nothing moves before the first release, so most walks need no bookkeeping at all.
        while (i < list.size() && StepEntry(list[i], now)) ++i;
        if (i == list.size()) return;
        size_t kept = i;
        ReleaseWalked(list[i]);
        for (++i; i < list.size(); ++i) {
            if (StepEntry(list[i], now)) std::swap(list[kept++], list[i]);
            else ReleaseWalked(list[i]);
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    }

    static bool StepEntry(Entry& entry, const TweenClocks& now) { return entry.step(*entry.item, now); }

    void ReleaseWalked(Entry& entry) {
        Release(entry);
        entry.released = true;
    }

    List pending_;
    List walking_;
    List perFrame_;
    List fixed_;
    List late_;
    bool initialised_ = false;
    T data_{};
    engine::Ref<ITweenHost> host_;
    bool registered_ = false;
    // The host's index, and this group's record in it, while the host lives.
    TweenIndex* index_ = nullptr;
    TweenIndex::GroupRecord* record_ = nullptr;
    size_t walkingLimit_ = 0;
};

} // namespace skarvel
