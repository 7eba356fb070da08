#pragma once
// Maps objects of an original tree to their copies while Instantiate copies fields,
// so references inside the copied tree point at the copies.

#include <cstdint>
#include <unordered_map>

#include "engine/object/Ref.h"

namespace engine {

class RemapTable {
public:
    /// Records that copy stands for original.
    void Add(const Object& original, Object& copy) { map_[original.GetInstanceID()] = &copy; }

    /// The copy of the referenced object when it is inside the copied tree, else the same reference.
    template <class T>
    Ref<T> Map(const Ref<T>& reference) const {
        auto found = map_.find(reference.InstanceId());
        if (found == map_.end()) return reference;
        return Ref<Object>(found->second).template As<T>();
    }

private:
    std::unordered_map<int32_t, Object*> map_;
};

} // namespace engine
