#pragma once
// Immediate-mode drawing. Headless, each Begin/End batch is recorded with the
// matrices, colour and material in effect, into a list that starts empty each
// frame; tests and tools read it instead of pixels.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class Material;

/// Which projection a batch was drawn with.
enum class GlSpace : uint8_t { Camera, Pixel, Ortho, Custom };

/// One vertex of a recorded batch.
struct GlVertex {
    Vector3 position;  ///< as given to Vertex3
    Color color;       ///< the current colour at the vertex
    Vector3 uv;        ///< the current texture coordinate
};

/// One Begin/End batch.
struct GlBatch {
    int32_t mode = 0;               ///< GL::LINES, GL::TRIANGLES, ...
    std::vector<GlVertex> vertices;  ///< in submission order
    GlSpace space = GlSpace::Camera;
    Matrix4x4 projection;           ///< the projection in effect
    Matrix4x4 modelview;            ///< the model-view matrix in effect
    Ref<Material> material;         ///< the material of the last SetPass (null when none)
    int32_t pass = 0;               ///< its pass
};

class GL {
public:
    static constexpr int32_t LINES = 1;
    static constexpr int32_t LINE_STRIP = 2;
    static constexpr int32_t TRIANGLES = 4;
    static constexpr int32_t TRIANGLE_STRIP = 5;
    static constexpr int32_t QUADS = 7;

    /// Saves the projection and model-view matrices.
    static void PushMatrix();
    /// Restores the matrices saved by the matching PushMatrix.
    static void PopMatrix();
    /// Pixel coordinates of the screen, origin at the bottom left.
    static void LoadPixelMatrix();
    /// Pixel coordinates with the given edges.
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    /// Coordinates 0..1 across the screen.
    static void LoadOrtho();
    /// Identity model-view matrix.
    static void LoadIdentity();
    /// A projection of the caller's.
    static void LoadProjectionMatrix(const Matrix4x4& matrix);
    /// Multiplies the model-view matrix.
    static void MultMatrix(const Matrix4x4& matrix);
    /// The model-view matrix.
    static Matrix4x4 modelview();
    static void set_modelview(const Matrix4x4& value);

    /// Starts a batch of primitives of a mode.
    static void Begin(int32_t mode);
    /// Ends and records the batch.
    static void End();
    /// The colour of the following vertices.
    static void Color(const engine::Color& color);
    /// The texture coordinate of the following vertices.
    static void TexCoord2(float x, float y);
    static void TexCoord3(float x, float y, float z);
    /// Adds a vertex.
    static void Vertex3(float x, float y, float z);
    static void Vertex(const Vector3& v);

    /// The batches recorded since the frame's render phase began.
    static const std::vector<GlBatch>& Batches();
    /// Called by Material::SetPass.
    static void SetCurrentMaterial(const Ref<Material>& material, int32_t pass);
    /// Starts a new frame's list; the render phase calls it.
    static void BeginFrame();
};

} // namespace engine
