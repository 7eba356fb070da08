// JsonUtility.FromJson from hostile text into a registered class with nested classes, lists
// and a shared object of its own class (and into the nested struct alone): the text is
// refused with ArgumentError, or what it read writes out to a text that reads back to a
// value writing out the same text.

#include <memory>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/lang/EnumInfo.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/serialization/JsonUtility.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fuzz::json {

enum class Kind : int32_t { A = 0, B = 1, C = 4 };

struct Leaf {
    int32_t id = 0;
    float weight = 0.0f;
    std::string tag;
    std::vector<int8_t> bytes;
    Kind kind = Kind::A;
};

class Node {
public:
    std::string name;
    double value = 0.0;
    bool on = false;
    uint16_t small = 0;
    int64_t big = 0;
    uint64_t ubig = 0;
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<std::string> words;
    std::vector<float> curve;
    std::shared_ptr<Node> child;
};

} // namespace fuzz::json

ENGINE_REGISTRATION {
    using namespace engine;
    using namespace fuzz::json;
    RegisterEnum<Kind>({{"A", Kind::A}, {"B", Kind::B}, {"C", Kind::C}}, false);
    Registration::Struct<Leaf>("fuzz.Leaf")
        .Field("id", &Leaf::id)
        .Field("weight", &Leaf::weight)
        .Field("tag", &Leaf::tag)
        .Field("bytes", &Leaf::bytes)
        .Field("kind", &Leaf::kind);
    Registration::Class<Node>("fuzz.Node")
        .Field("name", &Node::name)
        .Field("value", &Node::value)
        .Field("on", &Node::on)
        .Field("small", &Node::small)
        .Field("big", &Node::big)
        .Field("ubig", &Node::ubig)
        .Field("leaf", &Node::leaf)
        .Field("leaves", &Node::leaves)
        .Field("words", &Node::words)
        .Field("curve", &Node::curve)
        .Field("child", &Node::child)
        .Constructor<>();
}

namespace {

using engine::JsonUtility;

// Reads text as a T; false when JsonUtility refuses it.
template <class T>
bool Read(std::string_view text, T& out) {
    try {
        out = JsonUtility::FromJson<T>(text);
        return true;
    } catch (const engine::ArgumentError&) {
        return false;
    }
}

template <class T>
const auto& ValueOf(const T& read) {
    if constexpr (std::is_same_v<T, std::shared_ptr<fuzz::json::Node>>) return *read;
    else return read;
}

template <class T>
void CheckRoundTrip(std::string_view text) {
    T first{};
    if (!Read(text, first)) return;
    const std::string written = JsonUtility::ToJson(ValueOf(first));
    T again{};
    fuzz::Check(Read(written, again), "the written text is refused: " + written);
    fuzz::Check(JsonUtility::ToJson(ValueOf(again)) == written, "the written text reads back to another value: " + written);
}

} // namespace

SKARVEL_FUZZ_TARGET(JsonUtility) {
    fuzz::Input input(data, size);
    const bool leafOnly = input.Byte() % 4 == 0;
    const std::string_view text = input.Rest();
    if (leafOnly) CheckRoundTrip<fuzz::json::Leaf>(text);
    else CheckRoundTrip<std::shared_ptr<fuzz::json::Node>>(text);
    // The depth limit's warning is logged on every write; lines must not pile up across inputs.
    engine::Console::Clear();
}
