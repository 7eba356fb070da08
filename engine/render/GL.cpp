/*
 * Records immediate-mode drawing as a list of batches instead of drawing it. All calls work on the
 * one GlState that RenderSystem owns. Matrices, material and pass are captured at Begin, colour
 * and texture coordinate at each vertex, and End moves the finished batch to the list. Set
 * matrices and material before Begin, therefore, and colour before the vertex it is for.
 */
#include "engine/render/GL.h"

#include "engine/app/Screen.h"
#include "engine/console/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
GlState& State() { return RenderSystem::Get().Gl(); }

void LoadPixels(float left, float right, float bottom, float top) {
    GlState& state = State();
    // The depth range -1 to 100 keeps vertices at z 0 inside the view.
    state.current.projection = Matrix4x4::Ortho(left, right, bottom, top, -1.0f, 100.0f);
    state.current.modelview = Matrix4x4::identity();
    state.current.space = GlSpace::Pixel;
}
} // namespace

void GL::PushMatrix() {
    GlState& state = State();
    state.stack.push_back(state.current);
}

void GL::PopMatrix() {
    GlState& state = State();
    if (state.stack.empty()) {
        Debug::LogError("GL.PopMatrix: matrix stack is empty.");
        return;
    }
    // Restores the space tag along with both matrices, so later batches are labelled to match
    // their projection.
    state.current = state.stack.back();
    state.stack.pop_back();
}

void GL::LoadPixelMatrix() {
    LoadPixels(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()));
}

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) { LoadPixels(left, right, bottom, top); }

void GL::LoadOrtho() {
    GlState& state = State();
    state.current.projection = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    state.current.modelview = Matrix4x4::identity();
    state.current.space = GlSpace::Ortho;
}

void GL::LoadIdentity() { State().current.modelview = Matrix4x4::identity(); }

void GL::LoadProjectionMatrix(const Matrix4x4& matrix) {
    GlState& state = State();
    // Leaves the model-view matrix as it was, unlike LoadOrtho and LoadPixelMatrix, which reset it
    // to identity.
    state.current.projection = matrix;
    state.current.space = GlSpace::Custom;
}

void GL::MultMatrix(const Matrix4x4& matrix) {
    GlState& state = State();
    // Multiplied on the right, so the new matrix acts on vertices before the transforms already
    // loaded.
    state.current.modelview = state.current.modelview * matrix;
}

Matrix4x4 GL::modelview() { return State().current.modelview; }
void GL::set_modelview(const Matrix4x4& value) { State().current.modelview = value; }

void GL::Begin(int32_t mode) {
    GlState& state = State();
    if (state.open) {
        Debug::LogError("GL.Begin: a batch is already open; call GL.End first.");
        return;
    }
    GlBatch batch;
    batch.mode = mode;
    // Copies taken here mean that matrix or material calls before End affect just the next batch.
    batch.space = state.current.space;
    batch.projection = state.current.projection;
    batch.modelview = state.current.modelview;
    batch.material = state.material;
    batch.pass = state.pass;
    state.open = std::move(batch);
}

void GL::End() {
    GlState& state = State();
    if (!state.open) {
        Debug::LogError("GL.End: no batch is open; call GL.Begin first.");
        return;
    }
    state.batches.push_back(std::move(*state.open));
    // A moved-from optional still holds a value; without the reset the next Begin would report an
    // open batch.
    state.open.reset();
}

void GL::Color(const engine::Color& color) { State().color = color; }

void GL::TexCoord2(float x, float y) { State().uv = Vector3(x, y, 0.0f); }
void GL::TexCoord3(float x, float y, float z) { State().uv = Vector3(x, y, z); }

void GL::Vertex3(float x, float y, float z) { Vertex(Vector3(x, y, z)); }

void GL::Vertex(const Vector3& v) {
    GlState& state = State();
    // Vertices outside Begin/End are dropped, as the engine drops them.
    if (state.open) state.open->vertices.push_back(GlVertex{v, state.color, state.uv});
}

// Refers to the live list: a batch still open is not in it, and BeginFrame empties it, so copy
// what must outlast the frame.
const std::vector<GlBatch>& GL::Batches() { return State().batches; }

void GL::SetCurrentMaterial(const Ref<Material>& material, int32_t pass) {
    GlState& state = State();
    state.material = material;
    state.pass = pass;
}

void GL::BeginFrame() {
    GlState& state = State();
    // The assignment below drops everything, including pushed matrices and an unfinished batch;
    // reserving the old capacity again spares the list from regrowing step by step.
    const auto kept = state.batches.capacity();
    state = GlState();
    state.batches.reserve(kept);
}

} // namespace engine
