#pragma once
// Scene-file tests: the runtime fixture reading the test content folder, and the
// component classes its files use.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/TextAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingScript.h"

namespace engine::testing {

enum class Mood : int32_t { Calm = 0, Angry = 2 };
enum class Marks : uint8_t { None = 0, A = 1, B = 2, C = 4 };

/// A script with a stored field of every kind scene files can write (its label is the recorder's).
class Probe : public RecordingScript {
public:
    bool flag = false;
    int8_t tiny = 0;
    uint8_t byteValue = 0;
    int16_t shortValue = 0;
    uint16_t ushortValue = 0;
    int32_t count = 0;
    uint32_t uintValue = 0;
    int64_t big = 0;
    uint64_t ubig = 0;
    float speed = 0.0f;
    double precise = 0.0;
    Mood mood = Mood::Calm;
    Marks marks = Marks::None;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion spin = Quaternion::identity();
    Color tint;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Probe> buddy;
    std::vector<Ref<GameObject>> group;
    Ref<TextAsset> note;
    Ref<GameObject> prefab;
    /// Not stored: copies keep the constructor's value.
    int32_t scratch = 0;
};

/// Runs each test on the test content folder.
class ContentTest : public EngineTest {
protected:
    void SetUp() override;
};

/// The folder of the test content, relative to the source root the tests run in.
inline constexpr const char* kTestContent = "tests/engine/content";

} // namespace engine::testing
