#pragma once

namespace engine {

/// Implemented by types that prepare their stored fields before they are written and
/// rebuild derived state after they are read.
class ISerializationCallbackReceiver {
public:
    virtual ~ISerializationCallbackReceiver() = default;
    /// Called before the object's fields are written.
    virtual void OnBeforeSerialize() = 0;
    /// Called after the object's fields were read.
    virtual void OnAfterDeserialize() = 0;
};

} // namespace engine
