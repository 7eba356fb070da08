#include "audio/sounds/ClipPicker.h"

#include "audio/AudioTexts.h"
#include "core/log/Log.h"
#include "engine/math/Random.h"

namespace skarvel {

using engine::Random;

bool ClipPicker::MoveNext() {
    if (!items_) return false;
    if (items_->size() == 1) {
        // A lone entry plays whatever its chance.
        current_ = items_->front();
        return static_cast<bool>(current_);
    }
    if (items_->empty()) {
        current_ = nullptr;
        return false;
    }
    // A redraw of a repeat counts toward the limit too, so entries that all equal
    // one another cannot keep the picker drawing.
    for (int32_t draw = 0; draw < MaxDraws; ++draw) {
        current_ = NextDraw();
        if (!current_ || Repeats(current_)) continue;
        const float chance = current_->EffectiveChance();
        if (chance <= 0.0f) continue;
        if (chance >= 1.0f || Random::value() <= chance) {
            Accepted(current_);
            return true;
        }
    }
    LOG_WARN(engine::Box(weak_from_this().lock()), AudioTexts::PickerGaveUp, MaxDraws);
    return static_cast<bool>(current_);
}

std::shared_ptr<ClipEntry> SequentialClipPicker::NextDraw() {
    if (next_ >= Count()) next_ = 0;
    return At(next_++);
}

std::shared_ptr<ClipEntry> RandomClipPicker::NextDraw() { return At(Random::Range(0, Count())); }

std::shared_ptr<ClipEntry> NoRepeatClipPicker::NextDraw() { return At(Random::Range(0, Count())); }

bool NoRepeatClipPicker::Repeats(const std::shared_ptr<ClipEntry>& draw) const {
    return last_ && draw->Equals(last_.get());
}

} // namespace skarvel
