#pragma once
// A script that records every lifecycle callback as "<label>.<Callback>" (label: the object's name).

#include <string>

#include "engine/scene/MonoBehaviour.h"
#include "tests/support/CallLog.h"

namespace engine::testing {

class RecordingScript : public MonoBehaviour {
public:
    /// Written before each entry; the object's name when empty.
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

protected:
    void Note(const char* callback) { CallLog::Record((label.empty() ? name() : label) + "." + callback); }
};

} // namespace engine::testing
