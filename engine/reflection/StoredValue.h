#pragma once
// Copies a stored value by its shape, as a save and reload would: registered structs
// and shared objects field by field (their stored fields only; a shared object keeps
// its registered class), lists element by element, engine object references through
// a map (Instantiate points them at the copies). The rules are JsonUtility's,
// callbacks included, so a copy keeps what a file keeps.

#include <functional>

#include "engine/lang/Box.h"
#include "engine/reflection/ValueShape.h"

namespace engine {

class FieldInfo;
class ISerializationCallbackReceiver;
class TypeInfo;

/// Maps a boxed engine object reference to the one the copy holds.
using ReferenceMap = std::function<Box(const Box& reference)>;

/// Copies the value at from into the value at to (both of the shape's type).
void CopyStoredValue(const ValueShape& shape, void* to, const void* from, const ReferenceMap& map);

/// The instance (of type, given by address) as a serialisation callback receiver, or null when it is none.
ISerializationCallbackReceiver* SerializationReceiver(const TypeInfo& type, const void* instance);

/// Copies every stored field and stored property of an instance of type (given by address); a
/// receiver hears OnBeforeSerialize on the source and OnAfterDeserialize on the copy.
void CopyStoredFields(const TypeInfo& type, void* to, const void* from, const ReferenceMap& map);

/// Makes the shared object at `at` (of the shape) a new default instance of type, the declared class
/// or a registered subclass; the instance as a pointer to type, or null when it cannot be made.
void* EmplaceStoredObject(const ValueShape& shape, void* at, const TypeInfo& type);

/// A stored field's address inside an instance of type (perhaps a subclass of its declaring type); null for properties.
void* StoredFieldAddress(const TypeInfo& type, const FieldInfo& field, const void* instance);

} // namespace engine
