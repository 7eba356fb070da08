/*
 * Combines each group's own volume, mute and fade level with those of the group above it. Awake
 * computes the group's own values first and then links it to the nearest group up the hierarchy.
 * From there a change travels downwards: a recompute stores the new result and raises an event
 * only when it differs, and the groups below recompute in turn. Update picks up direct edits of
 * Volume and Muted, while a fade tween writes Fader and recomputes as it runs. Lookups by name
 * share one static table, filled on the first Find.
 */
#include "audio/groups/SoundGroup.h"

#include <unordered_map>

#include "audio/AudioTexts.h"
#include "audio/FadeFlags.h"
#include "audio/voices/VoiceBase.h"
#include "core/log/Log.h"
#include "core/text/StringUtil.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {

using engine::Ref;

namespace {
// A new group fade kills the running one.
constexpr int32_t kFadeConflictFlags = 0x25;

// An empty map alone can't show whether the scene was scanned, since a scene may hold no groups;
// built records that.
struct NameTable {
    bool built = false;
    std::unordered_map<std::string, Ref<SoundGroup>> groups;
};
NameTable table;
// Clearing built along with the map makes the next Find scan the scene again.
[[maybe_unused]] const bool tableReset = engine::StaticState::Register(
    "SoundGroup.NameTable", [] { table = {}; }, [] { return !table.built && table.groups.empty(); });

// Awake and FadeTo both call this, so an existing registration ends it early. The setter only
// stores the fader; the effective volume follows through the tween's update handler.
void RegisterFadeProperty() {
    if (!PropertyRegistry::Find<SoundGroup, float>(AudioTexts::FadeProperty).IsNull()) return;
    PropertyRegistry::Register<SoundGroup, float>(
        AudioTexts::FadeProperty, ValueGetter<SoundGroup, float>::FromFunction([](SoundGroup& g) { return g.Fader; }),
        ValueSetter<SoundGroup, float>::FromFunction([](SoundGroup& g, const float& v) { g.Fader = v; }));
}

// Log context of the table's warnings.
engine::Box GroupType() { return engine::Box(engine::Type::Of<SoundGroup>().FullName()); }

void BuildTable() {
    table.built = true;
    for (const Ref<SoundGroup>& group : engine::Object::FindObjectsOfType<SoundGroup>()) {
        // try_emplace keeps the first group of a name, so a duplicate is reported and can't be
        // reached through the table.
        if (!table.groups.try_emplace(group->name(), group).second)
            LOG_WARN(GroupType(), AudioTexts::DuplicateGroup, group->name());
    }
}
} // namespace

Ref<SoundGroup> SoundGroup::Find(const std::string& name) {
    if (!table.built) BuildTable();
    if (auto found = table.groups.find(name); found != table.groups.end()) {
        if (found->second) return found->second;
        // A group of an earlier scene: look for the one that replaced it.
        table.groups.erase(found);
    }
    // Also covers groups that appeared after the scan. An object of that name without a SoundGroup
    // falls through to the warning.
    if (auto object = engine::GameObject::Find(name)) {
        if (auto group = object->GetComponent<SoundGroup>()) {
            table.groups.emplace(object->name(), group);
            return group;
        }
    }
    LOG_WARN(GroupType(), AudioTexts::MissingGroup, name);
    return {};
}

void SoundGroup::FadeAll(const std::vector<std::string>& names, float duration, float volume) {
    for (const std::string& name : names)
        if (auto group = Find(name)) group->FadeTo(duration, volume);
}

void SoundGroup::FadeNamed(const std::string& names, float duration, float volume) {
    if (names.empty()) return;
    FadeAll(StringUtil::SplitNonEmpty(names), duration, volume);
}

