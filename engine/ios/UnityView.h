#pragma once
// The engine's view in the phone shell: it fills the main screen, carries the display
// traits (a change calls traitCollectionDidChange, as the shell does) and holds gesture
// recognisers, recording every add and remove.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ios/UIGestureRecognizer.h"
#include "engine/ios/UITraitCollection.h"
#include "engine/math/Rect.h"

namespace engine {

class UnityView : public std::enable_shared_from_this<UnityView> {
public:
    /// One add or remove of a recogniser.
    struct RecognizerCall {
        bool added = false;
        std::shared_ptr<UIGestureRecognizer> recognizer;
    };

    UnityView() = default;
    virtual ~UnityView() = default;
    UnityView(const UnityView&) = delete;
    UnityView& operator=(const UnityView&) = delete;

    /// Sets the view up over the whole main screen.
    void initFromMainScreen();
    /// The view's rectangle in screen pixels.
    const Rect& frame() const noexcept { return frame_; }

    /// The display traits.
    const UITraitCollection& traitCollection() const noexcept { return traits_; }
    /// New traits; traitCollectionDidChange follows with the previous ones.
    void set_traitCollection(const UITraitCollection& value);
    /// Called after the traits changed; the base does nothing.
    virtual void traitCollectionDidChange(const UITraitCollection& previous);

    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    /// The recognisers the view holds, in the order added.
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const noexcept { return recognizers_; }
    /// Every add and remove, in order.
    const std::vector<RecognizerCall>& recognizerCalls() const noexcept { return calls_; }

private:
    Rect frame_;
    UITraitCollection traits_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    std::vector<RecognizerCall> calls_;
};

} // namespace engine
