/*
 * Checks the names that Type tokens report, how tokens compare and hash, and how a name can be
 * registered by hand. A table pairs C++ types with a short name and a full name. The second test
 * then builds tokens from a static type, from an object's dynamic type and from a registered local
 * type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/object/Object.h"
#include "engine/lang/Box.h"
#include "engine/lang/Type.h"

namespace typetest {
class Crate : public engine::Object {};
namespace inner {
// A template in a nested namespace: the short name drops the outer namespaces, but the template
// argument keeps its full name, as in Holder<typetest.Crate>.
template <class T>
struct Holder {};
} // namespace inner
} // namespace typetest

namespace {

using engine::Type;

TEST(Type, NamesOfBuiltinAndOwnTypes) {
    struct Row {
        Type type;
        const char* name;
        const char* fullName;
    };
    // engine::Box and engine::Object share the short name "Object", so the full name is what tells
    // them apart.
    for (const Row& row : {
             Row{Type::Of<bool>(), "Boolean", "System.Boolean"},
             Row{Type::Of<uint8_t>(), "Byte", "System.Byte"},
             Row{Type::Of<int8_t>(), "SByte", "System.SByte"},
             Row{Type::Of<int16_t>(), "Int16", "System.Int16"},
             Row{Type::Of<uint16_t>(), "UInt16", "System.UInt16"},
             Row{Type::Of<int32_t>(), "Int32", "System.Int32"},
             Row{Type::Of<uint32_t>(), "UInt32", "System.UInt32"},
             Row{Type::Of<int64_t>(), "Int64", "System.Int64"},
             Row{Type::Of<uint64_t>(), "UInt64", "System.UInt64"},
             Row{Type::Of<float>(), "Single", "System.Single"},
             Row{Type::Of<double>(), "Double", "System.Double"},
             Row{Type::Of<char>(), "Char", "System.Char"},
             Row{Type::Of<std::string>(), "String", "System.String"},
             Row{Type::Of<engine::Box>(), "Object", "System.Object"},
             Row{Type::Of<engine::Object>(), "Object", "engine.Object"},
             Row{Type::Of<typetest::Crate>(), "Crate", "typetest.Crate"},
             Row{Type::Of<typetest::inner::Holder<typetest::Crate>>(), "Holder<typetest.Crate>",
                 "typetest.inner.Holder<typetest.Crate>"},
         }) {
        EXPECT_EQ(row.type.Name(), row.name);
        EXPECT_EQ(row.type.FullName(), row.fullName);
    }
}

TEST(Type, TokensCompareHashAndTakeRegisteredNames) {
    auto crate = std::make_shared<typetest::Crate>();
    // Seen through the base reference, the token must still be that of Crate, the runtime type.
    const engine::Object& asBase = *crate;
    EXPECT_EQ(Type::OfDynamic(asBase), Type::Of<typetest::Crate>());
    EXPECT_NE(Type::Of<const int32_t&>(), Type::Of<int64_t>());
    // Const and reference are stripped before the token is made.
    EXPECT_EQ(Type::Of<const int32_t&>(), Type::Of<int32_t>());
    // The repeated int32_t token must hash and compare equal to the first, so three entries leave
    // two.
    std::unordered_set<Type> set{Type::Of<int32_t>(), Type::Of<int32_t>(), Type::Of<float>()};
    EXPECT_EQ(set.size(), 2u);

    struct Local {};
    // Registration comes before the names are read, since the lines below expect exactly these
    // strings.
    Type::RegisterName(typeid(Local), "Local", "Game.Local");
    EXPECT_EQ(Type::Of<Local>().Name(), "Local");
    EXPECT_EQ(Type::Of<Local>().FullName(), "Game.Local");
    EXPECT_EQ(engine::Box(Type::Of<Local>()).ToString(), "Game.Local");
}

} // namespace
