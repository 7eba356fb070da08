#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/object/AssetStore.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {
struct Pool {
    Ref<RenderTexture> active;
    std::vector<Ref<RenderTexture>> free;
    std::vector<Ref<RenderTexture>> lent;
};
Pool pool;

[[maybe_unused]] const bool registered = StaticState::Register(
    "RenderTexture", [] { pool = Pool(); }, [] { return pool.active.IsEmpty() && pool.free.empty() && pool.lent.empty(); });

void DropDead(std::vector<Ref<RenderTexture>>& list) {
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
    DropDead(pool.free);
    DropDead(pool.lent);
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
        texture->set_name("TempBuffer " + std::to_string(pool.free.size() + pool.lent.size() + 1));
    }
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

Ref<RenderTexture> RenderTexture::active() { return pool.active ? pool.active : Ref<RenderTexture>(); }

void RenderTexture::set_active(const Ref<RenderTexture>& value) { pool.active = value; }

void RenderTexture::set_antiAliasing(int32_t value) {
    if (value != 1 && value != 2 && value != 4 && value != 8)
        throw ArgumentError("Anti-aliasing takes 1, 2, 4 or 8 samples.", "value");
    antiAliasing_ = value;
}

bool RenderTexture::Create() {
    ThrowIfDead();
    created_ = true;
    return true;
}

void RenderTexture::Release() { created_ = false; }

void RenderTexture::Clear(const Color& color) {
    ThrowIfDead();
    created_ = true;
    fill_ = color;
}

Color RenderTexture::GetPixel(int32_t, int32_t) const {
    ThrowIfDead();
    return fill_;
}

} // namespace engine
