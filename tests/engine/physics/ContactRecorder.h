/*
 * Turns incoming collision and trigger callbacks into text lines of the form "Kind Other", in the
 * order they arrive, so tests can check counts and order. The first collision to enter is also
 * kept whole, for tests that look into its contacts after the callback has returned.
 */
#pragma once
// A script that records the physics messages it receives.

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine::testing {

class ContactRecorder : public MonoBehaviour {
public:
    void OnCollisionEnter(const Collision& collision) override { Record("CollisionEnter", collision); }
    void OnCollisionStay(const Collision& collision) override { Record("CollisionStay", collision); }
    void OnCollisionExit(const Collision& collision) override { Record("CollisionExit", collision); }
    void OnTriggerEnter(const Ref<Collider>& other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(const Ref<Collider>& other) override { Record("TriggerStay", other); }
    void OnTriggerExit(const Ref<Collider>& other) override { Record("TriggerExit", other); }

    /// How many messages of a kind ("TriggerEnter") arrived.
    int Count(const std::string& kind) const {
        int count = 0;
        // rfind with position 0 tests for a prefix. The added space makes the kind match as a
        // whole word, so "Trigger" alone counts nothing.
        for (const auto& entry : log)
            if (entry.rfind(kind + " ", 0) == 0) ++count;
        return count;
    }

    /// "Kind Other" per message, in order.
    std::vector<std::string> log;
    /// The first collision that entered.
    Collision firstEnter;

private:
    void Record(const std::string& kind, const Collision& collision) {
        // The log is searched before the new line is added. The other way round, the search would
        // find the current message and firstEnter would stay empty.
        if (kind == "CollisionEnter" && log.end() == std::find_if(log.begin(), log.end(), [](const std::string& e) {
                return e.rfind("CollisionEnter", 0) == 0;
            }))
            firstEnter = collision;
        // Names the object on the other side, not the one this script sits on.
        log.push_back(kind + " " + collision.gameObject()->name());
    }
    // Trigger messages carry just the other collider, so there is no report to keep.
    void Record(const std::string& kind, const Ref<Collider>& other) { log.push_back(kind + " " + other->name()); }
};

} // namespace engine::testing
