#include "engine/app/Screen.h"

#include "engine/runtime/Exceptions.h"
#include "engine/runtime/StaticState.h"

namespace engine {

namespace {
constexpr int32_t kDefaultWidth = 1920;
constexpr int32_t kDefaultHeight = 1080;

struct ScreenState {
    int32_t width = kDefaultWidth;
    int32_t height = kDefaultHeight;
    float dpi = 0.0f;
    bool fullScreen = false;
};
ScreenState state;

[[maybe_unused]] const bool registered = StaticState::Register(
    "Screen", [] { state = ScreenState(); },
    [] { return state.width == kDefaultWidth && state.height == kDefaultHeight && state.dpi == 0.0f; });
} // namespace

int32_t Screen::width() { return state.width; }
int32_t Screen::height() { return state.height; }
float Screen::dpi() { return state.dpi; }
bool Screen::fullScreen() { return state.fullScreen; }

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen) {
    if (width < 1 || height < 1) throw ArgumentOutOfRangeError(width < 1 ? "width" : "height", "The screen size must be at least 1 x 1 pixels.");
    state.width = width;
    state.height = height;
    state.fullScreen = fullscreen;
}

void Screen::set_dpi(float value) { state.dpi = value > 0.0f ? value : 0.0f; }

} // namespace engine
