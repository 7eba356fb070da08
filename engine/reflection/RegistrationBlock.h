#pragma once
// ENGINE_REGISTRATION { ... }: a block of registrations that runs once when its library loads.
// Every block gets names of its own, so several blocks can share a translation unit, which the
// unity build makes of many sources. A class whose non-public members a block registers
// declares ENGINE_REGISTRATION_FRIEND.

namespace rttr::detail {
template <typename, typename, typename, typename>
struct constructor_invoker;
}  // namespace rttr::detail

namespace engine::detail {

/// A block is the specialisation for a tag of its own: befriending the template befriends them all.
template <class Tag>
struct RegistrationBlock;

}  // namespace engine::detail

#define ENGINE_REGISTRATION_CAT_(a, b) a##b
#define ENGINE_REGISTRATION_CAT(a, b) ENGINE_REGISTRATION_CAT_(a, b)
#define ENGINE_REGISTRATION_BLOCK(tag)                                                         \
    namespace {                                                                                \
    struct tag {};                                                                             \
    }                                                                                          \
    template <>                                                                                \
    struct engine::detail::RegistrationBlock<tag> {                                            \
        static void Run();                                                                     \
    };                                                                                         \
    namespace {                                                                                \
    const bool ENGINE_REGISTRATION_CAT(tag, Ran) = (engine::detail::RegistrationBlock<tag>::Run(), true); \
    }                                                                                          \
    void engine::detail::RegistrationBlock<tag>::Run()
#define ENGINE_REGISTRATION ENGINE_REGISTRATION_BLOCK(ENGINE_REGISTRATION_CAT(EngineRegistrationBlock, __COUNTER__))

#define ENGINE_REGISTRATION_FRIEND                                                             \
    template <class>                                                                           \
    friend struct ::engine::detail::RegistrationBlock;                                         \
    template <typename, typename, typename, typename>                                          \
    friend struct ::rttr::detail::constructor_invoker;

