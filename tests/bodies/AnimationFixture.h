#pragma once
// An actor whose child "Model" carries the Animation, with the parts "Torso" and
// "Arms" (and "Hand" under it) below, and clips built in code that move the parts.

#include <memory>
#include <string>

#include "bodies/animation/AnimationController.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Transform.h"
#include "tests/bodies/BodyFixture.h"
#include "tween/host/Tweens.h"

namespace skarvel::testing {

class AnimationTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Tweens::Configure();
        actor = MakeActor("Crab");
        model = Make("Model", actor->gameObject());
        torso = Make("Torso", model);
        arms = Make("Arms", model);
        hand = Make("Hand", arms);
        animation = model->AddComponent<engine::Animation>();
        animation->AddClip(MoveParts("walk", 1.0f), "walk");
        animation->AddClip(MoveParts("run", 1.0f), "run");
        animation->AddClip(MoveParts("wave", 1.0f), "wave");
    }
    /// A clip of length seconds that moves Torso and Arms from x 0 to x 1.
    static engine::Ref<engine::AnimationClip> MoveParts(const std::string& name, float length) {
        auto clip = engine::AnimationClip::Create(name);
        for (const char* path : {"Torso", "Arms"})
            clip->SetCurve(path, engine::Type::Of<engine::Transform>(), "localPosition.x",
                           engine::AnimationCurve::Linear(0, 0, length, 1));
        return clip;
    }
    static AnimationChoiceList List(int32_t slot, std::initializer_list<const char*> clips, float speedFactor = 1.0f) {
        AnimationChoiceList list;
        list.SlotId = slot;
        for (const char* clip : clips) list.Choices.push_back(AnimationChoice{true, std::string(clip), speedFactor});
        return list;
    }
    std::shared_ptr<AnimationController> Controller() { return actor->GetModule<AnimationController>(); }
    std::shared_ptr<engine::AnimationState> State(const std::string& name) { return (*animation)[name]; }

    engine::Ref<ActorRoot> actor;
    engine::Ref<engine::GameObject> model, torso, arms, hand;
    engine::Ref<engine::Animation> animation;
};

} // namespace skarvel::testing
