#pragma once

#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

/// The clips actors may play without having them on their own Animation; placed once in a scene.
class AnimationClipLibrary : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::AnimationClip>> Clips;
};

} // namespace skarvel
