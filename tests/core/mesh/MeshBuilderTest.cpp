/*
 * Fills a MeshBuilder by hand, turns it into a mesh and reads the mesh back. The vertex and
 * triangle lists are there from the start, while further channels such as uv1 have to be switched
 * on before they can be filled. One test covers what reaches the mesh, the other how reserved
 * storage behaves.
 */
#include <gtest/gtest.h>

#include "core/mesh/MeshBuilder.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Vector2;
using engine::Vector3;

class MeshBuilderTest : public engine::testing::EngineTest {
protected:
    static void Triangle(MeshBuilder& builder) {
        builder.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        builder.triangles = {0, 1, 2};
    }
};

TEST_F(MeshBuilderTest, OnlyFilledChannelsAreWrittenAndMissingNormalsAreRecalculated) {
    MeshBuilder builder;
    builder.UseUV1().UseNormals().UseColors();
    Triangle(builder);
    builder.uv1->assign(3, Vector2(1, 1));
    builder.colors->assign(3, engine::Color32(1, 2, 3, 4));
    auto mesh = builder.ToMesh();
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_TRUE(mesh->uv().empty());
    EXPECT_EQ(mesh->uv2().size(), 3u);
    EXPECT_EQ(mesh->colors32()[2], engine::Color32(1, 2, 3, 4));
    ASSERT_EQ(mesh->normals().size(), 3u) << "an empty normals channel leaves them to the engine";
    mathtest::ExpectNear(mesh->normals()[0], Vector3(0, 0, -1), 1e-6f);

    builder.Clear();
    // The fourth vertex belongs to no triangle, so its expected normal can only come from the
    // supplied channel, not from recalculation.
    builder.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}};
    builder.triangles = {0, 1, 2};
    builder.normals->assign(4, Vector3(0, 1, 0));
    auto same = builder.ToMesh(mesh);
    EXPECT_TRUE(same == mesh);
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_TRUE(mesh->uv2().empty()) << "the previous content is replaced";
    EXPECT_EQ(mesh->normals()[3], Vector3(0, 1, 0));
}

TEST_F(MeshBuilderTest, CapacitiesGrowStorageAndNeverShrinkIt) {
    MeshBuilder builder;
    EXPECT_FALSE(builder.uv1.has_value());
    builder.Reserve(200);
    builder.UseUV1();
    // A channel switched on after Reserve takes over the reserved size, and triangles get three
    // indices per reserved vertex: 3 * 200 = 600.
    EXPECT_GE(builder.uv1->capacity(), 200u);
    EXPECT_GE(builder.triangles.capacity(), 600u);
    // Lowers the remembered number while the vectors keep their storage.
    builder.Reserve(10);
    EXPECT_EQ(builder.capacity, 10);
    EXPECT_GE(builder.vertices.capacity(), 200u);
    builder.UseTangents(30);
    EXPECT_GE(builder.tangents->capacity(), 30u);
    Triangle(builder);
    builder.Clear();
    EXPECT_TRUE(builder.vertices.empty());
    EXPECT_GE(builder.vertices.capacity(), 200u);
    EXPECT_TRUE(builder.tangents.has_value()) << "switched-on channels stay";
}

} // namespace
} // namespace skarvel
