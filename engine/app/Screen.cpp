#include "engine/app/Screen.h"

#include <mutex>

#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {

struct Display {
    Resolution current{1920, 1080, 60};
    std::vector<Resolution> resolutions{{1920, 1080, 60}};
    float dpi = 96.0f;
    int32_t sleepTimeout = SleepTimeout::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool fullScreen = true;

    bool operator==(const Display&) const = default;
};

struct State {
    std::mutex lock;
    Display display;
};

State& TheState() {
    static auto* state = new State();
    return *state;
}

template <class F>
auto Read(F&& read) {
    std::lock_guard guard(TheState().lock);
    return read(TheState().display);
}

template <class F>
void Write(F&& write) {
    std::lock_guard guard(TheState().lock);
    write(TheState().display);
}

[[maybe_unused]] const bool resetRegistered = StaticState::Register(
    "Screen", [] { Write([](Display& d) { d = Display(); }); },
    [] { return Read([](const Display& d) { return d == Display(); }); });

} // namespace

int32_t Screen::width() {
    return Read([](const Display& d) { return d.current.width; });
}
int32_t Screen::height() {
    return Read([](const Display& d) { return d.current.height; });
}
float Screen::dpi() {
    return Read([](const Display& d) { return d.dpi; });
}
void Screen::set_dpi(float value) {
    Write([&](Display& d) { d.dpi = value; });
}
std::vector<Resolution> Screen::resolutions() {
    return Read([](const Display& d) { return d.resolutions; });
}
void Screen::set_resolutions(std::vector<Resolution> value) {
    Write([&](Display& d) { d.resolutions = std::move(value); });
}
Resolution Screen::currentResolution() {
    return Read([](const Display& d) { return d.current; });
}
int32_t Screen::sleepTimeout() {
    return Read([](const Display& d) { return d.sleepTimeout; });
}
void Screen::set_sleepTimeout(int32_t value) {
    Write([&](Display& d) { d.sleepTimeout = value; });
}
ScreenOrientation Screen::orientation() {
    return Read([](const Display& d) { return d.orientation; });
}
void Screen::set_orientation(ScreenOrientation value) {
    Write([&](Display& d) { d.orientation = value; });
}
bool Screen::fullScreen() {
    return Read([](const Display& d) { return d.fullScreen; });
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate) {
    if (width <= 0 || height <= 0) throw ArgumentError("A resolution needs a positive width and height.");
    Write([&](Display& d) {
        d.current = {width, height, preferredRefreshRate > 0 ? preferredRefreshRate : d.current.refreshRate};
        d.fullScreen = fullscreen;
    });
}

} // namespace engine
