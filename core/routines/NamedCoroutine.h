#pragma once
// The routine the engine runs for NamedCoroutines: it steps the caller's routine
// and runs what that yields inline (nested routines, sequences, texts, callbacks),
// handing the engine only the waits; it ends when its condition turns false or
// its name is taken over or stopped.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/IEnumerator.h"

namespace skarvel {

class NamedCoroutine final : public engine::IEnumerator {
public:
    /// Runs routine while condition (when set) holds, registered under key (when set).
    NamedCoroutine(std::shared_ptr<engine::IEnumerator> routine, std::function<bool()> condition,
                   std::optional<std::string> key)
        : key_(std::move(key)), routine_(std::move(routine)), condition_(std::move(condition)) {}

    bool MoveNext() override;
    /// What the engine waits on before the next step.
    engine::Box Current() const override { return current_; }
    /// Marks the routine so that it does not resume.
    void Dispose() override;

    /// The registry key, or none for an unnamed start.
    const std::optional<std::string>& Key() const noexcept { return key_; }

private:
    bool Finish();
    // Replaces a yielded sequence by its enumerator, or returns null.
    static std::shared_ptr<engine::IEnumerator> SequenceEnumerator(const engine::Box& value);

    std::vector<std::shared_ptr<engine::IEnumerator>> stack_;
    std::optional<std::string> key_;
    std::shared_ptr<engine::IEnumerator> routine_;
    std::function<bool()> condition_;
    engine::Box current_;
    bool disposed_ = false;
    int32_t state_ = 0;  // 0 before the first step, 1 suspended, -1 finished
};

} // namespace skarvel
