/*
 * Checks how BodyPartModule turns part ids into transforms below an actor and remembers the
 * outcome. Found parts and misses are both kept, so a later rename or activation does not change
 * the answer, while ids that have no name are refused anew on each call.
 */
#include <gtest/gtest.h>

#include "actions/parts/BodyPartModule.h"
#include "tests/actions/ActionFixture.h"
#include "tests/audio/LogCapture.h"

namespace skarvel::testing {
namespace {

class BodyPartModuleTest : public ActionTest {};

TEST_F(BodyPartModuleTest, ActorItselfAndFoundPartsAreReturnedEveryTime) {
    auto actor = MakeActor("Crab");
    auto torso = Make("Torso", Make("Pelvis", actor->gameObject()));
    auto parts = actor->GetModule<BodyPartModule>();

    // The id -1 means the actor itself and is answered without an entry in the cache.
    EXPECT_EQ(parts->GetPart(-1), actor->transform());
    EXPECT_EQ(parts->GetPart(-1, false), actor->transform());
    EXPECT_EQ(parts->Cache.Count(), 0);

    // Deep in the hierarchy, found once; a later rename does not unfind it.
    EXPECT_EQ(parts->GetPart(static_cast<int32_t>(BodyPart::Torso)), torso->transform());
    torso->set_name("Renamed");
    EXPECT_EQ(parts->GetPart(static_cast<int32_t>(BodyPart::Torso)), torso->transform());
    EXPECT_EQ(BodyPartModule::PartNames().Count(), 11);
}

TEST_F(BodyPartModuleTest, AMissingOrInactivePartWarnsOnceAndStaysMissing) {
    auto actor = MakeActor("Crab");
    auto head = Make("Head", actor->gameObject());
    head->SetActive(false);
    auto parts = actor->GetModule<BodyPartModule>();
    LogCapture log;

    EXPECT_FALSE(parts->GetPart(static_cast<int32_t>(BodyPart::Head)));
    // The head could be found now, but the remembered miss still answers, and without a second
    // warning.
    head->SetActive(true);
    EXPECT_FALSE(parts->GetPart(static_cast<int32_t>(BodyPart::Head)));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Message.find("Crab"), std::string::npos);

    // Without logging a first miss is silent, and stays silent after.
    EXPECT_FALSE(parts->GetPart(static_cast<int32_t>(BodyPart::Tail), false));
    EXPECT_FALSE(parts->GetPart(static_cast<int32_t>(BodyPart::Tail)));
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(BodyPartModuleTest, IdsWithoutANameAreErrorsAndNotCached) {
    auto actor = MakeActor();
    auto parts = actor->GetModule<BodyPartModule>();
    LogCapture log(LogLevel::Error);
    // There are 11 names, so 11 is the first id past them, and -2 lies just below the special -1.
    // Passing false does not silence these errors, and each id logs its own.
    for (int32_t id : {11, -2, 1000}) {
        EXPECT_FALSE(parts->GetPart(id, false)) << id;
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_NE(log.Entries().back().Message.find(std::to_string(id)), std::string::npos);
    }
    EXPECT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(parts->Cache.Count(), 0);
}

} // namespace
} // namespace skarvel::testing
