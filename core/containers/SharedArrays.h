#pragma once
// A static pool of scratch arrays of one element type, so code that needs a temporary array
// of some minimum length every frame does not allocate one each time. Get hands an array out
// (ownership moves to the caller), Release hands it back; the pool is kept sorted by length
// and never shrinks unless cleared. Main thread only.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/collections/ArraySort.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"

namespace skarvel {

template <class T>
class SharedArrays {
public:
    /// An array handle: fixed length once made, shared identity between the pool and its user.
    using Array = std::shared_ptr<std::vector<T>>;

    /// The shortest pooled array of at least minLength elements, taken out of the pool; else a new one of exactly minLength.
    static Array Get(int32_t minLength) {
        auto& cache = Pool().cache;
        if (cache && !cache->empty() && Length(cache->back()) >= minLength) {
            for (auto it = cache->begin(); it != cache->end(); ++it) {
                if (Length(*it) < minLength) continue;
                Array array = std::move(*it);
                cache->erase(it);
                return array;
            }
        }
        if (minLength < 0) throw engine::OverflowError("Arithmetic operation resulted in an overflow.");
        return std::make_shared<std::vector<T>>(static_cast<size_t>(minLength));
    }

    /// Puts the array back into the pool, first resetting every element when clear is set.
    static void Release(Array array, bool clear) {
        // A null in the pool would break every later Get and Release, so it never gets in.
        if (!array) throw engine::ArgumentNullError("array");
        auto& state = Pool();
        if (!state.cache) state.cache = std::make_unique<std::vector<Array>>();
        if (clear) std::fill(array->begin(), array->end(), T{});
        state.cache->push_back(std::move(array));
        engine::ArraySort(*state.cache, &CompareByLength);
    }

    /// Empties the pool.
    static void Clear() {
        if (auto& cache = Pool().cache) cache->clear();
    }

    /// −1, 0 or 1 as a is shorter than, as long as or longer than b.
    static int CompareByLength(const Array& a, const Array& b) {
        const int32_t x = Length(a), y = Length(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }

private:
    struct State {
        std::unique_ptr<std::vector<Array>> cache;
    };

    static int32_t Length(const Array& array) {
        if (!array) throw engine::NullReferenceError();
        return static_cast<int32_t>(array->size());
    }

    // One pool per element type; a play session's end empties it like every static.
    static State& Pool() {
        static State state;
        static const bool registered = engine::StaticState::Register(
            std::string("SharedArrays<") + typeid(T).name() + ">", [] { Pool().cache.reset(); },
            [] { return !Pool().cache; });
        (void)registered;
        return state;
    }
};

} // namespace skarvel
