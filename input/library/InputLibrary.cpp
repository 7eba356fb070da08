/*
 * Keeps controls in a tree of name, group and leaf, and turns the values of input sources into
 * control states on each update. AddControls files a control in the tree and under its id; Update
 * then refreshes the sources, feeds each leaf the values of its bindings, and refreshes the groups
 * above it. Button and axis queries read those groups. Stored bindings travel through the same
 * tree walk for loading and saving, so both use the same keys. OnEnable has to run before updates,
 * since it adds the engine source that bindings are read from.
 */
#include "input/library/InputLibrary.h"

#include <utility>

#include "core/log/Log.h"
#include "core/objects/ObjectRoots.h"
#include "engine/reflection/Registration.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/StaticState.h"
#include "engine/time/Time.h"
#include "input/sources/EngineInputSource.h"
#include "input/storage/PlayerPrefsSection.h"

namespace skarvel {

namespace {
// The process-wide state of the library class: the singleton and the frame timing all libraries share.
struct LibraryStatics {
    engine::Ref<InputLibrary> instance;
    float frameDelta = 0.0f;
    float lastRealtime = 0.0f;
    int32_t lastFrame = 0;
};
LibraryStatics inputLibraryStatics;

// The first function puts the state back to its initial values and the second tells whether it is
// there. The last real time needs no test of its own, because it is written only together with a
// new last frame.
[[maybe_unused]] const bool inputLibraryRegistered = engine::StaticState::Register(
    "InputLibrary", [] { inputLibraryStatics = LibraryStatics(); },
    [] { return inputLibraryStatics.instance.IsEmpty() && inputLibraryStatics.lastFrame == 0 && inputLibraryStatics.frameDelta == 0.0f; });

// One object serves for the whole process. The reset below assigns into it instead of replacing
// it, so pointers handed out earlier, such as the default store, stay valid.
const std::shared_ptr<PlayerPrefsSection>& SharedSection() {
    static const auto section = std::make_shared<PlayerPrefsSection>();
    return section;
}

// The shared section's written keys would otherwise leak from one run into the next.
[[maybe_unused]] const bool sectionRegistered = engine::StaticState::Register(
    "PlayerPrefsSection", [] { *SharedSection() = PlayerPrefsSection(); },
    [] { return SharedSection()->Keys.empty() && SharedSection()->Prefix == InputTexts::kStoreKeyPrefix; });

// Gives the average real time per frame since the last call that saw a new frame. If that was
// frame 100 at 5.00 seconds and this is frame 104 at 5.08, the delta is 0.02. Further libraries
// updating in the same frame return early; otherwise the division would be by zero.
void UpdateFrameTiming() {
    const int32_t frame = engine::Time::frameCount();
    if (frame == inputLibraryStatics.lastFrame) return;
    const float now = engine::Time::realtimeSinceStartup();
    inputLibraryStatics.frameDelta = (now - inputLibraryStatics.lastRealtime) / static_cast<float>(frame - inputLibraryStatics.lastFrame);
    inputLibraryStatics.lastFrame = frame;
    inputLibraryStatics.lastRealtime = now;
}

// The sources every library starts with, added when it is enabled.
struct DefaultSource {
    bool (*isRegistered)(const InputLibrary&);
    std::shared_ptr<IInputSource> (*make)();
};
// Each row pairs a test for the source type with a function that makes one. A new default source
// needs only a row here.
const DefaultSource kDefaultSources[] = {
    {[](const InputLibrary& library) { return library.GetSource<EngineInputSource>() != nullptr; },
     [] { return std::shared_ptr<IInputSource>(std::make_shared<EngineInputSource>()); }},
};
} // namespace

// A stored reference that no longer tests as valid is given out as an empty one.
engine::Ref<InputLibrary> InputLibrary::Instance() {
    return inputLibraryStatics.instance ? inputLibraryStatics.instance : engine::Ref<InputLibrary>();
}

const InputBinding& InputLibrary::NoBinding() {
    static const InputBinding binding(InputTexts::kNoBindingKind, InputTexts::kNoBindingName, false);
    return binding;
}

const std::shared_ptr<IBindingStore>& InputLibrary::DefaultStore() {
    static const std::shared_ptr<IBindingStore> store = SharedSection();
    return store;
}

float InputLibrary::FrameDelta() { return inputLibraryStatics.frameDelta; }

// The source's name is the key that a binding's kind is looked up by, so it has to be unique
// within the library. A null source or a name already taken throws and leaves the table unchanged.
void InputLibrary::AddSource(const std::shared_ptr<IInputSource>& source) {
    if (!source) throw engine::ArgumentNullError("source");
    const std::string name = source->Name();
    if (sources.ContainsKey(name)) throw engine::Exception(kDuplicateSourceText + name);
    sources.Add(name, source);
}

// The pointer returned is owned by the library. Null means that no source has the binding's kind.
IInputSource* InputLibrary::SourceFor(const InputBinding& binding) {
    // Most bindings of a frame share a kind: the last lookup answers them without hashing.
    if (lastSource_ && binding.Kind == lastKind_ && lastSourceCount_ == sources.Count()) return lastSource_.get();
    std::shared_ptr<IInputSource> source;
    if (!sources.TryGetValue(binding.Kind, source)) return nullptr;
    lastKind_ = binding.Kind;
    lastSource_ = std::move(source);
    lastSourceCount_ = sources.Count();
    return lastSource_.get();
}

// Unlike UpdateLeaf, which logs an unknown kind and goes on with zero, this throws. The empty
// binding reads as zero without any lookup.
float InputLibrary::GetBindingValue(const InputBinding& binding) {
    if (binding == NoBinding()) return 0.0f;
    IInputSource* source = SourceFor(binding);
    if (!source) throw engine::Exception(engine::Format(InputTexts::kUnknownSourceKind, binding.Kind));
    return source->GetValue(binding);
}

// Finds or makes the top level of the tree, the group that gathers every control of one name. When
// asked not to create, an unknown name gives null.
std::shared_ptr<ControlGroup> InputLibrary::FindControl(const std::string& name, bool create) {
    std::shared_ptr<ControlGroup> group;
    if (controls_.TryGetValue(name, group)) return group;
    if (!create) return nullptr;
    group = std::make_shared<ControlGroup>(name, InputTexts::kDefaultGroup, this);
    controls_.Add(name, group);
    return group;
}

// An empty group name means the top level itself, which stands for all groups of the control
// together. Otherwise the result is the subgroup, made on request along with its parent.
std::shared_ptr<ControlGroup> InputLibrary::GetControl(const std::string& name, std::string_view group, bool create) {
    auto top = FindControl(name, create);
    if (!top || group.empty()) return top;
    if (auto child = top->FindChild(group)) {
        auto* asGroup = child->AsGroup();
        if (!asGroup) throw engine::InvalidCastError(InputTexts::kNotAGroup);
        // This pointer shares ownership with the child it came from, so the group stays alive as
        // long as the caller holds the result.
        return std::shared_ptr<ControlGroup>(child, asGroup);
    }
    if (!create) return nullptr;
    auto sub = std::make_shared<ControlGroup>(name, std::string(group), this);
    top->Add(sub);
    return sub;
}

// Controls are added one at a time, so an exception for a null entry or a duplicate id leaves the
// earlier ones in place. A control without an id works, but FindControlById cannot find it.
void InputLibrary::AddControls(const ControlList& controls) {
    for (const auto& control : controls) {
        if (!control) throw engine::ArgumentNullError("controls");
        const std::string& id = control->Id();
        if (!id.empty()) {
            if (idRegistry_.ContainsKey(id)) throw engine::Exception(InputTexts::kDuplicateId + id);
            idRegistry_.Add(id, control);
        }
        GetControl(control->Name, control->Group, true)->Add(control);
        // A control that already has settings keeps them; the others take the dead zone,
        // sensitivity and so on from this library.
        if (!control->Settings) control->Settings = this;
        // The buffer grows here to the largest binding count, so that updates rarely have to
        // allocate.
        const auto count = static_cast<size_t>(control->BindingCount());
        if (scratch_.size() < count) scratch_.resize(count);
    }
}

bool InputLibrary::RemoveControl(InputControl& control) {
    auto container = GetControl(control.Name, control.Group);
    if (!container) return false;
    container->Remove(control);
    std::shared_ptr<InputControl> inputLibraryRegistered;
    // The id entry goes only when it belongs to this very object; another control registered under
    // the same id keeps it. The result tells whether an id entry was removed, not whether the
    // container held the control.
    if (!idRegistry_.TryGetValue(control.Id(), inputLibraryRegistered) || inputLibraryRegistered.get() != &control) return false;
    return idRegistry_.Remove(control.Id());
}

void InputLibrary::RemoveAllControls() {
    controls_.Clear();
    idRegistry_.Clear();
}

std::shared_ptr<InputControl> InputLibrary::FindControlById(const std::string& id) const {
    std::shared_ptr<InputControl> control;
    return idRegistry_.TryGetValue(id, control) ? control : nullptr;
}

std::shared_ptr<InputControl> InputLibrary::GetChild(const std::string& name, std::string_view group, int32_t index) {
    auto container = GetControl(name, group);
    return container ? (*container)[index] : nullptr;
}

// Collects leaves from both places they can be: inside a subgroup, or directly below the name when
// they were added without a group. The list holds its own references, so a caller may remove
// controls while walking through it.
InputLibrary::ControlList InputLibrary::EnumerateControls(InputLibrary& library) {
    ControlList leaves;
    for (const auto& entry : library.controls_)
        for (const auto& child : entry.Value->Children()) {
            if (auto* group = child->AsGroup())
                leaves.insert(leaves.end(), group->Children().begin(), group->Children().end());
            else
                leaves.push_back(child);
        }
    return leaves;
}

// With an empty group the result is the direct children of the name, which are normally the
// subgroups and not the leaves.
InputLibrary::ControlList InputLibrary::EnumerateControlsByName(InputLibrary& library, const std::string& name,
                                                                std::string_view group) {
    auto container = library.GetControl(name, group);
    return container ? container->Children() : ControlList();
}

// Expects every child of the name to be a subgroup and throws on a leaf placed directly below it,
// where EnumerateControls would accept one.
InputLibrary::ControlList InputLibrary::EnumerateNamedControls(const std::string& name) {
    ControlList controls;
    auto top = FindControl(name);
    if (!top) return controls;
    for (const auto& child : top->Children()) {
        auto* group = child->AsGroup();
        if (!group) throw engine::InvalidCastError(InputTexts::kNotAGroup);
        controls.insert(controls.end(), group->Children().begin(), group->Children().end());
    }
    return controls;
}

void InputLibrary::ResetControls(InputLibrary& library) {
    for (const auto& control : EnumerateControls(library)) control->ResetBindings();
}

bool InputLibrary::GetButtonState(const std::string& name, std::string_view group, int32_t mode) {
    // The press being captured for a new binding must drive nothing else.
    if (listening_) return false;
    auto control = GetControl(name, group);
    return control && control->GetButton(mode);
}

// Follows the same rule as the button query: nothing moves while a new binding is being captured,
// and a missing control reads as zero.
float InputLibrary::GetAxisValue(const std::string& name, std::string_view group, int32_t mode) {
    if (listening_) return 0.0f;
    auto control = GetControl(name, group);
    return control ? control->GetAxis(mode) : 0.0f;
}

// Only a library with the default name competes for the singleton; others live beside it
// untouched. The first one moves under the persistent root, and a later one of that name destroys
// itself.
void InputLibrary::Awake() {
    if (Name != InputTexts::kDefaultLibraryName) return;
    if (!inputLibraryStatics.instance) {
        inputLibraryStatics.instance = engine::Ref<InputLibrary>(this);
        if (auto root = ObjectRoots::PersistentRoot()) transform()->SetParent(root->transform(), true);
        return;
    }
    engine::Object::Destroy(engine::Ref<InputLibrary>(this));
}

void InputLibrary::OnEnable() {
    // Enabling again must not add a second source of a type already registered.
    for (const auto& source : kDefaultSources)
        if (!source.isRegistered(*this)) AddSource(source.make());
}

std::string InputLibrary::SectionName() const {
    return engine::Format(InputTexts::kSectionFormat, Name, SectionNumber);
}

// The id is what links a stored text to its control, so changing an id in code means that bindings
// saved under the old one are no longer found.
std::string InputLibrary::LeafKey(const std::string& section, InputControl& control) {
    return section + InputTexts::kLeafKeySeparator + control.Id();
}

std::string InputLibrary::GroupKey(const std::string& section, InputControl& group) {
    return section + InputTexts::kGroupKeySeparator + group.Id();
}

void InputLibrary::LoadEntry(InputControl& control, const std::string& key) {
    // One bad entry (a binding text that no longer parses) must not keep the rest from
    // loading, nor be the reason the next save drops them.
    try {
        if (auto text = Store->GetString(*this, key)) control.ApplyStoredText(*text);
    } catch (const engine::Exception& error) {
        LOG_ERROR(this, InputTexts::kBadStoredEntry, key, error.Message());
    }
}

// Controls still on their default bindings write nothing, so their defaults keep coming from the
// code that creates them.
void InputLibrary::SaveEntry(InputControl& control, const std::string& key) {
    if (!control.HasCustomBindings()) return;
    if (auto text = control.GetStoredText()) Store->SetString(*this, key, *text);
}

// Loading and saving both pass through here, which guarantees that an entry is read under the key
// it was written with. Leaves come before their subgroup and subgroups before the name's top
// group. The visited function must not add or remove controls, because the live containers are
// being walked.
void InputLibrary::VisitStoredControls(void (InputLibrary::*visit)(InputControl&, const std::string&)) {
    const std::string section = SectionName();
    for (const auto& entry : controls_) {
        for (const auto& child : entry.Value->Children()) {
            if (auto* group = child->AsGroup()) {
                for (const auto& leaf : group->Children()) (this->*visit)(*leaf, LeafKey(section, *leaf));
                (this->*visit)(*group, GroupKey(section, *group));
            } else {
                (this->*visit)(*child, LeafKey(section, *child));
            }
        }
        (this->*visit)(*entry.Value, GroupKey(section, *entry.Value));
    }
}

void InputLibrary::LoadBindings() {
    if (!Store) return;
    Store->BeginRead(*this);
    VisitStoredControls(&InputLibrary::LoadEntry);
    // LoadEntry catches the engine's exceptions itself, so one unreadable entry does not prevent
    // this closing call.
    Store->EndRead(*this);
}

void InputLibrary::SaveBindings() {
    if (!Store) return;
    Store->BeginWrite(*this);
    VisitStoredControls(&InputLibrary::SaveEntry);
    Store->Save(*this);
}

void InputLibrary::OnDisable() {
    // A library left listening would answer every query with nothing from then on.
    CancelListen();
    // The field is emptied before the coroutine is stopped, so it does not keep a handle to a
    // stopped routine.
    if (listenRoutine_) StopCoroutine(std::exchange(listenRoutine_, nullptr));
    SaveBindings();
}

// Reads one value per binding, in binding order, and hands them to the control together. With two
// bindings of which the second is empty, the control receives the first value and 0.
void InputLibrary::UpdateLeaf(InputControl& control) {
    const auto& bindings = control.Bindings();
    // The bindings may have grown since the control was added, so the size is checked again.
    if (scratch_.size() < bindings.size()) scratch_.resize(bindings.size());
    for (size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& binding = bindings[i];
        IInputSource* source = binding == NoBinding() ? nullptr : SourceFor(binding);
        // Inserting into the set succeeds only the first time, so an unknown kind is logged once
        // and not on every frame. The empty binding has no source by design and is not reported.
        if (!source && binding != NoBinding() && reportedKinds_.insert(binding.Kind).second)
            LOG_ERROR(this, InputTexts::kUnknownSourceKind, binding.Kind);
        scratch_[i] = source ? source->GetValue(binding) : 0.0f;
    }
    // The buffer may be longer than this control needs and still hold values of another one, so
    // only the part filled above is passed on.
    control.Update(std::span<const float>(scratch_.data(), bindings.size()));
}

void InputLibrary::Update() {
    UpdateFrameTiming();
    // Sources are updated even while listening or blocked, so input can still be read from them
    // then; only the controls stand still.
    for (const auto& source : sources.Values()) source->Update();
    if (listening_ || Blocked) return;
    for (const auto& entry : controls_) {
        ControlGroup& top = *entry.Value;
        for (const auto& child : top.Children()) {
            if (auto* group = child->AsGroup()) {
                for (const auto& leaf : group->Children()) UpdateLeaf(*leaf);
                // Groups follow their own leaves, and the top group follows its subgroups, so each
                // level is refreshed after this frame's values have reached the level below.
                group->Refresh();
            } else {
                UpdateLeaf(*child);
            }
        }
        top.Refresh();
    }
}

void InputLibrary::OnDestroy() {
    // Controls may outlive the library; they must not keep pointing at it.
    for (const auto& control : EnumerateControls(*this))
        if (control->Settings == this) control->Settings = nullptr;
    // The loop above covers only leaves. The top groups and subgroups also point at the library,
    // since FindControl and GetControl create them with it.
    for (const auto& entry : controls_) {
        entry.Value->Settings = nullptr;
        for (const auto& child : entry.Value->Children())
            if (child->Settings == this) child->Settings = nullptr;
    }
    // Another library being destroyed, such as a duplicate turned away by Awake, must not clear
    // the singleton.
    if (inputLibraryStatics.instance == engine::Ref<InputLibrary>(this)) inputLibraryStatics.instance = {};
}

} // namespace skarvel

// The first three members are registered directly, the tuning values through getter and setter, so
// that a write by way of the registration runs the setter's code.
ENGINE_REGISTRATION {
    using skarvel::InputLibrary;
    engine::Registration::Class<InputLibrary>("skarvel.InputLibrary")
        .Base<engine::MonoBehaviour>()
        .Field("SectionNumber", &InputLibrary::SectionNumber)
        .Field("Name", &InputLibrary::Name)
        .Field("Blocked", &InputLibrary::Blocked)
        .StoredProperty("Threshold", &InputLibrary::Threshold, &InputLibrary::set_Threshold)
        .StoredProperty("DeadZone", &InputLibrary::DeadZone, &InputLibrary::set_DeadZone)
        .StoredProperty("Sensitivity", &InputLibrary::Sensitivity, &InputLibrary::set_Sensitivity)
        .StoredProperty("Gravity", &InputLibrary::Gravity, &InputLibrary::set_Gravity)
        .StoredProperty("RepeatDelay", &InputLibrary::RepeatDelay, &InputLibrary::set_RepeatDelay)
        .StoredProperty("RepeatInterval", &InputLibrary::RepeatInterval, &InputLibrary::set_RepeatInterval);
}
