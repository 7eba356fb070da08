#pragma once
// A development overlay: the frame rate measured in unscaled time, a short and a
// long moving average with a trend mark each, and named texts posted by game
// code, in one label at the top right of the screen. Switching it off logs a
// one-line summary.

#include <cstdint>
#include <optional>
#include <string>

#include "core/diagnostics/MovingAverage.h"
#include "engine/collections/Dictionary.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class StatsOverlay : public engine::MonoBehaviour {
public:
    /// The label: rate, short average, its mark, long average, its mark, the posted values.
    static constexpr const char* kLabelFormat = "{0:F0} fps | {1:F1} {2} | {3:F1} {4}{5}";
    /// The summary: overall rate, measured seconds, active scene name.
    static constexpr const char* kSummaryFormat = "Stats: {0:F1} fps over {1:F1} s in scene {2}";
    /// Trend marks: the average rose or held, or it fell.
    static constexpr const char* kRisingMark = "+";
    static constexpr const char* kFallingMark = "-";
    /// Written before each posted value.
    static constexpr const char* kValueSeparator = "\n";

    StatsOverlay();

    /// The first overlay that was switched on, or null.
    static engine::Ref<StatsOverlay> Instance();
    static void set_Instance(const engine::Ref<StatsOverlay>& value);
    /// Posts a named text; an absent or empty value removes it. ArgumentNullError for an absent key.
    void SetValue(const std::optional<std::string>& key, const std::optional<std::string>& value);

    bool visible = true;          ///< draw the label
    bool logSummary = true;       ///< log the summary when switched off
    int32_t warmUpFrames = 5;     ///< frames at the start of the game that are not measured
    float refreshInterval = 1.0f; ///< measured seconds between label refreshes

    /// The label's text.
    const engine::GUIContent& content() const { return content_; }
    /// The label's screen rectangle.
    const engine::Rect& labelRect() const { return labelRect_; }
    /// Number of label refreshes.
    int32_t refreshes() const { return refreshes_; }
    const MovingAverage& shortAverage() const { return shortAverage_; }
    const MovingAverage& longAverage() const { return longAverage_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

private:
    void Refresh();

    engine::GUIContent content_;
    std::optional<engine::GUIStyle> style_;
    engine::Rect labelRect_;
    float elapsed_ = 0.0f;
    int32_t frames_ = 0;
    int32_t refreshes_ = 0;
    float elapsedAtRefresh_ = 0.0f;
    int32_t framesAtRefresh_ = 0;
    MovingAverage shortAverage_{10};
    float lastShortAverage_ = 0.0f;
    MovingAverage longAverage_{100};
    float lastLongAverage_ = 0.0f;
    std::optional<engine::Dictionary<std::string, std::string>> values_;
};

} // namespace skarvel
