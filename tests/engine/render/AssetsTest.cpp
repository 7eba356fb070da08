/*
 * Exercises the engine's render assets and its immediate-mode drawing through their public calls,
 * reading results back from the objects and from the recorded batches. Misuse shows up in two
 * ways: some calls throw, while others refuse the input, keep the old state and log an error. The
 * tests count the logged errors through Errors(), so an additional error anywhere in such a test
 * changes the expected number.
 */
#include <gtest/gtest.h>

#include "engine/object/AssetStore.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class AssetsTest : public EngineTest {};

TEST_F(AssetsTest, MaterialPropertiesFollowTheShaderTableAndCopiesAreIndependent) {
    auto material = Material::Create(Shader::Find("Standard"));
    EXPECT_TRUE(material->HasProperty("_Color"));
    EXPECT_TRUE(material->HasProperty(Shader::PropertyToID("_EmissionColor")));
    EXPECT_FALSE(material->HasProperty("_TintColor"));
    EXPECT_EQ(material->color(), Color::white());
    EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.5f);
    material->SetColor("_EmissionColor", Color::red());
    material->SetFloat(Shader::PropertyToID("_Metallic"), 0.25f);
    material->set_mainTextureOffset({0.5f, 0});
    material->SetTextureScale("_MainTex", {2, 3});
    // Copied after the changes above, so it starts with their values. Setting blue on the copy
    // must then leave the original red.
    auto copy = Material::Create(material);
    copy->SetColor("_EmissionColor", Color::blue());
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color::red());
    EXPECT_FLOAT_EQ(copy->GetFloat("_Metallic"), 0.25f);
    // The 2D values are widened with z = 0 to suit the vector helper, and a tolerance of 0 demands
    // exact equality.
    mathtest::ExpectNear(Vector3(copy->mainTextureScale()), Vector3(2, 3, 0), 0);
    mathtest::ExpectNear(Vector3(copy->mainTextureOffset()), Vector3(0.5f, 0, 0), 0);
    // An unknown shader name gives an empty reference, but creating a material from one throws.
    EXPECT_FALSE(Shader::Find("No/Such Shader"));
    EXPECT_THROW(Material::Create(Ref<Shader>()), ArgumentNullError);
}

TEST_F(AssetsTest, DestroyedAssetsTestNullAndLeaveTheStore) {
    auto mesh = Mesh::Create();
    // Taken after Create, so the count includes the mesh and must fall by one.
    const size_t before = AssetStore::Count();
    Object::DestroyImmediate(mesh);
    EXPECT_FALSE(mesh);
    EXPECT_EQ(AssetStore::Count(), before - 1);
}

