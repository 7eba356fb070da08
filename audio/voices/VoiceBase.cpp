/*
 * Places and clones voices, keeps them in step with their sound group and tells listeners when
 * they start and end. Ended handlers sit in each voice and are used up by one raise, while played
 * handlers sit in one list shared by the whole program and stay until removed. A voice with
 * ReturnToPool among its ended handlers is handed to the pool as part of that raise.
 */
#include "audio/voices/VoiceBase.h"

#include <algorithm>
#include <cmath>

#include "audio/groups/SoundGroup.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/sounds/SoundSettings.h"
#include "core/objects/InstantiateUtil.h"
#include "core/objects/ObjectRoots.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

using engine::Ref;

namespace {
std::vector<VoicePlayedHandler> played;
[[maybe_unused]] const bool playedReset = engine::StaticState::Register(
    "VoiceBase.VoicePlayed", [] { played.clear(); }, [] { return played.empty(); });
} // namespace

Ref<IVoice> VoiceBase::Clone() {
    return InstantiateUtil::InstantiateUnder(Ref<VoiceBase>(this), ObjectRoots::DefaultParent());
}

void VoiceBase::Attach(const Ref<engine::Transform>& parent) {
    transform()->SetParent(parent, true);
    // Without a parent the voice keeps its world position; only a real parent pulls it to its
    // origin.
    if (parent) transform()->set_localPosition(engine::Vector3::zero());
}

void VoiceBase::Attach(const Ref<engine::Transform>& parent, const engine::Vector3& localPosition) {
    transform()->SetParent(parent, true);
    transform()->set_localPosition(localPosition);
}

void VoiceBase::SetPosition(const engine::Vector3& position) { transform()->set_position(position); }

void VoiceBase::SetActive(bool value) { gameObject()->SetActive(value); }

void VoiceBase::remove_Ended(const VoiceEndedHandler& handler) {
    // Only the first equal handler goes, so one added twice still runs once.
    if (auto found = std::find(ended_.begin(), ended_.end(), handler); found != ended_.end()) ended_.erase(found);
}

void VoiceBase::ReturnToPool(const engine::Box&, const std::shared_ptr<VoiceEndedEventArgs>&) {
    SoundDefinition::ReleaseVoice(PoolTemplate, Ref<IVoice>(this));
}

void VoiceBase::RaiseEnded(bool interrupted, bool stopped) {
    if (ended_.empty()) return;
    // Handlers added while these run belong to the next end.
    std::vector<VoiceEndedHandler> handlers;
    // The list is emptied before the first call, so a nested raise cannot run these handlers a
    // second time.
    handlers.swap(ended_);
    const auto args = std::make_shared<VoiceEndedEventArgs>(interrupted, stopped);
    const engine::Box sender(Ref<VoiceBase>(this));
    for (const VoiceEndedHandler& handler : handlers) handler(sender, args);
    // The storage goes back, so the next play's handler is added without an allocation.
    if (ended_.empty()) {
        handlers.clear();
        ended_.swap(handlers);
    }
}

void VoiceBase::add_VoicePlayed(const VoicePlayedHandler& handler) { played.push_back(handler); }

void VoiceBase::remove_VoicePlayed(const VoicePlayedHandler& handler) {
    if (auto found = std::find(played.begin(), played.end(), handler); found != played.end()) played.erase(found);
}

void VoiceBase::RaisePlayed(const Ref<VoiceBase>& sender, const std::shared_ptr<SoundSettings>& settings,
                            const std::shared_ptr<ClipEntry>& clip, float volume, float pitch) {
    if (played.empty()) return;
    const auto args = std::make_shared<VoicePlayedEventArgs>(settings, clip, volume, pitch);
    const engine::Box boxed(sender);
    // Runs over a copy, since a handler may add or remove others; one removed during the raise is
    // still called this time.
    const std::vector<VoicePlayedHandler> handlers = played;
    for (const VoicePlayedHandler& handler : handlers) handler(boxed, args);
}

float VoiceBase::VolumeCurve(float x) {
    // At x = 1 this is about 316 * 0.0031623, or 1; at 0.5 it is about 0.056. Below 0.1 the extra
    // factor x * 10 pulls the result to 0: 0.05 gives about 0.0042 * 0.5 = 0.0021. At 0.1 that
    // factor is 1, so the two pieces meet without a jump.
    const float a = std::exp(5.757f * x) * 0.0031623f;
    if (std::isnan(x)) return a;
    return x < 0.1f ? x * 10.0f * a : a;
}

void VoiceBase::SetGroup(const engine::Ref<SoundGroup>& group) {
    if (group == group_) return;
    const engine::Ref<VoiceBase> self(this);
    const auto onVolume = engine::EventHandler<engine::EventArgs>::Bind<&VoiceBase::OnGroupVolumeChanged>(self);
    const auto onMute = engine::EventHandler<engine::EventArgs>::Bind<&VoiceBase::OnGroupMuteChanged>(self);
    if (group_) {
        // Removal works by equality: the handlers bound above must match those added when this
        // group was set.
        group_->VolumeChanged -= onVolume;
        group_->MuteChanged -= onMute;
    }
    group_ = group;
    if (!group_) return;
    // The new group's levels are applied here because its events tell only of later changes. With
    // no group nothing is applied.
    ApplyVolume();
    ApplyMute();
    group_->VolumeChanged += onVolume;
    group_->MuteChanged += onMute;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::VoiceBase;
    engine::Registration::Interface<skarvel::IVoice>("skarvel.IVoice");
    engine::Registration::Class<VoiceBase>("skarvel.VoiceBase").Base<engine::MonoBehaviour>().Base<skarvel::IVoice>();
}
