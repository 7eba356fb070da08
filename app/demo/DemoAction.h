#pragma once
// The demo creature's actions: each takes a set time, moving its actor as it goes, and
// says in the log when its command starts and how it ended.

#include <memory>

#include "actions/base/ActorAction.h"

namespace skarvel {

class DemoAction : public ActorAction {
public:
    /// How long one command takes.
    float seconds = 0.5f;

    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;

protected:
    DemoAction() = default;
    /// Moves the actor to where the action is at progress (0 at the start, 1 at the end).
    virtual void Pose(float progress) = 0;

private:
    engine::Routine Perform(std::shared_ptr<Request> request);
};

/// Jumps straight up and lands where it started.
class HopAction : public DemoAction {
public:
    HopAction() { set_Name("hop"); }
    /// The top of the jump above the start.
    float height = 1.0f;

protected:
    void Pose(float progress) override;

private:
    float groundY_ = 0.0f;
};

/// Turns once about the vertical axis.
class SpinAction : public DemoAction {
public:
    SpinAction() { set_Name("spin"); }

protected:
    void Pose(float progress) override;
};

} // namespace skarvel