TEST_F(AssetsTest, MeshChannelsMatchTheVertexCountAndNormalsFollowTheWinding) {
    auto mesh = Mesh::Create();
    mesh->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    // Both triangles wind the same way. For the first, the edges (0, 1, 0) and (1, 0, 0) have the
    // cross product (0, 0, -1), which is the normal expected at each vertex.
    mesh->set_triangles({0, 1, 2, 2, 1, 3});
    mesh->RecalculateNormals();
    for (const auto& normal : mesh->normals()) mathtest::ExpectNear(normal, Vector3(0, 0, -1), 1e-6f);
    mathtest::ExpectNear(mesh->bounds().center(), Vector3(0.5f, 0.5f, 0), 1e-6f);
    mathtest::ExpectNear(mesh->bounds().size(), Vector3(1, 1, 0), 1e-6f);

    // Channels count from zero, so index 2 is the one read through uv3.
    mesh->SetUVs(2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    mesh->set_colors({Color::red(), Color::red(), Color::red()});  // too short: refused
    EXPECT_TRUE(mesh->colors().empty());
    mesh->set_triangles({0, 1, 7});  // out of range: refused
    // The refused list leaves the six indices set earlier in place.
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(mesh->uv3().size(), 4u);
    // A channel index out of range throws, unlike the refused arrays above, which only log.
    EXPECT_THROW(mesh->SetUVs(4, {}), ArgumentOutOfRangeError);

    mesh->Clear();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_TRUE(mesh->uv3().empty());
}

TEST_F(AssetsTest, ReadPixelsCopiesFromTheActiveRenderTexture) {
    auto texture = Texture2D::Create(4, 4, TextureFormat::RGB24, false);
    EXPECT_EQ(texture->mipmapCount(), 1);
    // The larger side decides the number of levels: 8, 4, 2 and 1 make four.
    EXPECT_EQ(Texture2D::Create(8, 2)->mipmapCount(), 4);
    auto target = RenderTexture::GetTemporary(2, 2, 24);
    target->Clear(Color::green());
    RenderTexture::set_active(target);
    // Copies 2 by 2 pixels to offset (1, 1), which fills (1, 1) to (2, 2) and leaves (0, 0)
    // untouched.
    texture->ReadPixels(Rect(0, 0, 2, 2), 1, 1);
    texture->Apply();
    EXPECT_EQ(texture->GetPixel(1, 1), Color::green());
    EXPECT_EQ(texture->GetPixel(2, 2), Color::green());
    EXPECT_EQ(texture->GetPixel(0, 0), Color::clear());
    EXPECT_EQ(texture->updateCount(), 1);
    // The rectangle would reach 3 in both directions, but the source is only 2 wide and high.
    texture->ReadPixels(Rect(1, 1, 2, 2), 0, 0);  // outside the source
    EXPECT_EQ(Errors().size(), 1u);
    RenderTexture::set_active({});

    RenderTexture::ReleaseTemporary(target);
    EXPECT_TRUE(RenderTexture::GetTemporary(2, 2, 24) == target) << "a released texture is lent again";
    // The first texture is still on loan from the line above, so this request must get another.
    EXPECT_FALSE(RenderTexture::GetTemporary(2, 2, 24) == target);
    EXPECT_THROW(Texture2D::Create(0, 4), ArgumentError);
}

TEST_F(AssetsTest, SpritesOfPackedAtlasesKeepTheirFullRect) {
    auto atlas = Texture2D::Create(256, 128);
    auto sprite = Sprite::CreatePacked(atlas, Rect(0, 0, 64, 64), Rect(10, 20, 40, 30), Vector2(5, 6), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 64, 64));
    EXPECT_EQ(sprite->textureRect(), Rect(10, 20, 40, 30));
    EXPECT_TRUE(sprite->texture() == atlas);
    // 200 + 100 passes the atlas width of 256, so the rectangle is rejected.
    EXPECT_THROW(Sprite::Create(atlas, Rect(200, 0, 100, 10), {}), ArgumentError);
}

TEST_F(AssetsTest, GlRecordsBatchesWithTheirMatricesColoursAndMaterial) {
    auto material = Material::Create(Shader::Find("Hidden/Internal-Colored"));
    GL::PushMatrix();
    ASSERT_TRUE(material->SetPass(0));
    GL::LoadPixelMatrix();
    GL::Begin(GL::LINES);
    // Sets the colour for the vertices that follow, which is why it comes before them.
    GL::Color(Color::red());
    GL::Vertex3(1, 2, 0);
    GL::Vertex3(1, 5, 0);
    GL::End();
    GL::PopMatrix();
    // Follows PopMatrix, so the pixel matrix no longer applies and the batch is recorded in camera
    // space.
    GL::Begin(GL::TRIANGLES);
    GL::Vertex(Vector3(0, 0, 0));
    GL::End();
    ASSERT_EQ(GL::Batches().size(), 2u);
    const GlBatch& line = GL::Batches()[0];
    EXPECT_EQ(line.mode, GL::LINES);
    EXPECT_EQ(line.space, GlSpace::Pixel);
    EXPECT_TRUE(line.material == material);
    ASSERT_EQ(line.vertices.size(), 2u);
    EXPECT_EQ(line.vertices[1].color, Color::red());
    EXPECT_EQ(GL::Batches()[1].space, GlSpace::Camera);
    // This pop and the End after it have no partner, and each logs one error.
    GL::PopMatrix();
    GL::End();
    EXPECT_EQ(Errors().size(), 2u);
    Step();
    EXPECT_TRUE(GL::Batches().empty()) << "each frame's render phase starts a new list";
}

} // namespace
} // namespace engine::testing
