/*
 * Stores a description of the display in one mutex-guarded record and answers the Screen queries
 * from it; no window or device is touched here. Getters copy fields out through ReadDisplay,
 * setters go through WriteDisplay, and a StaticState reset puts back the default display. Width
 * and height are read from the current mode, so SetResolution is what changes them.
 */
#include "engine/app/Screen.h"

#include <mutex>

#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {

struct Display {
    Resolution current{1920, 1080, 60};
    // The mode list is separate from the current mode: replacing the list leaves the current mode
    // alone, and SetResolution accepts sizes that are not in it.
    std::vector<Resolution> resolutions{{1920, 1080, 60}};
    float dpi = 96.0f;
    int32_t sleepTimeout = SleepTimeout::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool fullScreen = true;

    bool operator==(const Display&) const = default;
};

struct ScreenState {
    std::mutex lock;
    Display display;
};

ScreenState& TheScreenState() {
    static auto* state = new ScreenState();
    return *state;
}

template <class F>
auto ReadDisplay(F&& read) {
    std::lock_guard guard(TheScreenState().lock);
    return read(TheScreenState().display);
}

// The callback runs under a non-recursive mutex, so it must work on the Display it is given and
// not call back into Screen.
template <class F>
void WriteDisplay(F&& write) {
    std::lock_guard guard(TheScreenState().lock);
    write(TheScreenState().display);
}

[[maybe_unused]] const bool screenStateRegistered = StaticState::Register(
    "Screen", [] { WriteDisplay([](Display& d) { d = Display(); }); },
    [] { return ReadDisplay([](const Display& d) { return d == Display(); }); });

} // namespace

int32_t Screen::width() {
    return ReadDisplay([](const Display& d) { return d.current.width; });
}
int32_t Screen::height() {
    return ReadDisplay([](const Display& d) { return d.current.height; });
}
float Screen::dpi() {
    return ReadDisplay([](const Display& d) { return d.dpi; });
}
void Screen::set_dpi(float value) {
    WriteDisplay([&](Display& d) { d.dpi = value; });
}
std::vector<Resolution> Screen::resolutions() {
    return ReadDisplay([](const Display& d) { return d.resolutions; });
}
void Screen::set_resolutions(std::vector<Resolution> value) {
    WriteDisplay([&](Display& d) { d.resolutions = std::move(value); });
}
Resolution Screen::currentResolution() {
    return ReadDisplay([](const Display& d) { return d.current; });
}
int32_t Screen::sleepTimeout() {
    return ReadDisplay([](const Display& d) { return d.sleepTimeout; });
}
void Screen::set_sleepTimeout(int32_t value) {
    WriteDisplay([&](Display& d) { d.sleepTimeout = value; });
}
ScreenOrientation Screen::orientation() {
    return ReadDisplay([](const Display& d) { return d.orientation; });
}
void Screen::set_orientation(ScreenOrientation value) {
    WriteDisplay([&](Display& d) { d.orientation = value; });
}
bool Screen::fullScreen() {
    return ReadDisplay([](const Display& d) { return d.fullScreen; });
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate) {
    // Checked before the lock is taken and before any field changes, so a refused size leaves the
    // display as it was.
    if (width <= 0 || height <= 0) throw ArgumentError("A resolution needs a positive width and height.");
    WriteDisplay([&](Display& d) {
        // A refresh rate of 0 or less keeps the present one: from the default display,
        // SetResolution(1280, 720) gives 1280 x 720 at 60. Mode and full-screen flag change under
        // one lock, though separate getter calls may still fall on either side of the change.
        d.current = {width, height, preferredRefreshRate > 0 ? preferredRefreshRate : d.current.refreshRate};
        d.fullScreen = fullscreen;
    });
}

} // namespace engine
