#pragma once
// A recogniser that never recognises anything: it hands every touch phase it sees to
// the shell's touch entry points, so that touches on screens reporting pressure on
// older systems still reach the engine.

#include <memory>
#include <string>

#include "engine/ios/UIGestureRecognizer.h"

namespace skarvel {

class TouchFixGestureRecognizer : public engine::UIGestureRecognizer {
public:
    TouchFixGestureRecognizer(std::weak_ptr<engine::UnityView> target, std::string action)
        : UIGestureRecognizer(std::move(target), std::move(action)) {}

    void touchesBegan(const engine::UITouchSet& touches, const engine::UIEvent* event) override;
    void touchesMoved(const engine::UITouchSet& touches, const engine::UIEvent* event) override;
    void touchesEnded(const engine::UITouchSet& touches, const engine::UIEvent* event) override;
    void touchesCancelled(const engine::UITouchSet& touches, const engine::UIEvent* event) override;
};

} // namespace skarvel
