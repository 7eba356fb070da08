/*
 * Measures the frame rate and draws it with two moving averages and the posted texts. Update only
 * counts frames and unscaled seconds; OnGUI decides when an interval has passed and lets Refresh
 * rebuild the text and rectangle, which are then drawn unchanged until the next refresh. SetValue
 * therefore shows its effect at the next refresh, not at once. OnDisable reports the totals
 * gathered since OnEnable and empties both averages.
 */
#include "core/diagnostics/StatsOverlay.h"

#include "engine/app/Screen.h"
#include "engine/console/Debug.h"
#include "engine/gui/GUI.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace skarvel {

namespace {
engine::Ref<StatsOverlay> instance;

[[maybe_unused]] const bool registered =
    engine::StaticState::Register("StatsOverlay", [] { instance = {}; }, [] { return instance.IsEmpty(); });
} // namespace

StatsOverlay::StatsOverlay() = default;

engine::Ref<StatsOverlay> StatsOverlay::Instance() { return instance; }
void StatsOverlay::set_Instance(const engine::Ref<StatsOverlay>& value) { instance = value; }

void StatsOverlay::SetValue(const std::optional<std::string>& key, const std::optional<std::string>& value) {
    if (!key) throw engine::ArgumentNullError("key");
    if (!values_) values_.emplace();
    // The key only identifies the entry; Refresh writes the values alone into the label.
    if (!value || value->empty())
        values_->Remove(*key);
    else
        values_->Set(*key, *value);
}

void StatsOverlay::OnEnable() {
    // An overlay enabled later does not replace the one already held.
    if (!instance) instance = engine::Ref<StatsOverlay>(this);
    elapsed_ = 0.0f;
    frames_ = 0;
}

void StatsOverlay::OnDisable() {
    if (logSummary) {
        const float rate = static_cast<float>(frames_) / elapsed_;
        engine::Debug::Log(engine::Box(engine::Format(kSummaryFormat, rate, elapsed_,
                                                      engine::SceneManager::GetActiveScene().name())));
    }
    shortAverage_.Clear();
    longAverage_.Clear();
}

void StatsOverlay::Update() {
    // With warmUpFrames at 5, frame 6 is the first one measured.
    if (engine::Time::frameCount() <= warmUpFrames) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    ++frames_;
}

void StatsOverlay::Refresh() {
    // Only the span since the last refresh counts: 60 frames in 1.2 s give 50. While the label is
    // hidden no refresh runs, so the next one covers the whole hidden span.
    const float rate =
        static_cast<float>(frames_ - framesAtRefresh_) / (elapsed_ - elapsedAtRefresh_);
    shortAverage_.Add(rate);
    longAverage_.Add(rate);
    std::string valuesText;
    if (values_)
        for (const auto& entry : *values_) valuesText += std::string(kValueSeparator) + entry.Value;
    const float shortNow = shortAverage_.Average();
    const float longNow = longAverage_.Average();
    // The marks compare with the averages of the previous refresh, so the last averages may be
    // overwritten only after this text is built.
    content_.text = engine::Format(kLabelFormat, rate, shortNow,
                                   std::string(shortNow >= lastShortAverage_ ? kRisingMark : kFallingMark), longNow,
                                   std::string(longNow >= lastLongAverage_ ? kRisingMark : kFallingMark), valuesText);
    const engine::Vector2 size = style_->CalcSize(content_);
    // Keeps the right edge 15 pixels from the screen's: width 1920 and a 300 wide text give x =
    // 1605.
    labelRect_ = engine::Rect(static_cast<float>(engine::Screen::width()) - size.x - 15.0f, 10.0f, size.x, size.y);
    elapsedAtRefresh_ = elapsed_;
    framesAtRefresh_ = frames_;
    ++refreshes_;
    lastShortAverage_ = shortNow;
    lastLongAverage_ = longNow;
}

void StatsOverlay::OnGUI() {
    if (!visible) return;
    // Refresh dereferences style_ to measure the text, so the style must exist before the interval
    // check below.
    if (!style_) {
        style_.emplace(engine::GUI::skin()->label);
        style_->fontSize = 14;
        style_->fontStyle = engine::FontStyle::Bold;
    }
    if (elapsed_ >= elapsedAtRefresh_ + refreshInterval) Refresh();
    engine::GUI::Label(labelRect_, content_, *style_);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::StatsOverlay>("skarvel.StatsOverlay")
        .Base<engine::MonoBehaviour>()
        .Field("visible", &skarvel::StatsOverlay::visible)
        .Field("logSummary", &skarvel::StatsOverlay::logSummary)
        .Field("warmUpFrames", &skarvel::StatsOverlay::warmUpFrames)
        .Field("refreshInterval", &skarvel::StatsOverlay::refreshInterval);
}
