/*
 * Carries an old and a new integer value to event handlers, optionally with a cause. The values
 * are stored as given, without comparing them or keeping a difference.
 */
#pragma once

#include <cstdint>

#include "engine/lang/Box.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// A value that changed, with what caused it and the interaction code of the cause (0 when none).
class ChangeEventArgs : public engine::EventArgs {
public:
    ChangeEventArgs() = default;
    // Leaves the source an empty box and the source id 0, which stands for no cause; a change from
    // 100 to 80 is passed as (100, 80).
    ChangeEventArgs(int32_t oldValue, int32_t newValue) : oldValue_(oldValue), newValue_(newValue) {}
    ChangeEventArgs(int32_t oldValue, int32_t newValue, engine::Box source, int32_t sourceId)
        : oldValue_(oldValue), newValue_(newValue), source_(std::move(source)), sourceId_(sourceId) {}

    int32_t OldValue() const { return oldValue_; }
    void set_OldValue(int32_t value) { oldValue_ = value; }
    int32_t NewValue() const { return newValue_; }
    void set_NewValue(int32_t value) { newValue_ = value; }
    const engine::Box& Source() const { return source_; }
    void set_Source(engine::Box value) { source_ = std::move(value); }
    int32_t SourceId() const { return sourceId_; }
    void set_SourceId(int32_t value) { sourceId_ = value; }

private:
    int32_t oldValue_ = 0;
    int32_t newValue_ = 0;
    engine::Box source_;
    int32_t sourceId_ = 0;
};

} // namespace skarvel
