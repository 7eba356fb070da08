#pragma once
// A timed input script for the headless device (`skarvel play --input FILE`).
// One event per line, `SECONDS EVENT ARGS`; blank lines and lines starting with
// `#` are skipped; a name with spaces is written in double quotes:
//
//   0.5  key-down "left shift"      key-down NAME, key-up NAME (the engine's key names)
//   1    joystick 1 "Pad"           joystick SLOT "NAME": connects slot 1-11; "" removes it
//   1.2  joy-axis 1 2 -0.75         joy-axis SLOT AXIS VALUE (axis 1-28)
//   2    touch-begin 0 100 200      touch-begin|touch-move ID X Y (screen pixels)
//   2.5  touch-end 0                touch-end|touch-cancel ID
//   3    mouse-move 10 20           mouse-move X Y, mouse-down|mouse-up BUTTON (0-6)
//
// Times are seconds of real time since start-up and never go back; an event is
// applied in the first frame whose real time has reached it, even while the game
// is paused. A rejected script raises FormatError naming its line.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {

class InputScript {
public:
    struct Entry {
        double time = 0.0;
        InputEvent event;
    };

    /// Reads a script file; FormatError (file and line) when it is rejected or cannot be read.
    static std::shared_ptr<InputScript> Read(const std::string& path);
    /// Reads script text as if it were the named file.
    static std::shared_ptr<InputScript> Parse(std::string_view fileName, std::string_view text);

    /// Queues every event whose time has come.
    void QueueDue(double now, InputState& state);

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    size_t next_ = 0;
};

} // namespace engine
