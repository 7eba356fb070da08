#pragma once

#include "engine/routine/YieldInstruction.h"

namespace engine {

/// A background operation (a scene load) that a routine can wait for.
class AsyncOperation : public YieldInstruction {
public:
    /// True once the operation has finished.
    bool isDone() const { return isDone_; }
    /// Progress from 0 to 1.
    float progress() const { return progress_; }
    /// Order among operations that run at once.
    int priority = 0;
    /// Whether a finished load may activate its scene.
    bool allowSceneActivation = true;

    /// Reports progress; for the subsystem that runs the operation.
    void SetProgress(float value) { progress_ = value; }
    /// Marks the operation done; for the subsystem that runs the operation.
    void Complete() {
        progress_ = 1.0f;
        isDone_ = true;
    }

private:
    bool isDone_ = false;
    float progress_ = 0.0f;
};

} // namespace engine
