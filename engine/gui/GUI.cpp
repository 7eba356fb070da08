/*
 * Turns the control calls of a script into draw commands or click answers, depending on the event
 * of the running pass. Colours, depth, the enabled flag, the skin, the draw list and the control
 * ids sit in the GuiState of the runtime's GuiSystem, which is looked up again at each use. The
 * Label, Box and Button overloads narrow down to one form that goes through Record, where the
 * current tints are stored beside the content. BeginFrame must run once before the passes and
 * BeginPass before each of them, because a button is known from one pass to the next just by its
 * position in the count of Button calls.
 */
#include "engine/gui/GUI.h"

#include "engine/gui/Event.h"
#include "engine/gui/GuiSystem.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
GuiState& TheGuiState() { return Runtime::Require().GetSystem<GuiSystem>().State(); }

// One instance is shared by all callers, so a style changed through the returned pointer stays
// changed wherever no other skin is set.
const std::shared_ptr<GUISkin>& BuiltInSkin() {
    static const auto skin = std::make_shared<GUISkin>();
    return skin;
}

bool IsRepaint() {
    // With no current event this is false, so calls made outside a pass record nothing.
    const Event* e = Event::current();
    return e && e->type() == EventType::Repaint;
}
} // namespace

Color GUI::color() { return TheGuiState().color; }
void GUI::set_color(const Color& value) { TheGuiState().color = value; }
Color GUI::backgroundColor() { return TheGuiState().backgroundColor; }
void GUI::set_backgroundColor(const Color& value) { TheGuiState().backgroundColor = value; }
Color GUI::contentColor() { return TheGuiState().contentColor; }
void GUI::set_contentColor(const Color& value) { TheGuiState().contentColor = value; }
int32_t GUI::depth() { return TheGuiState().depth; }
void GUI::set_depth(int32_t value) { TheGuiState().depth = value; }
bool GUI::enabled() { return TheGuiState().enabled; }
void GUI::set_enabled(bool value) { TheGuiState().enabled = value; }

std::shared_ptr<GUISkin> GUI::skin() {
    const auto& set = TheGuiState().skin;
    return set ? set : BuiltInSkin();
}
void GUI::set_skin(std::shared_ptr<GUISkin> value) { TheGuiState().skin = std::move(value); }

void GUI::Record(GuiDrawCommand::Kind kind, const Rect& position, const GUIContent& content, const GUIStyle& style) {
    if (!IsRepaint()) return;
    GuiDrawCommand command;
    command.kind = kind;
    command.position = position;
    command.text = content.text;
    command.texture = content.image;
    // The style is copied, so a later change to the skin doesn't reach commands already in the
    // list.
    command.style = style;
    GuiState& state = TheGuiState();
    command.color = state.color;
    command.backgroundColor = state.backgroundColor;
    command.contentColor = state.contentColor;
    command.depth = state.depth;
    state.drawList.push_back(std::move(command));
}

void GUI::Label(const Rect& position, const std::string& text) { Label(position, GUIContent(text), skin()->label); }
void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
    Label(position, GUIContent(text), style);
}
void GUI::Label(const Rect& position, const GUIContent& content) { Label(position, content, skin()->label); }
void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    Record(GuiDrawCommand::Kind::Label, position, content, style);
}

void GUI::Box(const Rect& position, const std::string& text) { Box(position, GUIContent(text), skin()->box); }
void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    Record(GuiDrawCommand::Kind::Box, position, content, style);
}

bool GUI::Button(const Rect& position, const std::string& text) {
    return Button(position, GUIContent(text), skin()->button);
}
bool GUI::Button(const Rect& position, const std::string& text, const GUIStyle& style) {
    return Button(position, GUIContent(text), style);
}
bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GuiState& state = TheGuiState();
    // The id is taken before any return, in every kind of pass, so that the same call gets the
    // same number each time. A Button call made in only some passes would shift the ids of those
    // after it.
    const int32_t id = ++state.nextControlId;
    Event* e = Event::current();
    if (!e) return false;
    switch (e->type()) {
        case EventType::MouseDown:
            if (state.enabled && position.Contains(e->mousePosition())) {
                state.hotControl = id;
                // Once the type is Used, buttons called later fall to the default case, so of two
                // overlapping buttons the one called first gets the press.
                e->Use();
            }
            return false;
        case EventType::MouseUp:
            // Only the button that took the press may answer the release, which can come in a
            // later frame.
            if (state.hotControl != id) return false;
            // Cleared wherever the pointer is let go, so a release outside ends the press without
            // a click.
            state.hotControl = 0;
            e->Use();
            return position.Contains(e->mousePosition());
        case EventType::Repaint:
            Record(GuiDrawCommand::Kind::Button, position, content, style);
            return false;
        default:
            return false;
    }
}

void GUI::DrawTexture(const Rect& position, const Ref<Texture>& image, ScaleMode scaleMode, bool alphaBlend,
                      float imageAspect) {
    if (!image) return;
    Rect drawn = position;
    Rect coords(0, 0, 1, 1);
    const float aspect = imageAspect != 0.0f ? imageAspect
                                             : static_cast<float>(image->width()) / static_cast<float>(image->height());
    const float rectAspect = position.width() / position.height();
    // Shrinks the rectangle and centres it: a square image in a 200x100 rectangle is drawn 100
    // wide, moved 50 to the right.
    if (scaleMode == ScaleMode::ScaleToFit) {
        if (rectAspect > aspect) {
            const float width = position.height() * aspect;
            drawn = Rect(position.x() + (position.width() - width) * 0.5f, position.y(), width, position.height());
        } else {
            const float height = position.width() / aspect;
            drawn = Rect(position.x(), position.y() + (position.height() - height) * 0.5f, position.width(), height);
        }
    } else if (scaleMode == ScaleMode::ScaleAndCrop) {
        // Keeps the rectangle and narrows the texture part instead: for a square image in 200x100,
        // visible is 1 / 2 = 0.5, so the coords become (0, 0.25, 1, 0.5).
        if (rectAspect > aspect) {
            const float visible = aspect / rectAspect;
            coords = Rect(0.0f, (1.0f - visible) * 0.5f, 1.0f, visible);
        } else {
            const float visible = rectAspect / aspect;
            coords = Rect((1.0f - visible) * 0.5f, 0.0f, visible, 1.0f);
        }
    }
    DrawTextureWithTexCoords(drawn, image, coords, alphaBlend);
}

void GUI::DrawTextureWithTexCoords(const Rect& position, const Ref<Texture>& image, const Rect& texCoords, bool) {
    // The repaint test must come before back(): in other passes Record adds nothing, and back()
    // would then alter an earlier command or touch an empty list.
    if (!image || !IsRepaint()) return;
    Record(GuiDrawCommand::Kind::Texture, position, GUIContent(std::string(), image), GUIStyle());
    TheGuiState().drawList.back().texCoords = texCoords;
}

const std::vector<GuiDrawCommand>& GUI::drawList() { return TheGuiState().drawList; }

void GUI::BeginFrame() { TheGuiState().drawList.clear(); }

// Leaves hotControl alone, since a press has to survive until the pass that brings its release.
void GUI::BeginPass() {
    GuiState& state = TheGuiState();
    state.nextControlId = 0;
    state.color = state.backgroundColor = state.contentColor = Color::white();
    state.depth = 0;
    state.enabled = true;
}

} // namespace engine
