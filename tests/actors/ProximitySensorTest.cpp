/*
 * Checks a sensor that reports nearby objects to registered callbacks. AddQuery stores a callback
 * with its tags and radius and starts a scan routine; tag queries are answered from a sphere as
 * large as the largest of their radii, group queries without a sphere. Results reach the recorders
 * below, which write one line per delivery to the shared CallLog. The tests also cover scans
 * forced by a game event, changes made during a scan, and the end of the sensor with its actor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/sensing/LayerFilter.h"
#include "actors/sensing/ProximitySensor.h"
#include "engine/console/Console.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/events/GameEvents.h"
#include "framework/events/ObjectEventArgs.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/Tags.h"
#include "tests/actors/AwarenessFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;
using Calls = std::vector<std::string>;

class ProximitySensorTest : public AwarenessTest {
protected:
    void SetUp() override {
        AwarenessTest::SetUp();
        sensor = actor->GetModule<ProximitySensor>();
    }

    /// A body at x with one sphere collider, tagged unless the tag is empty.
    Ref<engine::GameObject> Body(const std::string& name, float x, const std::string& tag) {
        auto object = At(name, x);
        object->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
        // Without gravity the body stays at its x while frames run, so distances remain exact.
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        if (!tag.empty()) object->AddComponent<TaggedObject>()->SetTag(tag);
        return object;
    }

    /// A query that records "<label>:<hit names>" for each delivery.
    ProximityCallback Recorder(const std::string& label) {
        // The label is captured by copy because the callback outlives this call.
        return ProximityCallback::FromLambda(actor, [label](std::span<const NearObject> hits) {
            std::string line = label + ":";
            // A line still ending in a colon has no names yet, so the first hit gets no comma. An
            // empty delivery is recorded as the bare label and colon.
            for (const NearObject& hit : hits) line += (line.back() == ':' ? "" : ",") + hit.transform->name();
            CallLog::Record(line);
        });
    }

    std::shared_ptr<ProximitySensor> sensor;
};

TEST_F(ProximitySensorTest, QueriesRegisterByKindAndMaxRadiusFollowsTheTagQueries) {
    sensor->AddQuery(Recorder("none"), {}, 9.0f);
    EXPECT_EQ(sensor->QueryCount(), 0);
    EXPECT_FALSE(sensor->ScanRunning) << "no routine for an empty identity list";

    const auto groups = Recorder("groups");
    sensor->AddQuery(groups, {Tags::Creature, Tags::Ball}, 30.0f);
    EXPECT_EQ(sensor->MaxRadius, 0.0f) << "a group query never raises the sphere";
    EXPECT_TRUE(sensor->ScanRunning);
    Body("Crate", 1, Tags::Crate);
    Step(3);
    EXPECT_EQ(sensor->ResultCount(), 0) << "no sphere is cast for group queries";

    // Callbacks are kept in variables because RemoveQuery has to be given the same one again; its
    // tag list may stay empty.
    const auto a = Recorder("a"), b = Recorder("b"), c = Recorder("c");
    sensor->AddQuery(a, {Tags::Crate}, 3.0f);
    sensor->AddQuery(b, {Tags::Crate}, 8.0f);
    sensor->AddQuery(c, {Tags::Crate}, 5.0f);
    EXPECT_EQ(sensor->MaxRadius, 8.0f);
    // The radii are 3, 8 and 5. Taking out 3 leaves the largest at 8, and taking out 8 leaves 5.
    sensor->RemoveQuery(a, {}, 3.0f);
    EXPECT_EQ(sensor->MaxRadius, 8.0f) << "removing another keeps it";
    sensor->RemoveQuery(b, {}, 8.0f);
    EXPECT_EQ(sensor->MaxRadius, 5.0f) << "removing the largest shrinks it to the next";
    sensor->RemoveQuery(b, {}, 8.0f);
    // The two left are the group query and c.
    EXPECT_EQ(sensor->QueryCount(), 2) << "an unknown query changes nothing";
    sensor->RemoveQuery(groups, {}, 30.0f);
    sensor->RemoveQuery(c, {}, 5.0f);
    EXPECT_EQ(sensor->MaxRadius, 0.0f);
    // The routine notices the empty query list when it next runs, not inside RemoveQuery, so
    // frames have to pass first.
    Step(2);
    EXPECT_FALSE(sensor->ScanRunning) << "the routine ends with the last query";
}

TEST_F(ProximitySensorTest, TagScanReportsTaggedBodiesNearestFirstAndEmptyOncePerStreak) {
    Body("Far", 4, Tags::Crate);
    Body("Near", -2, Tags::Crate);
    Body("Plain", 1, "");  // the default tag only: never reported
    Body("Rock", 3, Tags::Rock);
    auto twice = Body("Twice", 6, Tags::Crate);
    // A second collider on the same body, which makes it show up twice in the result.
    twice->AddComponent<engine::BoxCollider>()->set_center(Vector3(1, 0, 0));
    sensor->AddQuery(Recorder("crates"), {Tags::Crate}, 7.0f);
    sensor->AddQuery(Recorder("close"), {Tags::Crate, Tags::Rock}, 3.0f);
    sensor->AddQuery(Recorder("stone"), {ObjectTags::DefaultTag}, 7.0f);
    Step();
    // Within 7 the crates lie at 2, 4 and 6, the last one listed per collider. Within 3 the query
    // finds Near at 2 and Rock at 3.
    EXPECT_EQ(CallLog::Take(), (Calls{"crates:Near,Far,Twice,Twice", "close:Near,Rock", "stone:"}))
        << "a body with two colliders is reported twice; one whose first tag is the default never";

    for (const char* name : {"Far", "Near", "Rock", "Twice"}) engine::Object::DestroyImmediate(engine::GameObject::Find(name));
    // Four scans find nothing, yet each label is logged once. The query for the default tag stays
    // silent, since its empty streak began with the first scan.
    Step(4);
    EXPECT_EQ(CallLog::Take(), (Calls{"crates:", "close:"})) << "one empty result per streak";
    Body("Back", 2, Tags::Crate);
    Step();
    Step();
    // A hit ends the streak, and results that are not empty are delivered on both scans, even when
    // unchanged.
    EXPECT_EQ(CallLog::Take(), (Calls{"crates:Back", "close:Back", "crates:Back", "close:Back"}));
}

TEST_F(ProximitySensorTest, AnnouncedBodyInsideAMatchingQueryForcesAScanOffPhase) {
    sensor->AddQuery(Recorder("crates"), {Tags::Crate}, 5.0f);
    sensor->Phase = 1000000;  // no scan by the phase in this test
    Step(2);
    auto inside = Body("Inside", 2, Tags::Crate);
    auto outside = Body("Outside", 9, Tags::Crate);
    auto rock = Body("Rock", 1, Tags::Rock);
    auto unbodied = At("Unbodied", 1);
    unbodied->AddComponent<TaggedObject>()->SetTag(Tags::Crate);
    // Each of these fails one condition: too far away, the wrong tag, or no body. They are checked
    // one at a time, so a wrong scan names its cause.
    for (const auto& object : {outside, rock, unbodied}) {
        GameEvents::Bus().Publish(GameEvents::kObjectHandled, engine::Box(),
                                  std::make_shared<ObjectEventArgs>(engine::Box(object)));
        Step();
        EXPECT_TRUE(CallLog::Take().empty()) << object->name();
    }
    GameEvents::Bus().Publish(GameEvents::kObjectHandled, engine::Box(),
                              std::make_shared<ObjectEventArgs>(engine::Box(inside)));
    Step();
    // The forced scan still applies the radius, so Outside at 9 is missing although it carries the
    // right tag.
    EXPECT_EQ(CallLog::Take(), (Calls{"crates:Inside"}));
}

TEST_F(ProximitySensorTest, DestroyedActorsSensorIsNeverCalled) {
    sensor->AddQuery(Recorder("crates"), {Tags::Crate}, 5.0f);
    const std::weak_ptr<ProximitySensor> weak = sensor;
    // Drops the fixture's own reference; otherwise the weak pointer below could not expire.
    sensor.reset();
    auto crate = Body("Crate", 2, Tags::Crate);
    engine::Object::Destroy(actor->gameObject());
    Step(2);
    // Removes deliveries made before the actor was gone, leaving just what the event might cause.
    CallLog::Clear();
    GameEvents::Bus().Publish(GameEvents::kObjectHandled, engine::Box(),
                              std::make_shared<ObjectEventArgs>(engine::Box(crate)));
    Step(2);
    EXPECT_TRUE(CallLog::Take().empty());
    EXPECT_TRUE(weak.expired()) << "the game event does not keep the sensor alive";
}

TEST_F(ProximitySensorTest, SensingMaskNeverHasLayer31AndDropsTheNamedLayers) {
    auto filter = actor->GetModule<LayerFilter>();
    // Set before the first GetSensingMask call, because the mask is kept from then on.
    filter->IgnoreLayerNames = {"Water", "Nowhere"};
    const auto mask = static_cast<uint32_t>(filter->GetSensingMask());
    EXPECT_EQ(mask & 0x80000000u, 0u);
    EXPECT_EQ(mask & (1u << 4), 0u) << "the Water layer";
    // Putting the two removed bits back must give all 32 bits, which proves nothing else was
    // dropped.
    EXPECT_EQ(mask | (1u << 4) | 0x80000000u, 0xFFFFFFFFu) << "every other layer";
    size_t warnings = 0;
    for (const auto& line : engine::Console::Lines())
        warnings += line.message.find("Nowhere") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1u) << "an unknown name is reported once";
    filter->IgnoreLayerNames.clear();
    // The names are cleared, yet the mask stays as it was: later changes to the list have no
    // effect.
    EXPECT_EQ(static_cast<uint32_t>(filter->GetSensingMask()), mask) << "computed once";
}

TEST_F(ProximitySensorTest, CallbacksThatChangeQueriesMidScanLeaveTheOthersAnsweredOnce) {
    Body("Crate", 2, Tags::Crate);
    const auto first = Recorder("first"), last = Recorder("last"), added = Recorder("added");
    ProximityCallback self;
    // Captured by reference because self is still unassigned when the lambda is built; a copy
    // would hold the empty callback, and RemoveQuery would not find the query.
    self = ProximityCallback::FromLambda(actor, [this, &self, added](std::span<const NearObject>) {
        CallLog::Record("self");
        sensor->RemoveQuery(self, {}, 4.0f);
        sensor->AddQuery(added, {Tags::Crate}, 6.0f);
    });
    sensor->AddQuery(first, {Tags::Crate}, 3.0f);
    sensor->AddQuery(self, {Tags::Crate}, 4.0f);
    sensor->AddQuery(last, {Tags::Crate}, 5.0f);
    Step();
    // The removal must not skip last, and the query added during the scan waits for the next one.
    EXPECT_EQ(CallLog::Take(), (Calls{"first:Crate", "self", "last:Crate"}));
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"first:Crate", "last:Crate", "added:Crate"}));
}

TEST_F(ProximitySensorTest, GroupScanListsAMemberOfTwoQueriedGroupsOnce) {
    // A comma separates several tags, so this body belongs to both queried groups.
    Body("Both", 3, std::string(Tags::Creature) + "," + Tags::Ball);
    Body("Ball", -4, Tags::Ball);
    Body("Far", 12, Tags::Ball);
    sensor->AddQuery(Recorder("groups"), {Tags::Creature, Tags::Ball}, 6.0f);
    Step(2);
    // Both is found through two groups but listed once; Far at 12 lies outside the radius of 6.
    EXPECT_EQ(CallLog::Take(), (Calls{"groups:Both,Ball", "groups:Both,Ball"}));
    for (const char* name : {"Both", "Ball"}) engine::Object::DestroyImmediate(engine::GameObject::Find(name));
    Step(3);
    // Group queries follow the same rule as tag queries: three empty scans give one empty
    // delivery.
    EXPECT_EQ(CallLog::Take(), (Calls{"groups:"}));
}

} // namespace
} // namespace skarvel::testing
