/*
 * Takes one picture by drawing the main camera into a temporary texture, reading the pixels back,
 * encoding them as PNG and writing the bytes to disk. The camera's target and the active render
 * texture are borrowed on the way and put back, so rendering after the call goes where it went
 * before.
 */
#include "app/Snapshot.h"

#include <fstream>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/object/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace skarvel {

bool WriteSnapshot(const std::string& path, std::FILE* err) {
    const auto camera = engine::Camera::main();
    if (!camera) {
        std::fprintf(err, "skarvel: no main camera to take the snapshot with\n");
        return false;
    }
    const int32_t width = engine::Screen::width();
    const int32_t height = engine::Screen::height();
    // The screen has no pixels: the camera draws its view into a texture of the screen's size once.
    auto target = engine::RenderTexture::Create(width, height, 24);
    const auto previousTarget = camera->targetTexture();
    camera->set_targetTexture(target);
    camera->Render();
    camera->set_targetTexture(previousTarget);
    auto image = engine::Texture2D::Create(width, height, engine::TextureFormat::RGB24, false);
    const auto previousActive = engine::RenderTexture::active();
    // ReadPixels reads from the active render texture, so the target has to be active during the
    // copy.
    engine::RenderTexture::set_active(target);
    image->ReadPixels(engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    engine::RenderTexture::set_active(previousActive);
    const std::vector<uint8_t> file = image->EncodeToPNG();
    // The PNG bytes are already in file, and neither the camera nor the active slot was left on
    // target, so both temporaries can go.
    engine::Object::DestroyImmediate(image);
    engine::Object::DestroyImmediate(target);

    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Closing flushes the buffered bytes, so a full disk may show only now; the stream is tested
    // after it. A path that could not be opened fails the same test.
    stream.close();
    if (file.empty() || !stream) {
        std::fprintf(err, "skarvel: cannot write the snapshot to '%s'\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace skarvel
