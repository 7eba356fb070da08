/*
 * Checks how an InputLibrary finds its sources by class and by name, and that a name can be
 * registered once. Each test makes its own library, which starts with the engine source alone; a
 * virtual source added beforehand would break the first lookup, which expects null.
 */
#include <gtest/gtest.h>

#include "input/library/InputLibrary.h"
#include "input/sources/VirtualInputSource.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

class InputSourceLookupTest : public engine::testing::EngineTest {};

class TouchSource : public IInputSource {
public:
    std::string Name() const override { return "Touch"; }
    const std::vector<InputBinding>& GetBindings() override { return none; }
    float GetValue(const InputBinding&) override { return 0.0f; }
    // GetBindings returns a reference, so the empty list has to be a member that lives as long as
    // the source.
    std::vector<InputBinding> none;
};

class OnScreenPad : public VirtualInputSource {
public:
    // The name differs from the default one of a plain VirtualInputSource, since the library
    // refuses two sources with equal names.
    OnScreenPad() : VirtualInputSource("Pad") {}
};

TEST_F(InputSourceLookupTest, SourcesAreFoundByClassInRegistrationOrder) {
    auto library = Make("input")->AddComponent<InputLibrary>();
    EXPECT_TRUE(InputLibrary::Instance() == library);
    EXPECT_EQ(library->GetSource<VirtualInputSource>(), nullptr);
    auto touch = std::make_shared<TouchSource>();
    auto pad = std::make_shared<OnScreenPad>();
    auto plain = std::make_shared<VirtualInputSource>();
    library->AddSource(touch);
    library->AddSource(pad);
    library->AddSource(plain);
    EXPECT_EQ(library->GetSource<VirtualInputSource>(), pad) << "a derived class matches, the first one wins";
    EXPECT_EQ(library->GetSource<TouchSource>(), touch);
}

TEST_F(InputSourceLookupTest, ADuplicateNameIsRefusedAndChangesNothing) {
    auto library = Make("input")->AddComponent<InputLibrary>();
    auto first = std::make_shared<VirtualInputSource>("Same");
    library->AddSource(first);
    try {
        library->AddSource(std::make_shared<VirtualInputSource>("Same"));
        FAIL() << "no error";
    } catch (const engine::Exception& error) {
        EXPECT_NE(std::string(error.what()).find(std::string(InputLibrary::kDuplicateSourceText) + "Same"),
                  std::string::npos);
    }
    EXPECT_EQ(library->sources.Count(), 2) << "the engine source and the first one";
    // The count alone would not reveal a replaced source, so the stored pointer is compared too.
    EXPECT_EQ(library->sources.Get("Same"), first);
}

} // namespace
} // namespace skarvel
