/*
 * Turns trigger enter and exit messages into start and stop calls for the object's sound. Start
 * has to accept the setup and find the sound definition first; until then Concerns turns every
 * collider away. Accepted colliders lead to the zone's own sound or, with a channel name, to that
 * channel's player.
 */
#include "audio/tracks/TrackZone.h"

#include "audio/CaptureTexts.h"
#include "audio/tracks/TrackPlayer.h"
#include "core/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;

void TrackZone::Start() {
    if (Tags.empty()) {
        set_enabled(false);
        return;
    }
    if (Global && Channel.empty()) {
        LOG_ERROR(Ref<TrackZone>(this), CaptureTexts::GlobalZoneWithoutChannel);
        set_enabled(false);
        return;
    }
    // Stays unset after the early returns above, so enabling such a zone later still plays
    // nothing.
    definition_ = GetComponent<SoundDefinition>();
}

bool TrackZone::Concerns(const Ref<engine::Collider>& other) const {
    // Trigger messages reach disabled scripts too.
    return enabled() && definition_ && other && ObjectTags::HasTag(other->gameObject(), Tags);
}

// With itself as owner, a zone's exit does not match the same settings played by another zone.
Ref<engine::Component> TrackZone::TrackOwner() { return Global ? Ref<engine::Component>() : Ref<engine::Component>(this); }

void TrackZone::OnTriggerEnter(const Ref<engine::Collider>& other) {
    if (!Concerns(other)) return;
    // MinDuration counts on a channel only; the zone's own sound ignores it.
    if (Channel.empty()) SoundDefinition::PlaySettings(Ref<TrackZone>(this), definition_->Settings, 1.0f, 1.0f);
    else TrackPlayer::GetChannel(Channel)->Play(TrackOwner(), definition_->Settings, MinDuration);
}

void TrackZone::OnTriggerExit(const Ref<engine::Collider>& other) {
    if (!Concerns(other)) return;
    if (Channel.empty()) SoundDefinition::StopOn(Ref<TrackZone>(this), definition_->Settings);
    else TrackPlayer::GetChannel(Channel)->Stop(TrackOwner(), definition_->Settings, -1.0f);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TrackZone;
    engine::Registration::Class<TrackZone>("skarvel.TrackZone")
        .Base<engine::MonoBehaviour>()
        .Field("Channel", &TrackZone::Channel)
        .Field("Global", &TrackZone::Global)
        .Field("Tags", &TrackZone::Tags)
        .Field("MinDuration", &TrackZone::MinDuration);
}