void SoundGroup::FadeTo(float duration, float volume) {
    if (duration == 0.0f) {
        Fader = volume;
        RecomputeVolume();
        return;
    }
    RegisterFadeProperty();
    const Ref<SoundGroup> self(this);
    if (auto tween = Tweens::To<float>(self, std::string(AudioTexts::FadeProperty), duration, volume)) {
        // Update compares only Volume and Muted, so without this handler the tweened Fader would
        // move unheard.
        tween->SetUpdateFlags(kFadeUpdateFlags)
            .SetConflictFlags(kFadeConflictFlags)
            .OnUpdated(TweenEventHandler::FromLambda(
                self, [self](ITween&, const TweenEventArgs&) { self->RecomputeVolume(); }));
    }
}

// The tween is found by the same target and property name that FadeTo gave it, so the two must
// stay in step.
void SoundGroup::StopFade() { Tweens::Kill(engine::Box(Ref<SoundGroup>(this)), std::string(AudioTexts::FadeProperty)); }

void SoundGroup::SetParent(const Ref<SoundGroup>& group) {
    if (group == parent_) return;
    const Ref<SoundGroup> self(this);
    // Removal below relies on a freshly bound handler matching the one added by an earlier call.
    const auto onVolume = engine::EventHandler<engine::EventArgs>::Bind<&SoundGroup::OnParentVolumeChanged>(self);
    const auto onMute = engine::EventHandler<engine::EventArgs>::Bind<&SoundGroup::OnParentMuteChanged>(self);
    if (parent_) {
        parent_->VolumeChanged -= onVolume;
        parent_->MuteChanged -= onMute;
    }
    parent_ = group;
    if (!parent_) return;
    // The new parent's current values are taken over at once, because its events report only later
    // changes.
    RecomputeVolume();
    RecomputeMute();
    parent_->VolumeChanged += onVolume;
    parent_->MuteChanged += onMute;
}

void SoundGroup::RecomputeVolume() {
    // A group without a parent counts as under volume 1. A parent at 0.5, an own Volume of 0.8 and
    // a curve result of 0.5 give 0.2.
    const float parentVolume = parent_ ? parent_->EffectiveVolume() : 1.0f;
    const float volume = parentVolume * Volume * VoiceBase::VolumeCurve(Fader);
    const bool changed = volume != effectiveVolume_;
    // Stored before the event is raised, because groups below read EffectiveVolume inside their
    // handlers.
    effectiveVolume_ = volume;
    if (changed) Raise(VolumeChanged);
}

void SoundGroup::RecomputeMute() {
    // A muted parent wins: clearing the own Muted can't make the group audible under it.
    const bool muted = (parent_ && parent_->EffectiveMuted()) || Muted;
    const bool changed = muted != effectiveMuted_;
    effectiveMuted_ = muted;
    if (changed) Raise(MuteChanged);
}

void SoundGroup::Raise(EventSlot<engine::EventArgs>& slot) {
    slot.Invoke(engine::Box(Ref<SoundGroup>(this)), std::make_shared<engine::EventArgs>());
}

void SoundGroup::Awake() {
    // The effective volume starts at 0, so a first result other than 0 raises VolumeChanged. A
    // child that woke earlier and read 0 from this group is corrected that way, whatever the order
    // of the Awake calls.
    RegisterFadeProperty();
    lastVolume_ = Volume;
    RecomputeVolume();
    lastMuted_ = Muted;
    RecomputeMute();
    Ref<SoundGroup> above;
    // The walk starts at the parent, so the group never finds itself, and stops at the nearest
    // group.
    for (auto parent = transform()->parent(); parent && !above; parent = parent->parent())
        above = parent->GetComponent<SoundGroup>();
    SetParent(above);
}

void SoundGroup::Update() {
    if (Volume != lastVolume_) {
        lastVolume_ = Volume;
        RecomputeVolume();
    }
    if (Muted != lastMuted_) {
        lastMuted_ = Muted;
        RecomputeMute();
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::SoundGroup;
    engine::Registration::Class<SoundGroup>("skarvel.SoundGroup")
        .Base<engine::MonoBehaviour>()
        .Field("Volume", &SoundGroup::Volume)
        .Field("Muted", &SoundGroup::Muted)
        .Field("Fader", &SoundGroup::Fader);
}
