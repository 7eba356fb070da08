/*
 * Registers the clip library's base class and its Clips field with the engine's reflection.
 */
#include "bodies/animation/AnimationClipLibrary.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<AnimationClipLibrary>("skarvel.AnimationClipLibrary")
        .Base<engine::MonoBehaviour>()
        .Field("Clips", &AnimationClipLibrary::Clips);
}
