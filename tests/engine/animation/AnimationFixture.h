#pragma once
// A model to animate: "Model" with the Animation, "Body" under it and "Head" under that,
// and clips built in code.

#include <initializer_list>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {

class AnimationFixture : public EngineTest {
protected:
    struct CurveSpec {
        std::string path;
        std::string property;
        AnimationCurve curve;
    };

    void SetUp() override {
        EngineTest::SetUp();
        model = Make("Model");
        body = Make("Body", model);
        head = Make("Head", body);
        animation = model->AddComponent<Animation>();
    }

    static Ref<AnimationClip> MakeClip(const std::string& name, std::initializer_list<CurveSpec> curves,
                                       WrapMode wrapMode = WrapMode::Default) {
        auto clip = AnimationClip::Create(name);
        for (const auto& c : curves) clip->SetCurve(c.path, Type::Of<Transform>(), c.property, c.curve);
        clip->set_wrapMode(wrapMode);
        return clip;
    }
    /// A clip holding the body's local x at value for a second.
    static Ref<AnimationClip> HoldX(const std::string& name, float value, const std::string& path = "Body") {
        return MakeClip(name, {{path, "localPosition.x", AnimationCurve::Linear(0, value, 1, value)}});
    }
    /// Adds clip as a state at weight, layer and enabled.
    std::shared_ptr<AnimationState> Add(const Ref<AnimationClip>& clip, float weight, int32_t layer = 0) {
        animation->AddClip(clip, clip->name());
        auto state = (*animation)[clip->name()];
        state->set_weight(weight);
        state->set_layer(layer);
        state->set_enabled(true);
        state->set_speed(0.0f);
        return state;
    }

    Ref<GameObject> model, body, head;
    Ref<Animation> animation;
};

} // namespace engine::testing
