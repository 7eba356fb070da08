#pragma once
// The scripts that get one per-frame callback, in registration order. The list
// holds each script strongly, so a script is alive for its whole call; removal
// during a pass only marks the entry, which is dropped before the next pass.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/console/Debug.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class BehaviourList {
public:
    explicit BehaviourList(FrameList which) : which_(which) {}
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;

    /// Adds a script (once).
    void Add(MonoBehaviour& behaviour);
    /// Takes a script off the list; safe during a pass.
    void Remove(MonoBehaviour& behaviour);
    /// Calls call(script) for each script that was on the list when the pass began and still is;
    /// an exception is logged and ends only that call.
    template <class F>
    void Run(F&& call) {
        if (iterating_ == 0 && dead_ > 0) Compact();
        ++iterating_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].live) continue;
            MonoBehaviour* behaviour = entries_[i].behaviour.get();
            try {
                call(*behaviour);
            } catch (...) {
                Debug::LogCurrentException(Ref<Object>(behaviour));
            }
        }
        --iterating_;
    }
    /// Scripts on the list now.
    size_t Count() const { return entries_.size() - dead_; }
    /// Drops every entry.
    void Clear();

private:
    struct Entry {
        std::shared_ptr<MonoBehaviour> behaviour;
        bool live;
    };
    void Compact();

    FrameList which_;
    std::vector<Entry> entries_;
    size_t dead_ = 0;
    int iterating_ = 0;
};

} // namespace engine
