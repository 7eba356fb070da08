/*
 * Places labels and spaces top-down in a stack of areas during the layout pass, then hands the
 * same rectangles back, call by call, in the later passes of the frame. BeginFrame empties the
 * stored lists; BeginScript picks the list of one script and resets the read position and the area
 * stack; the calls from OnGUI then either append through Record or read through Replay. Later
 * passes are matched by kind and order alone, so a script must repeat the same sequence of layout
 * calls, while a label's text may differ and still gets the rectangle measured first.
 */
#include "engine/gui/GUILayout.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/lang/Exceptions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

namespace {

using Kind = GuiLayoutEntry::Kind;

GuiLayoutState& TheGuiLayoutState() { return Runtime::Require().GetSystem<GuiSystem>().Layout(); }

bool InLayoutPass() {
    const Event* e = Event::current();
    // Having no event counts as layout, so such calls measure and append instead of replaying.
    return !e || e->type() == EventType::Layout;
}

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::BeginArea: return "BeginArea";
        case Kind::Label: return "Label";
        case Kind::Space: return "Space";
        case Kind::EndArea: return "EndArea";
    }
    return "?";
}

Rect Clip(const Rect& rect, const Rect& area) {
    const float xMin = std::max(rect.xMin(), area.xMin());
    const float yMin = std::max(rect.yMin(), area.yMin());
    const float xMax = std::min(rect.xMax(), area.xMax());
    const float yMax = std::min(rect.yMax(), area.yMax());
    // The far edges never drop below the near ones, so a rectangle wholly outside gets size zero,
    // not a negative one: top 120 in an area ending at 100 gives yMin = yMax = 120.
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

[[noreturn]] void LayoutError(const std::string& reason) { throw ArgumentError("GUI layout error: " + reason); }

// The entry a later pass's call stands for: the layout pass must have made the same call there.
const GuiLayoutEntry& Replay(GuiLayoutState& state, Kind kind) {
    const auto* entries = state.current;
    // Also reached when a script had no layout pass this frame: its list is empty, so its first
    // layout call throws.
    if (!entries || state.next >= entries->size())
        LayoutError(std::string("a pass called ") + NameOf(kind) + " after the layout pass's last control");
    const GuiLayoutEntry& entry = (*entries)[state.next];
    if (entry.kind != kind)
        LayoutError(std::string("a pass called ") + NameOf(kind) + " where the layout pass called " +
                    NameOf(entry.kind));
    ++state.next;
    return entry;
}

void Record(GuiLayoutState& state, Kind kind, const Rect& rect) {
    if (state.current) state.current->push_back({kind, rect});
}

// The top of the next control, after the margin between it and the one above.
float PlaceBelow(GuiLayoutArea& area, int32_t topMargin, int32_t bottomMargin, float height) {
    // Neighbouring margins overlap rather than add up: a bottom margin of 4 followed by a top
    // margin of 6 leaves 6. With the cursor at 20 and a height of 17, top is 26 and the cursor
    // moves to 43.
    const int32_t gap = area.empty ? topMargin : std::max(area.lastMargin, topMargin);
    const float top = area.cursor + static_cast<float>(gap);
    area.cursor = top + height;
    area.lastMargin = bottomMargin;
    area.empty = false;
    return top;
}

} // namespace

void GUILayout::BeginFrame() { TheGuiLayoutState().entries.clear(); }

void GUILayout::BeginScript(const MonoBehaviour& script) {
    GuiLayoutState& state = TheGuiLayoutState();
    auto& entries = state.entries[script.GetInstanceID()];
    if (InLayoutPass()) entries.clear();
    // The map keeps its elements in place when other scripts are added, so this pointer holds
    // until BeginFrame clears the map.
    state.current = &entries;
    state.next = 0;
    state.areas.clear();
    const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    state.areas.push_back({screen, 0.0f, 0, true});
}

void GUILayout::BeginArea(const Rect& screenRect) {
    GuiLayoutState& state = TheGuiLayoutState();
    if (!InLayoutPass()) {
        const GuiLayoutEntry& entry = Replay(state, Kind::BeginArea);
        state.areas.push_back({entry.rect, entry.rect.y(), 0, true});
        return;
    }
    const Rect& parent = state.areas.back().rect;
    // Computed before the push_back below, which may move the vector and leave parent dangling. A
    // rectangle at (10, 20) inside an area at (100, 50) lands at (110, 70).
    const Rect rect(parent.x() + screenRect.x(), parent.y() + screenRect.y(), screenRect.width(), screenRect.height());
    state.areas.push_back({rect, rect.y(), 0, true});
    Record(state, Kind::BeginArea, rect);
}

void GUILayout::EndArea() {
    GuiLayoutState& state = TheGuiLayoutState();
    // The bottom element is the whole screen and must stay, as the other calls rely on back().
    // Later passes push areas too, so this check works in them as well.
    if (state.areas.size() <= 1) LayoutError("EndArea without a BeginArea");
    if (InLayoutPass()) Record(state, Kind::EndArea, state.areas.back().rect);
    else Replay(state, Kind::EndArea);
    state.areas.pop_back();
}

void GUILayout::Label(const std::string& text) { Label(GUIContent(text), GUI::skin()->label); }
void GUILayout::Label(const std::string& text, const GUIStyle& style) { Label(GUIContent(text), style); }

void GUILayout::Label(const GUIContent& content, const GUIStyle& style) {
    GuiLayoutState& state = TheGuiLayoutState();
    if (!InLayoutPass()) {
        GUI::Label(Replay(state, Kind::Label).rect, content, style);
        return;
    }
    GuiLayoutArea& area = state.areas.back();
    const float width = std::max(0.0f, area.rect.width() - static_cast<float>(style.margin.horizontal()));
    const float height = style.CalcHeight(content, width);
    const float top = PlaceBelow(area, style.margin.top, style.margin.bottom, height);
    // Only the stored rectangle is clipped; the cursor has already moved by the full height, so
    // later controls keep their places.
    Record(state, Kind::Label, Clip(Rect(area.rect.x() + static_cast<float>(style.margin.left), top, width, height), area.rect));
}

void GUILayout::Space(float pixels) {
    GuiLayoutState& state = TheGuiLayoutState();
    if (!InLayoutPass()) {
        Replay(state, Kind::Space);
        return;
    }
    // Zero margins still leave the bottom margin of the control above in force, and the next
    // control then adds its own top margin in full.
    PlaceBelow(state.areas.back(), 0, 0, pixels);
    Record(state, Kind::Space, Rect());
}

} // namespace engine
