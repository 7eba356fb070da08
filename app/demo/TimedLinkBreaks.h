#pragma once
// The arena's level script: breaks one chain link after another, a fixed time apart,
// through the message the links answer, and logs each break.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class TimedLinkBreaks : public engine::MonoBehaviour {
public:
    /// The links to break, in turn.
    std::vector<engine::Ref<engine::GameObject>> Links;
    /// Seconds after the scene starts of the first break, and between two breaks.
    float FirstBreak = 2.0f;
    float Interval = 4.0f;

    void Start() override;

private:
    engine::Routine BreakRoutine();
};

} // namespace skarvel
