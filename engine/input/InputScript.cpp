/*
 * Parses a timed input script into a list of events and feeds them to InputState as real time
 * advances. Parse splits the text into lines, LineReader splits and checks the words, and the
 * table of event shapes gives each event its kind and argument count. The whole script is checked
 * before any of it can be queued, so a bad line stops it up front. Parse keeps the times in
 * ascending order, and QueueDue relies on that to walk the list once with a single cursor.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

// Real time of stepped frames adds up 1/60 s steps; a script time on a frame boundary still counts.
constexpr double kTimeSlack = 1e-6;

// Carries the file name and line number so that every error it raises points at the script line.
// It keeps only a view of the name, so it must not outlive the caller's string.
class LineReader {
public:
    LineReader(std::string_view file, long line) : file_(file), line_(line) {}

    [[noreturn]] void Fail(const std::string& reason) const { throw FormatError(reason, std::string(file_), line_); }

    // A quote opens a name only at the start of a word, and the quotes themselves are dropped:
    // joystick 1 "My Pad" gives three words, the last being My Pad. An empty pair of quotes still
    // adds an empty word, which is how removing a joystick passes the argument count.
    std::vector<std::string> Split(std::string_view text) const {
        std::vector<std::string> words;
        size_t i = 0;
        while (i < text.size()) {
            // Carriage returns count as blanks because the file is read in binary and cut only at
            // line feeds, so CRLF scripts parse the same.
            if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
                ++i;
                continue;
            }
            if (text[i] == '"') {
                const size_t close = text.find('"', i + 1);
                if (close == std::string_view::npos) Fail("a quoted name has no closing quote");
                words.emplace_back(text.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            size_t end = i;
            while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r') ++end;
            words.emplace_back(text.substr(i, end - i));
            i = end;
        }
        return words;
    }

    double Number(const std::string& word, const char* what) const {
        double value = 0.0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The number must use up the whole word, so 1.5x is rejected. from_chars also accepts inf
        // and nan, which the finite test turns away.
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            Fail(std::string("bad number for ") + what + ": '" + word + "'");
        return value;
    }

    int32_t Integer(const std::string& word, const char* what, int32_t low, int32_t high) const {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // A value too large for 32 bits also ends up here, as from_chars reports it as an error.
        // The limits checked next are inclusive.
        if (error != std::errc() || end != word.data() + word.size())
            Fail(std::string("bad number for ") + what + ": '" + word + "'");
        if (value < low || value > high)
            Fail(std::string(what) + " " + word + " is out of range " + std::to_string(low) + "-" + std::to_string(high));
        return value;
    }

private:
    std::string_view file_;
    long line_;
};

// The argument count leaves out the time and the event word.
struct EventShape {
    const char* word;
    InputEvent::Kind kind;
    size_t arguments;
};

// Mouse buttons are written as key events because they have key codes of their own; mouse-move is
// the one entry that uses a pointer change.
constexpr EventShape kShapes[] = {
    {"key-down", InputEvent::Kind::KeyDown, 1},          {"key-up", InputEvent::Kind::KeyUp, 1},
    {"joystick", InputEvent::Kind::Joystick, 2},         {"joy-axis", InputEvent::Kind::JoystickAxis, 3},
    {"touch-begin", InputEvent::Kind::TouchBegin, 3},    {"touch-move", InputEvent::Kind::TouchMove, 3},
    {"touch-end", InputEvent::Kind::TouchEnd, 1},        {"touch-cancel", InputEvent::Kind::TouchCancel, 1},
    {"mouse-move", InputEvent::Kind::Pointer, 2},        {"mouse-down", InputEvent::Kind::KeyDown, 1},
    {"mouse-up", InputEvent::Kind::KeyUp, 1},
};

} // namespace

std::shared_ptr<InputScript> InputScript::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw FormatError("cannot read the file", path, 0);
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(path, text.str());
}

std::shared_ptr<InputScript> InputScript::Parse(std::string_view fileName, std::string_view text) {
    auto script = std::make_shared<InputScript>();
    std::unordered_set<int32_t> fingersDown;
    double last = 0.0;
    long lineNumber = 0;
    size_t start = 0;
    // The test includes text.size() so that empty text or text after a final line feed counts as
    // one more, blank, line. The search then sets start past the end and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const LineReader reader(fileName, lineNumber);
        const auto words = reader.Split(line);
        if (words.empty() || words[0].starts_with('#')) continue;
        if (words.size() < 2) reader.Fail("expected SECONDS EVENT ARGS");
        const double time = reader.Number(words[0], "seconds");
        // Equal times are allowed and keep their order in the script. As last starts at 0, a
        // negative time is rejected too.
        if (time < last) reader.Fail("time " + words[0] + " goes back");
        last = time;
        const EventShape* shape = nullptr;
        for (const auto& candidate : kShapes)
            if (words[1] == candidate.word) shape = &candidate;
        if (!shape) reader.Fail("unknown event '" + words[1] + "'");
        if (words.size() - 2 != shape->arguments)
            reader.Fail(words[1] + " takes " + std::to_string(shape->arguments) + " argument(s)");
        const auto& a = words;
        InputEvent event{.kind = shape->kind};
        const std::string_view word = shape->word;
        if (word == "key-down" || word == "key-up") {
            event.code = KeyNames::CodeOf(a[2]);
            if (event.code < 0) reader.Fail("unknown key '" + a[2] + "'");
        } else if (word == "mouse-down" || word == "mouse-up") {
            // The button becomes a key code, and InputState::Apply turns the codes of its own
            // mouse buttons back into pointer changes at the current pointer position. That is why
            // these events take no coordinates.
            event.code = KeyNames::kFirstMouse + reader.Integer(a[2], "mouse button", 0, KeyNames::kMouseButtons - 1);
        } else if (word == "mouse-move") {
            event.pointer = {PointerChange::Kind::Move, 0,
                             Vector3(static_cast<float>(reader.Number(a[2], "x")),
                                     static_cast<float>(reader.Number(a[3], "y")), 0.0f)};
        } else if (word == "joystick") {
            event.code = reader.Integer(a[2], "joystick slot", 1, KeyNames::kJoysticks);
            event.name = a[3];
        } else if (word == "joy-axis") {
            event.code = reader.Integer(a[2], "joystick slot", 1, KeyNames::kJoysticks);
            event.axis = reader.Integer(a[3], "joystick axis", 1, InputState::kJoystickAxes);
            event.value = static_cast<float>(reader.Number(a[4], "axis value"));
        } else {
            event.code = reader.Integer(a[2], "finger", INT32_MIN, INT32_MAX);
            // Following the fingers through the script lets a move or end without a begin fail
            // with its line number; ApplyTouch would just ignore it during play.
            const bool down = fingersDown.contains(event.code);
            if (word == "touch-begin") {
                if (down) reader.Fail("finger " + a[2] + " is already down");
                fingersDown.insert(event.code);
            } else {
                if (!down) reader.Fail("finger " + a[2] + " is not down");
                // Both end and cancel lift the finger, so the same id may begin again later.
                if (word != "touch-move") fingersDown.erase(event.code);
            }
            // Of the touch events, only begin and move take three arguments and so have a
            // position.
            if (shape->arguments == 3)
                event.position = Vector2(static_cast<float>(reader.Number(a[3], "x")),
                                         static_cast<float>(reader.Number(a[4], "y")));
        }
        script->entries_.push_back(Entry{time, std::move(event)});
    }
    return script;
}

// next_ only moves forward, so an entry is queued once, and the loop can stop at the first entry
// that lies in the future. With an entry at 0.5 and now at 0.4999995, the slack raises the limit
// to 0.5000005 and the entry is due.
void InputScript::QueueDue(double now, InputState& state) {
    while (next_ < entries_.size() && entries_[next_].time <= now + kTimeSlack) state.Queue(entries_[next_++].event);
}

} // namespace engine
