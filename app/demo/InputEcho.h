#pragma once
// The input demo: adds a move axis on the arrow keys, a jump button read once per
// press and a look stick on the first joystick to the input library, and says
// whenever one of them changes.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class InputEcho : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;

private:
    bool ready_ = false;
    std::string move_ = "0.0";
    engine::Vector2 look_;
};

} // namespace skarvel
