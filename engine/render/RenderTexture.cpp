/*
 * Stores a render texture's colour and depth in CPU buffers and lends textures from a shared pool.
 * Pixels fills the buffers on first use, and both clears go through it; GetPixel only reads, and
 * Release empties them. GetTemporary takes a matching free texture or makes one, and
 * ReleaseTemporary moves it back. The pool and the active target are static state, registered with
 * StaticState so that they can be reset.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/object/AssetStore.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {
// A pooled texture sits in either free or lent, not both: GetTemporary and ReleaseTemporary erase
// it from one list before adding it to the other.
struct Pool {
    Ref<RenderTexture> active;
    std::vector<Ref<RenderTexture>> free;
    std::vector<Ref<RenderTexture>> lent;
};
Pool pool;

// Nothing reads the value; initialising it is what performs the registration. The first function
// resets the pool, the second reports whether it is in its initial state.
[[maybe_unused]] const bool registered = StaticState::Register(
    "RenderTexture", [] { pool = Pool(); }, [] { return pool.active.IsEmpty() && pool.free.empty() && pool.lent.empty(); });

void DropDeadTextures(std::vector<Ref<RenderTexture>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& texture) { return !texture; }), list.end());
}
} // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : Texture(width, height), depth_(depth), format_(format), readWrite_(readWrite) {
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
        throw ArgumentError("A depth buffer has 0, 16, 24 or 32 bits.", "depth");
}

Ref<RenderTexture> RenderTexture::Create(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
                                         RenderTextureReadWrite readWrite) {
    return AssetStore::Create<RenderTexture>(width, height, depth, format, readWrite);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                               RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                               int32_t antiAliasing) {
    // Dead entries go first, because the search below dereferences each Ref in the free list.
    DropDeadTextures(pool.free);
    DropDeadTextures(pool.lent);
    // Only an exact match is reused: a free 256 x 256 texture with 24 depth bits does not serve a
    // request for 16.
    auto match = std::find_if(pool.free.begin(), pool.free.end(), [&](const Ref<RenderTexture>& t) {
        return t->width_ == width && t->height_ == height && t->depth_ == depthBuffer && t->format_ == format &&
               t->readWrite_ == readWrite && t->antiAliasing_ == antiAliasing;
    });
    Ref<RenderTexture> texture;
    if (match != pool.free.end()) {
        texture = *match;
        pool.free.erase(match);
    } else {
        texture = Create(width, height, depthBuffer, format, readWrite);
        texture->set_antiAliasing(antiAliasing);
        // With 1 texture free and 2 lent, the new one is named "TempBuffer 4".
        texture->set_name("TempBuffer " + std::to_string(pool.free.size() + pool.lent.size() + 1));
    }
    // Marks a reused texture as created again in case it was released. Its old pixels stay, so a
    // caller that needs a blank target must clear it.
    texture->Create();
    pool.lent.push_back(texture);
    return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    if (!texture) return;
    auto lent = std::find(pool.lent.begin(), pool.lent.end(), texture);
    if (lent == pool.lent.end()) return;  // not from the pool, or given back twice
    pool.lent.erase(lent);
    pool.free.push_back(texture);
}

// A destroyed target may still sit in the pool; it reads as null here.
Ref<RenderTexture> RenderTexture::active() { return pool.active ? pool.active : Ref<RenderTexture>(); }

void RenderTexture::set_active(const Ref<RenderTexture>& value) { pool.active = value; }

void RenderTexture::set_antiAliasing(int32_t value) {
    if (value != 1 && value != 2 && value != 4 && value != 8)
        throw ArgumentError("Anti-aliasing takes 1, 2, 4 or 8 samples.", "value");
    antiAliasing_ = value;
}

bool RenderTexture::Create() {
    ThrowIfDead();
    // Only the flag changes; the buffers wait for Pixels.
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
    // From here GetPixel gives clear black until Pixels fills the buffers anew. Pointers from an
    // earlier Pixels call must not be used any more.
    colour_ = {};
    depthBuffer_ = {};
}

RenderTexture::Surface RenderTexture::Pixels() {
    ThrowIfDead();
    created_ = true;
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // Buffers that already have the right size keep their contents, so a second camera can draw
    // over the first.
    if (colour_.size() != count) colour_.assign(count, Color32(0, 0, 0, 0));
    // Starts at 1, the far end, so that nearer geometry passes the depth test. The depth bits are
    // not consulted: a texture made with 0 still gets this buffer.
    if (depthBuffer_.size() != count) depthBuffer_.assign(count, 1.0f);
    return {colour_.data(), depthBuffer_.data(), width_, height_};
}

void RenderTexture::Clear(const Color& color) { ClearRect(0, 0, width_, height_, true, true, color); }

void RenderTexture::ClearRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool colour, bool depth,
                              const Color& color) {
    const Surface surface = Pixels();
    const Color32 fill(color);
    // Each end is held to at least its start, so a reversed or outside rectangle becomes empty. At
    // width 100, -10 to 40 clears columns 0 to 39, while 120 to 150 becomes 100 to 100 and clears
    // none.
    x0 = std::clamp(x0, 0, width_);
    x1 = std::clamp(x1, x0, width_);
    y0 = std::clamp(y0, 0, height_);
    y1 = std::clamp(y1, y0, height_);
    for (int32_t y = y0; y < y1; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
        if (colour) std::fill(surface.colour + row + x0, surface.colour + row + x1, fill);
        if (depth) std::fill(surface.depth + row + x0, surface.depth + row + x1, 1.0f);
    }
}

Color RenderTexture::GetPixel(int32_t x, int32_t y) const {
    ThrowIfDead();
    // Reading allocates nothing, and this check also keeps the index below off an empty buffer.
    if (colour_.empty()) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return Color(colour_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

} // namespace engine
