/*
 * Plots recent values as vertical lines, one pixel column each, from a ring buffer sized to the
 * screen width. AddSample advances the write position and stores there; OnPostRender starts at the
 * slot after it, so the newest value lands in the last column. A width change is noticed only
 * while drawing, where FitToScreen rebuilds the buffer first. The static functions attach the
 * component to an existing object and throw when they find none.
 */
#include "core/diagnostics/SampleGraph.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

engine::Ref<SampleGraph> SampleGraph::AddToMainCamera() {
    const auto camera = engine::Camera::main();
    if (!camera) throw engine::NullReferenceError();
    return camera->gameObject()->AddComponent<SampleGraph>();
}

engine::Ref<SampleGraph> SampleGraph::AddTo(const engine::Ref<engine::Component>& component) {
    if (!component) throw engine::NullReferenceError();
    return component->gameObject()->AddComponent<SampleGraph>();
}

engine::Ref<SampleGraph> SampleGraph::AddToCamera(const std::string& name) {
    for (const auto& camera : engine::Camera::allCameras())
        if (camera->name() == name) return camera->gameObject()->AddComponent<SampleGraph>();
    throw engine::ArgumentError(std::string(kNoCameraPrefix) + name + kNoCameraSuffix, "name");
}

void SampleGraph::AddSample(float value) {
    if (!samples_) {
        samples_.emplace(static_cast<size_t>(engine::Screen::width()), 0.0f);
        writePosition_ = 0;
    } else {
        // Wraps after the last slot: with 4 slots, position 3 moves to (3 + 1) % 4 = 0.
        writePosition_ = (writePosition_ + 1) % static_cast<int32_t>(samples_->size());
    }
    (*samples_)[static_cast<size_t>(writePosition_)] = value;
}

void SampleGraph::FitToScreen(int32_t width) {
    // The optional still counts as filled after this move; its vector gets its contents back in
    // the assignment at the end.
    const auto old = std::move(*samples_);
    const auto oldLength = static_cast<int32_t>(old.size());
    std::vector<float> resized(static_cast<size_t>(width), 0.0f);
    if (width > oldLength) {
        std::copy(old.begin(), old.end(), resized.begin());
    } else if (writePosition_ < width) {
        std::copy(old.begin(), old.begin() + width, resized.begin());
    } else {
        // Keep the newest width samples, ending at the write position.
        const int32_t from = writePosition_ + 1 - width;
        std::copy(old.begin() + from, old.begin() + from + width, resized.begin());
        // The newest sample now sits in the last slot, so the next AddSample wraps to slot 0,
        // which holds the oldest one kept.
        writePosition_ = width - 1;
    }
    samples_ = std::move(resized);
}

void SampleGraph::OnPostRender() {
    if (!samples_ || !material) return;
    const int32_t width = engine::Screen::width();
    if (static_cast<int32_t>(samples_->size()) != width) FitToScreen(width);
    engine::GL::PushMatrix();
    material->SetPass(0);
    engine::GL::LoadPixelMatrix();
    const auto length = static_cast<int32_t>(samples_->size());
    const auto z = static_cast<float>(depth);
    for (int32_t i = 0; i < length; ++i) {
        // With length 4 and write position 1, the slots are read as 2, 3, 0, 1.
        const float sample = (*samples_)[static_cast<size_t>((writePosition_ + 1 + i) % length)];
        const auto x = static_cast<float>(i);
        engine::GL::Begin(engine::GL::LINES);
        engine::GL::Color(colour);
        engine::GL::Vertex3(x, baseline, z);
        // A sample of 20 at scale 2 and baseline 10 ends at 50; a negative product ends on the
        // other side of the baseline.
        engine::GL::Vertex3(x, baseline + sample * scale, z);
        engine::GL::End();
    }
    engine::GL::PopMatrix();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::SampleGraph>("skarvel.SampleGraph")
        .Base<engine::MonoBehaviour>()
        .Field("depth", &skarvel::SampleGraph::depth)
        .Field("scale", &skarvel::SampleGraph::scale)
        .Field("baseline", &skarvel::SampleGraph::baseline)
        .Field("colour", &skarvel::SampleGraph::colour)
        .Field("material", &skarvel::SampleGraph::material);
}
