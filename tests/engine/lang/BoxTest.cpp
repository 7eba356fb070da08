/*
 * Covers Box, a holder for a value of any type, from built-in numbers and text to enumerations,
 * structs, engine objects and shared objects. The types in boxtest each stand for one kind of
 * content, and the tests then go through type names, unboxing, equality, hash codes and text.
 * Engine objects are tracked by Ref and can turn null while boxed, whereas shared objects are kept
 * alive by the box. Enumeration names come from RegisterEnum, so the text of an enumeration value
 * depends on whether that call has already been made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/Box.h"
#include "engine/lang/Format.h"
#include "tests/engine/lang/KillObject.h"

namespace boxtest {

// The name passed to Object appears in the boxed text, as in "crate (Special)".
class Thing : public engine::Object {
public:
    Thing() : Object("crate") {}
};
class Special : public Thing {};

// The virtual destructor makes the type polymorphic, which casting between an interface and its
// object at run time requires.
struct IUsable {
    virtual ~IUsable() = default;
};
class Lever : public engine::Object, public IUsable {};

class Request {
public:
    virtual ~Request() = default;
    virtual std::string ToString() const { return "request"; }
};
// Its two polymorphic bases sit at different addresses inside the object, so comparing by identity
// must not depend on which base pointer was boxed.
class SaveRequest : public Request, public IUsable {
public:
    std::string ToString() const override { return "save"; }
};
// Has neither virtual functions nor ToString, so its text falls back to the type name.
struct Plain {
    int x = 0;
};

// A value type with its own equality, hash and text, which Box is expected to use.
struct Pair {
    int a = 0;
    int b = 0;
    bool operator==(const Pair&) const = default;
    std::string ToString() const { return engine::Format("<{0}, {1}>", a, b); }
    // Applies the format to each part: "D2" turns {1, 2} into "<01, 02>".
    std::string ToString(std::string_view format) const {
        return "<" + engine::ToText(a, format) + ", " + engine::ToText(b, format) + ">";
    }
    int32_t GetHashCode() const { return a * 31 + b; }
};
// Has no equality, hash or text of its own; it is boxed through Box::FromValue.
struct NoText {
    int v = 0;
};

enum class Mode : int32_t { Idle = 0, Run = 2 };
enum class Small : uint8_t { A = 1 };
// Values are bits: Both is Left | Right, which gives the flag text a combined member to prefer.
enum class Sides : int32_t { None = 0, Left = 1, Right = 2, Both = 3, Top = 4 };

} // namespace boxtest

namespace {

using namespace boxtest;
using engine::Box;
using engine::InvalidCastError;
using engine::NullReferenceError;
using engine::Ref;

using engine::testing::Kill;

TEST(Box, BuiltinTypesKeepTheirExactType) {
    struct Row {
        Box box;
        const char* name;
    };
    // The literal's type decides the boxed type, so 1, 1u and 1ull give three different names. C
    // strings and string views both become System.String.
    for (const Row& row : std::vector<Row>{
             {true, "System.Boolean"},
             {'c', "System.Char"},
             {int8_t{1}, "System.SByte"},
             {uint8_t{1}, "System.Byte"},
             {int16_t{1}, "System.Int16"},
             {uint16_t{1}, "System.UInt16"},
             {1, "System.Int32"},
             {1u, "System.UInt32"},
             {int64_t{1}, "System.Int64"},
             {1ull, "System.UInt64"},
             {1.0f, "System.Single"},
             {1.0, "System.Double"},
             {"s", "System.String"},
             {std::string_view("s"), "System.String"},
             {Mode::Run, "boxtest.Mode"},
             {Pair{}, "boxtest.Pair"},
         }) {
        EXPECT_EQ(row.box.TypeOf().FullName(), row.name);
    }
    EXPECT_EQ(Box(1).TypeOf().Name(), "Int32");
    // A null box has no type to report.
    EXPECT_THROW(Box().TypeOf(), NullReferenceError);
    EXPECT_TRUE(Box(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_TRUE(Box(std::optional<std::string>()).IsNull());
}

TEST(Box, UnboxingFollowsTheRuntimeRules) {
    Box i = 5;
    EXPECT_TRUE(i.Is<int32_t>());
    EXPECT_FALSE(i.Is<int64_t>());
    EXPECT_EQ(i.As<int32_t>(), 5);
    // There is no numeric conversion on unboxing, not even a widening one from int32_t to int64_t.
    EXPECT_THROW(i.As<int64_t>(), InvalidCastError);
    EXPECT_THROW(i.As<double>(), InvalidCastError);
    EXPECT_THROW(i.As<std::string>(), InvalidCastError);
    // A null box cannot become a number, but it can become anything that has an empty state.
    // std::string gives "" there, and only the optional form keeps null apart from empty text.
    EXPECT_THROW(Box().As<int32_t>(), NullReferenceError);
    EXPECT_EQ(Box().As<std::string>(), "");
    EXPECT_EQ(Box().As<std::optional<std::string>>(), std::nullopt);
    EXPECT_EQ(Box("t").As<std::string>(), "t");
    EXPECT_TRUE(Box().As<Ref<Thing>>().IsEmpty());
    EXPECT_EQ(Box().As<std::shared_ptr<Request>>(), nullptr);
    EXPECT_TRUE(Box().As<Box>().IsNull());

    // An enumeration unboxes as its type and as its underlying type, and back.
    Box mode = Mode::Run;
    EXPECT_TRUE(mode.Is<Mode>());
    // Is is stricter than As here: the box is not an int32_t, yet it can be unboxed as one because
    // that is the enumeration's underlying type.
    EXPECT_FALSE(mode.Is<int32_t>());
    EXPECT_FALSE(mode.Is<Small>());
    EXPECT_EQ(mode.As<int32_t>(), 2);
    EXPECT_EQ(Box(2).As<Mode>(), Mode::Run);
    EXPECT_THROW(mode.As<Small>(), InvalidCastError);
    EXPECT_THROW(mode.As<int64_t>(), InvalidCastError);

    Box pair = Pair{1, 2};
    EXPECT_TRUE(pair.Is<Pair>());
    EXPECT_EQ(pair.As<Pair>(), (Pair{1, 2}));
    EXPECT_THROW(pair.As<NoText>(), InvalidCastError);
    Box noText = Box::FromValue(NoText{3});
    EXPECT_EQ(noText.As<NoText>().v, 3);
    EXPECT_EQ(noText.ToString(), "boxtest.NoText");
}

TEST(Box, EngineObjectsCastByDynamicTypeAndTestNullOnceDestroyed) {
    auto special = std::make_shared<Special>();
    // Boxed through a Ref to the base, so the checks show that the object's dynamic type is used
    // and not the type of the reference.
    Box box = Ref<Thing>(special);
    EXPECT_FALSE(box.IsNull());
    EXPECT_EQ(box.TypeOf().Name(), "Special");
    EXPECT_TRUE(box.Is<Thing>());
    EXPECT_TRUE(box.Is<Special>());
    EXPECT_TRUE(box.Is<engine::Object>());
    EXPECT_FALSE(box.Is<Lever>());
    EXPECT_TRUE(box.As<Ref<Special>>() == Ref<Special>(special));
    EXPECT_THROW(box.As<Ref<Lever>>(), InvalidCastError);
    EXPECT_EQ(box.ToString(), "crate (Special)");
    EXPECT_EQ(box.GetHashCode(), special->GetInstanceID());
    EXPECT_TRUE(box.Equals(Box(special.get())));
    EXPECT_FALSE(box.Equals(Box(std::make_shared<Thing>())));

    auto lever = std::make_shared<Lever>();
    // Going through the interface and back must lead to the same object, shown by the unchanged
    // instance id.
    Box byInterface = Ref<Lever>(lever).As<IUsable>();
    EXPECT_TRUE(byInterface.Is<IUsable>());
    EXPECT_EQ(byInterface.As<Ref<Lever>>().InstanceId(), lever->GetInstanceID());

    // Kill ends the object for the engine while the shared pointer still holds its memory. From
    // here the box equals null in both directions but keeps its type.
    Kill(*special);
    EXPECT_TRUE(box.IsNull());
    EXPECT_TRUE(box.Equals(Box()));
    EXPECT_TRUE(Box().Equals(box));
    EXPECT_FALSE(box.Equals(byInterface));
    EXPECT_EQ(box.TypeOf().Name(), "Special");
    EXPECT_EQ(box.ToString(), "null");
    // A destroyed object gives an empty Ref instead of an InvalidCastError.
    EXPECT_FALSE(box.As<Ref<Special>>());

    // Once the memory is gone too, identity and type are still known.
    special.reset();
    EXPECT_TRUE(box.IsNull());
    EXPECT_TRUE(box.Is<Special>());
    EXPECT_EQ(box.ToString(), "null");
    EXPECT_FALSE(box.As<Ref<Special>>());
    // The id is still there after the memory has been released, so it cannot be read from the
    // object itself.
    EXPECT_NE(box.As<Ref<engine::Object>>().InstanceId(), 0);
}

TEST(Box, SharedObjectsCastByDynamicTypeAndCompareByIdentity) {
    auto save = std::make_shared<SaveRequest>();
    Box box = std::shared_ptr<Request>(save);
    EXPECT_EQ(box.TypeOf().FullName(), "boxtest.SaveRequest");
    EXPECT_TRUE(box.Is<Request>());
    EXPECT_TRUE(box.Is<SaveRequest>());
    EXPECT_TRUE(box.Is<IUsable>());
    EXPECT_FALSE(box.Is<Thing>());
    EXPECT_EQ(box.As<std::shared_ptr<SaveRequest>>(), save);
    // The expected pointer is adjusted to the IUsable part, which lies at a different address from
    // the Request part.
    EXPECT_EQ(box.As<std::shared_ptr<IUsable>>().get(), static_cast<IUsable*>(save.get()));
    EXPECT_THROW(box.As<std::shared_ptr<Plain>>(), InvalidCastError);
    // Boxed by its own type, it still unboxes as any of its bases.
    EXPECT_EQ(Box(save).As<std::shared_ptr<Request>>().get(), static_cast<Request*>(save.get()));
    EXPECT_TRUE(Box(save).Is<Request>());
    EXPECT_EQ(box.ToString(), "save");
    // Boxed once as Request and once as IUsable, it is still one object, so equality and hash code
    // must agree.
    EXPECT_TRUE(box.Equals(Box(std::shared_ptr<IUsable>(save))));
    EXPECT_EQ(box.GetHashCode(), Box(save).GetHashCode());
    EXPECT_FALSE(box.Equals(Box(std::make_shared<SaveRequest>())));

    // The box shares ownership.
    std::weak_ptr<SaveRequest> watch = save;
    save.reset();
    // The box is now the only owner; replacing it with a null box frees the object.
    EXPECT_FALSE(watch.expired());
    box = Box();
    EXPECT_TRUE(watch.expired());

    // Boxed by its own type, an object still unboxes as any of its bases.
    Box derived = std::make_shared<SaveRequest>();
    EXPECT_TRUE(derived.Is<Request>());
    EXPECT_TRUE(derived.Is<IUsable>());
    EXPECT_NE(derived.As<std::shared_ptr<Request>>(), nullptr);

    Box plain = std::make_shared<Plain>();
    EXPECT_EQ(plain.ToString(), "boxtest.Plain");
    EXPECT_TRUE(plain.Is<Plain>());
    EXPECT_EQ(plain.As<std::shared_ptr<Plain>>()->x, 0);
    EXPECT_TRUE(Box(std::shared_ptr<Plain>()).IsNull());
}

TEST(Box, EqualsByTypeAndValue) {
    struct Row {
        Box a;
        Box b;
        bool equal;
    };
    // Unlike the == operator, Equals treats NaN as equal to NaN. The two signs of zero are equal
    // as well.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Row& row : std::vector<Row>{
             {1, 1, true},
             {1, int64_t{1}, false},
             {1, 1u, false},
             {1, 1.0, false},
             {1.5f, 1.5f, true},
             {nan, nan, true},
             {0.0, -0.0, true},
             {"ab", std::string("ab"), true},
             {"ab", "aB", false},
             {Mode::Run, Mode::Run, true},
             {Mode::Run, 2, false},
             {Small::A, Mode::Run, false},
             {Pair{1, 2}, Pair{1, 2}, true},
             {Pair{1, 2}, Pair{2, 1}, false},
             {Box(), Box(), true},
             {Box(), 0, false},
             {true, 1, false},
         }) {
        SCOPED_TRACE(row.a.ToString() + " / " + row.b.ToString());
        EXPECT_EQ(row.a.Equals(row.b), row.equal);
        // Equality has to hold in both directions, and equal boxes must share a hash code or they
        // could not serve as keys.
        EXPECT_EQ(row.b.Equals(row.a), row.equal);
        if (row.equal) {
            EXPECT_EQ(row.a.GetHashCode(), row.b.GetHashCode());
        }
    }
}

TEST(Box, HashCodesOfBuiltins) {
    EXPECT_EQ(Box(1234).GetHashCode(), 1234);
    EXPECT_EQ(Box(-7).GetHashCode(), -7);
    EXPECT_EQ(Box(true).GetHashCode(), 1);
    EXPECT_EQ(Box(false).GetHashCode(), 0);
    // The two 32-bit halves, 1 and 2, are folded together into 3.
    EXPECT_EQ(Box(int64_t{0x100000002}).GetHashCode(), 3);
    // Negative zero equals positive zero, so its sign bit must not show in the hash.
    EXPECT_EQ(Box(-0.0).GetHashCode(), 0);
    // A float hashes to its bit pattern.
    EXPECT_EQ(Box(1.0f).GetHashCode(), 0x3F800000);
    EXPECT_EQ(Box(Mode::Run).GetHashCode(), 2);
    EXPECT_EQ(Box(Pair{1, 2}).GetHashCode(), 33);
    EXPECT_EQ(Box(Box()).GetHashCode(), 0);
    // Holds for these two strings; different texts may in general share a hash code.
    EXPECT_NE(Box("abc").GetHashCode(), Box("abd").GetHashCode());
}

TEST(Box, TextFormsAndEnumNames) {
    // Must come before the registration, since without names the number is printed.
    EXPECT_EQ(Box(Mode::Run).ToString(), "2");
    engine::RegisterEnum<Mode>({{"Idle", Mode::Idle}, {"Run", Mode::Run}}, false);
    EXPECT_EQ(Box(Mode::Run).ToString(), "Run");
    EXPECT_EQ(Box(static_cast<Mode>(7)).ToString(), "7");
    // X pads to the width of the underlying type: eight digits for int32_t and two for uint8_t.
    EXPECT_EQ(engine::Format("{0:D}|{0:X}|{1:X}|{0:G}", Mode::Run, Small::A), "2|00000002|01|Run");
    EXPECT_THROW(engine::Format("{0:N}", Mode::Run), engine::FormatError);

    // Flags: an exact member first, else the largest members that cover the value, listed ascending.
    engine::RegisterEnum<Sides>(
        {{"None", Sides::None}, {"Left", Sides::Left}, {"Right", Sides::Right}, {"Both", Sides::Both}, {"Top", Sides::Top}},
        true);
    // 7 is covered by Both (3) and Top (4), and 5 by Left (1) and Top (4). No member covers 8, so
    // the number is printed.
    EXPECT_EQ(Box(Sides::Both).ToString(), "Both");
    EXPECT_EQ(Box(static_cast<Sides>(7)).ToString(), "Both, Top");
    EXPECT_EQ(Box(static_cast<Sides>(5)).ToString(), "Left, Top");
    EXPECT_EQ(Box(static_cast<Sides>(8)).ToString(), "8");
    EXPECT_EQ(Box(Sides::None).ToString(), "None");
    EXPECT_EQ(engine::Format("{0}|{1:F}", static_cast<Mode>(7), static_cast<Mode>(2)), "7|Run");

    EXPECT_EQ(Box(Pair{1, 2}).ToString(), "<1, 2>");
    EXPECT_EQ(engine::Format("{0:D2}|{0}", Pair{1, 2}), "<01, 02>|<1, 2>");
    EXPECT_EQ(Box::FromValue("text").ToString(), "text");
    // The float is printed with the digits it needs; widened to double first, it would show more.
    EXPECT_EQ(Box(0.1f).ToString(), "0.1");
    // Byte-sized integers print as numbers, not as characters.
    EXPECT_EQ(Box(uint8_t{200}).ToString(), "200");
    EXPECT_EQ(Box(int8_t{-3}).ToString(), "-3");
    // A box that was null from the start gives empty text, whereas one holding a destroyed object
    // gives "null".
    EXPECT_EQ(Box().ToString(), "");
}

} // namespace
