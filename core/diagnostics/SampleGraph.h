#pragma once
// A development graph over the rendered picture: one screen-pixel column per
// sample, as many columns as the screen is wide, newest on the right, drawn as
// immediate-mode lines from the baseline after its camera renders.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class SampleGraph : public engine::MonoBehaviour {
public:
    /// The texts around the name in the error of AddToCamera.
    static constexpr const char* kNoCameraPrefix = "No camera named '";
    static constexpr const char* kNoCameraSuffix = "' to add a sample graph to.";

    SampleGraph() = default;

    /// Adds a graph to the main camera's object.
    static engine::Ref<SampleGraph> AddToMainCamera();
    /// Adds a graph to the component's object.
    static engine::Ref<SampleGraph> AddTo(const engine::Ref<engine::Component>& component);
    /// Adds a graph to the first camera of that object name; ArgumentError when there is none.
    static engine::Ref<SampleGraph> AddToCamera(const std::string& name);

    /// Stores a sample in the next column (the buffer is made screen-wide by the first one).
    void AddSample(float value);
    /// The ring buffer (absent before the first sample) and the newest sample's index.
    const std::optional<std::vector<float>>& samples() const { return samples_; }
    int32_t writePosition() const { return writePosition_; }

    int32_t depth = 0;                            ///< z of the lines
    float scale = 1.0f;                           ///< pixels per unit of sample value
    float baseline = 0.0f;                        ///< pixel row of the value 0
    engine::Color colour = engine::Color::red();  ///< line colour
    engine::Ref<engine::Material> material;       ///< drawn with its first pass; nothing without it

    void OnPostRender() override;

private:
    void FitToScreen(int32_t width);

    std::optional<std::vector<float>> samples_;
    int32_t writePosition_ = 0;
};

} // namespace skarvel
