/*
 * Converts float colours to byte channels, blends byte colours and prints them. Both conversion
 * and blending truncate rather than round, but only conversion clamps its channels.
 */
#include "engine/math/Color32.h"

#include "engine/math/MathDetail.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Clamping first keeps the product within 0 to 255, so the narrowing cannot wrap; 0.5 becomes
// 127.5 and then 127.
uint8_t ChannelByte(float channel) { return detail::TruncateToByte(Mathf::Clamp01(channel) * 255.0f); }

// An unchecked narrowing, as the engine's interpolation does: out-of-range results wrap.
uint8_t Blend(uint8_t from, uint8_t to, float t) {
    // The subtraction is done in int, so a falling channel works: 200 to 100 at 0.5 gives 150.
    // Extrapolating 100 to 200 at t = 2 gives 300, which wraps to 44.
    return detail::TruncateToByte(static_cast<float>(from) + static_cast<float>(to - from) * t);
}
} // namespace

Color32::Color32(const Color& c) : r(ChannelByte(c.r)), g(ChannelByte(c.g)), b(ChannelByte(c.b)), a(ChannelByte(c.a)) {}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

std::string Color32::ToString() const { return ToString(""); }

std::string Color32::ToString(std::string_view format) const {
    return "RGBA(" + detail::IntText(r, format) + ", " + detail::IntText(g, format) + ", " +
           detail::IntText(b, format) + ", " + detail::IntText(a, format) + ")";
}

} // namespace engine
