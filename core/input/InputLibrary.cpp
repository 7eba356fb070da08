/*
 * Keeps one static reference to the first manager that wakes and a dictionary of sources that
 * refuses a repeated name. Awake claims the reference and OnDestroy releases it, so Instance is
 * empty before the first and after the second.
 */
#include "core/input/InputLibrary.h"

#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

namespace {
engine::Ref<InputLibrary> instance;

// The initialiser runs for its side effect, handing StaticState one callback that empties the
// reference and one that reports whether it is empty.
[[maybe_unused]] const bool registered =
    engine::StaticState::Register("InputLibrary", [] { instance = {}; }, [] { return instance.IsEmpty(); });
} // namespace

engine::Ref<InputLibrary> InputLibrary::Instance() { return instance ? instance : engine::Ref<InputLibrary>(); }

void InputLibrary::AddSource(const std::shared_ptr<IInputSource>& source) {
    if (!source) throw engine::ArgumentNullError("source");
    const std::string name = source->Name();
    // Checked before Add, so a refused source leaves the dictionary unchanged.
    if (sources.ContainsKey(name)) throw engine::ArgumentError(kDuplicateSourceText + name, "source");
    sources.Add(name, source);
}

void InputLibrary::Awake() {
    if (!instance) instance = engine::Ref<InputLibrary>(this);
}

void InputLibrary::OnDestroy() {
    // A second manager being destroyed must not clear the first one's claim.
    if (instance == engine::Ref<InputLibrary>(this)) instance = {};
}

} // namespace skarvel

RTTR_REGISTRATION {
    engine::Registration::Class<skarvel::InputLibrary>("skarvel.InputLibrary")
        .Base<engine::MonoBehaviour>();
}
