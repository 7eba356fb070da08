// The CPU rasteriser: one 640 x 360 frame of 10,000 triangles, cleared and drawn by a
// perspective camera into its target texture, one frame per iteration.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Keep this a multiple of kMeshes: the integer division in BuildScene gives 10,000 / 100 = 100
// triangles per mesh, and a remainder would be lost while the counter still reported the full
// number.
constexpr int kTriangles = 10000;
constexpr int kMeshes = 100;

// Triangles of about 1.5 units a side scattered over the view at depths 5 to 25, in 100 meshes.
void BuildScene() {
    // A fixed seed gives each run the same scene, so timings stay comparable. Adding or reordering
    // Range calls changes the triangles.
    engine::Random::InitState(7);
    auto material = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
    for (int m = 0; m < kMeshes; ++m) {
        std::vector<engine::Vector3> vertices;
        std::vector<int32_t> triangles;
        for (int t = 0; t < kTriangles / kMeshes; ++t) {
            const float depth = engine::Random::Range(5.0f, 25.0f);
            // Scaling by depth spreads the centres evenly over the view cone. At depth 10 they
            // reach 8 sideways and 4.5 up, within the half extents of about 10.3 and 5.8 that a 60
            // degree field of view gives at 16:9.
            const engine::Vector3 centre(engine::Random::Range(-0.8f, 0.8f) * depth,
                                         engine::Random::Range(-0.45f, 0.45f) * depth, depth);
            for (int corner = 0; corner < 3; ++corner) {
                // The index is taken before the vertex is pushed, so it names that vertex; corners
                // are not shared, which makes 300 vertices per mesh.
                triangles.push_back(static_cast<int32_t>(vertices.size()));
                vertices.push_back(centre + engine::Vector3(engine::Random::Range(-0.75f, 0.75f),
                                                            engine::Random::Range(-0.75f, 0.75f),
                                                            engine::Random::Range(-0.5f, 0.5f)));
            }
        }
        auto mesh = engine::Mesh::Create();
        mesh->set_vertices(vertices);
        mesh->set_triangles(triangles);
        auto object = engine::GameObject::Create("Shard");
        object->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
        object->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    }
}

void BM_RasteriseFrame(benchmark::State& state) {
    engine::Runtime runtime;
    BuildScene();
    auto target = engine::RenderTexture::Create(640, 360, 24);
    auto camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->set_fieldOfView(60);
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera->set_targetTexture(target);
    camera->Render();  // warm: the buffers exist
    for (auto _ : state) {
        camera->Render();
        // Makes the compiler treat the written pixels as observed, so the drawing cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = kTriangles;
}
BENCHMARK(BM_RasteriseFrame)->Unit(benchmark::kMillisecond);

} // namespace
