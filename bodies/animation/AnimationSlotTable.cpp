/*
 * Fills the table that tells the controller how each slot sets up, fades and starts its states.
 * The constructor builds rows through a helper that leaves the rarer settings at their defaults,
 * and adjusts a few by name before adding them. Each controller makes its own table in Attach and
 * copies rows out by id, so the order of the rows here has no effect.
 */
#include "bodies/animation/AnimationSlotTable.h"

#include "engine/reflection/Registration.h"

namespace skarvel {

namespace {
// Kept as integers because the row stores its wrap mode as one; ApplySlotSettings casts it back.
constexpr int32_t kLoop = static_cast<int32_t>(engine::WrapMode::Loop);
constexpr int32_t kPingPong = static_cast<int32_t>(engine::WrapMode::PingPong);
constexpr int32_t kClamp = static_cast<int32_t>(engine::WrapMode::ClampForever);

// Settings not passed keep their defaults: the state starts disabled, running fades are completed
// rather than killed, and the play operation picks the strategy.
AnimationSlotSettings Row(int32_t layer, float speed, int32_t wrapMode, std::vector<int32_t> parts, float fadeIn,
                          float fadeOut) {
    AnimationSlotSettings row;
    row.Layer = layer;
    row.Speed = speed;
    row.WrapMode = wrapMode;
    row.MixingPartIds = std::move(parts);
    row.FadeIn = fadeIn;
    row.FadeOut = fadeOut;
    return row;
}
} // namespace

AnimationSlotTable::AnimationSlotTable() {
    constexpr float sixth = 1.0f / 6.0f, third = 1.0f / 3.0f, twelfth = 1.0f / 12.0f, thirtieth = 1.0f / 30.0f;
    // Speed 0 leaves the time to CrossFadeStep, which moves it by hand. That strategy never
    // enables a state, so StartEnabled has to be true here.
    auto locomotion = Row(50, 0, kLoop, {}, sixth, 2.0f / 3.0f);
    locomotion.StartEnabled = true;
    locomotion.UseClipDirect = true;
    locomotion.ChoiceMode = 1;
    locomotion.CallbackId = 5;
    Slots.Add(1, locomotion);
    // Loops until stopped only through PlayWithMode; Play would fade it out after one clip length
    // like other rows without a CallbackId.
    auto idle = Row(51, 1, kLoop, {}, 2.0f / 3.0f, sixth);
    idle.TweenEndMode = true;
    Slots.Add(17, idle);
    // With speed 0 TimeScale is 1, so the fades last exactly as written.
    Slots.Add(22, Row(52, 0, kLoop, {}, sixth, third));
    Slots.Add(23, Row(52, 1, kClamp, {3}, 0.5f, 0.5f));
    Slots.Add(18, Row(53, 0, kLoop, {1}, sixth, sixth));
    Slots.Add(19, Row(61, 0, kLoop, {2}, sixth, sixth));
    Slots.Add(4, Row(62, 1, kPingPong, {}, 0.25f, twelfth));
    // No fades: the state gets full weight at once and is cut off at the end of the clip.
    Slots.Add(3, Row(60, 1, kClamp, {}, 0, 0));
    Slots.Add(5, Row(60, 1, kClamp, {}, 0, third));
    Slots.Add(2, Row(125, 1, kPingPong, {1, 2}, 0, twelfth));
    Slots.Add(6, Row(100, 1, kClamp, {}, sixth, third));
    Slots.Add(27, Row(100, 1, kClamp, {3}, sixth, third));
    // Starts the fade-out early: a clip of 1.5 at speed 1 waits 1.5 - 0.333 - 0.5 = 0.667.
    auto late = Row(99, 1, kClamp, {}, sixth, third);
    late.FadeOutOffset = -0.5f;
    Slots.Add(26, late);
    Slots.Add(21, Row(100, 1, kClamp, {3}, thirtieth, 0.5f));
    Slots.Add(24, Row(100, 1, kClamp, {}, thirtieth, 0.5f));
    Slots.Add(7, Row(100, 1, kClamp, {3}, twelfth, 0.5f));
    Slots.Add(8, Row(100, 1, kClamp, {}, third, third));
    // Starts the fade-out late: a clip of 1 at speed 1 waits 1 - 0.333 + 0.2 = 0.867, so the fade
    // ends at 1.2 and the clamped last pose is held meanwhile.
    auto strike = Row(150, 1, kClamp, {3}, twelfth, third);
    strike.FadeOutOffset = 0.2f;
    Slots.Add(9, strike);
    Slots.Add(10, Row(100, 1, kClamp, {3}, sixth, sixth));
    Slots.Add(11, Row(100, 1, kClamp, {1, 2}, sixth, sixth));
    Slots.Add(20, Row(90, 1, kClamp, {1, 2}, third, third));
    Slots.Add(13, Row(100, 1, kPingPong, {3}, third, third));
    Slots.Add(14, Row(100, 1, kPingPong, {}, third, third));
    Slots.Add(15, Row(200, 1, kClamp, {3}, 0, third));
    Slots.Add(16, Row(200, 1, kClamp, {}, 0, 2.0f / 3.0f));
    Slots.Add(25, Row(190, 1, kClamp, {3}, third, third));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<AnimationSlotSettings>("skarvel.AnimationSlotSettings")
        .Field("StartEnabled", &AnimationSlotSettings::StartEnabled)
        .Field("Layer", &AnimationSlotSettings::Layer)
        .Field("Speed", &AnimationSlotSettings::Speed)
        .Field("WrapMode", &AnimationSlotSettings::WrapMode)
        .Field("MixingPartIds", &AnimationSlotSettings::MixingPartIds)
        .Field("FadeIn", &AnimationSlotSettings::FadeIn)
        .Field("FadeOut", &AnimationSlotSettings::FadeOut)
        .Field("FadeOutOffset", &AnimationSlotSettings::FadeOutOffset)
        .Field("TweenEndMode", &AnimationSlotSettings::TweenEndMode)
        .Field("UseClipDirect", &AnimationSlotSettings::UseClipDirect)
        .Field("ChoiceMode", &AnimationSlotSettings::ChoiceMode)
        .Field("CallbackId", &AnimationSlotSettings::CallbackId);
}
