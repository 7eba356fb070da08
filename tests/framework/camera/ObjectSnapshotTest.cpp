/*
 * Renders small red boxes through ObjectSnapshot and checks the texture's size, its pixels and the
 * origin it reports. The size follows from the combined bounds times the pixels per unit, and the
 * origin is the lower left corner of those bounds in world space. The other concern is clean-up:
 * layers, the active render target, the camera object and the pooled texture must be as before,
 * both after success and after a failed render.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Transform.h"
#include "framework/camera/ObjectSnapshot.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Ref;
using engine::Vector3;

class ObjectSnapshotTest : public engine::testing::EngineTest {
protected:
    // Parenting without keeping the world pose comes before the local values are set, so position
    // and size are relative to the parent. The mesh is a unit cube, which makes the scale its
    // size.
    Ref<engine::GameObject> RedBox(const Ref<engine::GameObject>& parent, const Vector3& position, const Vector3& size,
                                   int32_t layer) {
        auto box = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
        box->transform()->SetParent(parent->transform(), false);
        box->transform()->set_localPosition(position);
        box->transform()->set_localScale(size);
        box->set_layer(layer);
        box->GetComponent<engine::MeshRenderer>()->sharedMaterial()->set_color(engine::Color::red());
        return box;
    }
    int ErrorCount() const { return static_cast<int>(Errors().size()); }
};

TEST_F(ObjectSnapshotTest, AnLShapedObjectIsRedOverItsPartsAndWhiteElsewhereAtTenPixelsPerUnit) {
    auto root = Make("root");
    root->transform()->set_position({3, -1, 2});
    auto bar = RedBox(root, {1.35f, 0.25f, 0}, {2.7f, 0.5f, 1}, 3);  // x 0..2.7, y 0..0.5
    auto post = RedBox(root, {0.25f, 1.0f, 0}, {0.5f, 2.0f, 1}, 4);  // x 0..0.5, y 0..2
    // A target of its own is made active first, so a snapshot that merely cleared the active
    // target would be caught.
    auto previous = engine::RenderTexture::Create(4, 4, 0);
    engine::RenderTexture::set_active(previous);

    engine::Vector2 origin;
    auto texture = ObjectSnapshot::Render(root->transform(), 10, origin);
    ASSERT_TRUE(texture);
    // The bounds are 2.7 wide and 2 high, which at 10 pixels a unit gives 27 by 20.
    EXPECT_EQ(texture->width(), 27);
    EXPECT_EQ(texture->height(), 20);
    // The bar and the post both start at the root's own x and y, so the lower left corner is the
    // root's position.
    EXPECT_NEAR(origin.x, 3.0f, 1e-4f);
    EXPECT_NEAR(origin.y, -1.0f, 1e-4f);
    int wrong = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 27; ++x) {
            // The arms are 5 pixels thick. The tests stop one pixel short of the arms' outer edges
            // and start the white area at 6, so pixels where rounding may decide are not judged.
            const bool inside = (x < 26 && y < 4) || (x < 4 && y < 19);
            const bool outside = (x >= 6 && y >= 6);
            const engine::Color pixel = texture->GetPixel(x, y);
            if ((inside && pixel != engine::Color::red()) || (outside && pixel != engine::Color::white())) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Nothing stays behind: layers, the active target, the camera object and the temporary texture.
    EXPECT_EQ(bar->layer(), 3);
    EXPECT_EQ(post->layer(), 4);
    EXPECT_TRUE(engine::RenderTexture::active() == previous);
    // Gives a destroy that waits for the end of the frame the chance to take effect before the
    // search.
    Step();
    EXPECT_FALSE(engine::GameObject::Find("Snapshot Camera"));
    // Asking for the same size and depth makes the pool hand out the texture again if it was
    // returned.
    const auto again = engine::RenderTexture::GetTemporary(27, 20, 24);
    EXPECT_EQ(again->name(), "TempBuffer 1");  // the snapshot's, given back to the pool
    engine::RenderTexture::ReleaseTemporary(again);
    engine::RenderTexture::set_active({});
}

TEST_F(ObjectSnapshotTest, ObjectsUnderOneUnitStillRender) {
    auto root = Make("root");
    RedBox(root, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0);
    engine::Vector2 origin;
    auto texture = ObjectSnapshot::Render(root->transform(), 10, origin);
    ASSERT_TRUE(texture);
    // Half a unit at 10 pixels a unit is 5 pixels, so (2, 2) is the exact centre.
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 5);
    EXPECT_EQ(texture->GetPixel(2, 2), engine::Color::red());
}

TEST_F(ObjectSnapshotTest, AFilterRejectingEverythingGivesNoneWithOneErrorAndRestoresEveryLayer) {
    auto root = Make("root");
    auto a = RedBox(root, {0, 0, 0}, {1, 1, 1}, 5);
    auto b = RedBox(root, {2, 0, 0}, {1, 1, 1}, 6);
    engine::Vector2 origin;
    // With no renderer accepted there are no bounds to frame, so the call returns nothing and logs
    // one error.
    auto texture = ObjectSnapshot::Render(
        root->transform(), 10, origin,
        ObjectSnapshot::Filter::FromFunction([](const Ref<engine::Renderer>&) { return false; }));
    EXPECT_FALSE(texture);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_EQ(a->layer(), 5);
    EXPECT_EQ(b->layer(), 6);
}

} // namespace
} // namespace skarvel
