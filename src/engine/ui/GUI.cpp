/*
 * Immediate-mode controls with no objects behind them: each call reads the mouse and draws its
 * control at once. A clickable control is known by its place in the pass, so BeginPass zeroes the
 * count, Button and Toggle take the next number, and EndPass publishes the covered rectangles for
 * BlocksPointer. All state but the public settings sits in one static GuiState, whose per-frame
 * flags Sync clears at the first call in a new frame.
 */
#include "engine/ui/GUI.h"

#include <algorithm>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Font.h"

namespace sw {

namespace {

struct GuiState {
    int frame = -1;
    bool downTaken = false;  // this frame's press went to a control already (the pass may run twice)
    bool upTaken = false;
    int controlCount = 0;
    // 0 means none, since NextControl counts from 1. The number lasts across frames, so a control
    // must keep its place in the pass from press to release.
    int activeControl = 0;  // the control holding the press, by its place in the pass
    int consumedFrame = -1;
    std::vector<Rect> blocking;
    // The last finished pass, kept apart so that a query made while a pass is filling `blocking`
    // still sees a full list.
    std::vector<Rect> lastBlocking;
};

GuiState& S() {
    static GuiState s;
    return s;
}

// Leaves activeControl alone because a press spans frames, and controlCount because it belongs to
// a pass, not a frame.
void Sync(GuiState& s) {
    if (s.frame == Time::frameCount) return;
    s.frame = Time::frameCount;
    s.downTaken = s.upTaken = false;
}

Vec2 TopLeft(Vec2 bottomLeft) { return {bottomLeft.x, static_cast<float>(Screen::height) - bottomLeft.y}; }

Vec2 Mouse() {
    Vec3 m = Input::MousePosition();
    return TopLeft({m.x, m.y});
}

// Being disabled halves alpha only: a 0.92 background under a white GUI::color draws at 0.46.
Color Tinted(Color c) {
    Color g = GUI::color;
    float fade = GUI::enabled ? 1.0f : 0.5f;
    return {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a * fade};
}

void Fill(const Rect& r, Color c) { Draw2D::Quad(r, Tinted(c)); }

void Write(const Rect& r, std::string_view text, TextAnchor alignment, bool wrap) {
    if (text.empty()) return;
    Font* font = Font::Get(false);
    if (!font) return;
    TextSettings settings;
    settings.pixelSize = GUI::fontSize;
    settings.alignment = alignment;
    settings.wrap = wrap;
    Color c = Tinted({0.9f, 0.9f, 0.9f, 1});
    for (const GlyphQuad& g : font->Layout(text, r, settings)) Draw2D::Quad(g.pixels, c, g.texture, g.uv);
}

Rect Inset(const Rect& r, float left, float top, float right, float bottom) {
    return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom};
}

// Press and release handling shared by the clickable controls; true when this control's
// click completes now.
bool Click(int id, const Rect& r) {
    GuiState& s = S();
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
    bool clicked = false;
    auto takeDown = [&] {
        // Where controls overlap, the first one called takes the press. The test uses the point
        // where the button went down, so a pointer that has moved on since still presses the right
        // control.
        if (!down || s.downTaken || !GUI::enabled) return;
        if (!r.Contains(TopLeft(Input::PressPosition(0)))) return;
        s.downTaken = true;
        s.activeControl = id;
        s.consumedFrame = Time::frameCount;
    };
    auto takeUp = [&] {
        // Only the control holding the press may take the release. It lets go even if the pointer
        // has left or the GUI is disabled, but then no click is reported.
        if (!up || s.upTaken || s.activeControl != id) return;
        s.upTaken = true;
        s.activeControl = 0;
        s.consumedFrame = Time::frameCount;
        clicked = GUI::enabled && r.Contains(Mouse());
    };
    // Down and up in one frame with the button still held: the release came first.
    if (up && held) {
        // The old press must be settled first: takeDown would overwrite activeControl, and the
        // release would then end the new press.
        takeUp();
        takeDown();
    } else {
        // A press and release within one frame make a full click here, as takeDown sets the id
        // that takeUp looks for.
        takeDown();
        takeUp();
    }
    return clicked;
}

int NextControl(const Rect& r) {
    GuiState& s = S();
    Sync(s);
    // Done for disabled controls too, so they still cover what lies beneath.
    s.blocking.push_back(r);
    return ++s.controlCount;
}

Color ControlColor(int id, const Rect& r) {
    GuiState& s = S();
    bool pressed = s.activeControl == id && Input::GetMouseButton(0);
    bool hover = GUI::enabled && r.Contains(Mouse());
    if (pressed) return {0.14f, 0.14f, 0.14f, 0.92f};
    if (hover) return {0.34f, 0.34f, 0.34f, 0.92f};
    return {0.24f, 0.24f, 0.24f, 0.92f};
}

}  // namespace

// Takes no control number, so adding or removing a box does not shift the buttons after it.
void GUI::Box(const Rect& rect, std::string_view text) {
    GuiState& s = S();
    Sync(s);
    s.blocking.push_back(rect);
    Fill(rect, {0, 0, 0, 0.6f});
    Write(Inset(rect, 4, 3, 4, 3), text, TextAnchor::UpperCenter, true);
}

void GUI::Label(const Rect& rect, std::string_view text) {
    Sync(S());
    Write(Inset(rect, 2, 2, 2, 2), text, TextAnchor::UpperLeft, true);
}

bool GUI::Button(const Rect& rect, std::string_view text) {
    int id = NextControl(rect);
    // Must run before ControlColor, which reads the activeControl it sets, so a press darkens the
    // button in the same frame.
    bool clicked = Click(id, rect);
    Fill(rect, ControlColor(id, rect));
    Write(Inset(rect, 4, 2, 4, 2), text, TextAnchor::MiddleCenter, true);
    return clicked;
}

bool GUI::Toggle(const Rect& rect, bool value, std::string_view text) {
    int id = NextControl(rect);
    // The whole rectangle is clickable, text included, and the mark below already shows the new
    // value.
    bool now = Click(id, rect) ? !value : value;
    float side = std::min(14.0f, rect.height);
    Rect box{rect.x, rect.y + (rect.height - side) / 2, side, side};
    Fill(box, ControlColor(id, rect));
    if (now) Fill(Inset(box, 3, 3, 3, 3), {0.85f, 0.85f, 0.85f, 1});
    Write(Inset(rect, side + 4, 0, 0, 0), text, TextAnchor::MiddleLeft, false);
    return now;
}

// The taken flags survive a second pass in the same frame, so one release cannot click twice.
void GUI::BeginPass() {
    GuiState& s = S();
    Sync(s);
    s.controlCount = 0;
    s.blocking.clear();
}

void GUI::EndPass() {
    GuiState& s = S();
    // A release that no control took (its control was not drawn) ends the press anyway.
    if (Input::GetMouseButtonUp(0) && !s.upTaken && !Input::GetMouseButton(0)) s.activeControl = 0;
    s.lastBlocking = s.blocking;
    s.blocking.clear();
    s.controlCount = 0;
}

bool GUI::BlocksPointer(Vec2 screenPoint) {
    Vec2 p = TopLeft(screenPoint);
    for (const Rect& r : S().lastBlocking)
        if (r.Contains(p)) return true;
    return false;
}

bool GUI::ConsumedPointerThisFrame() { return S().consumedFrame == Time::frameCount; }

void GUI::Reset() {
    S() = GuiState{};
    color = Color::White();
    enabled = true;
    fontSize = 12;
}

}  // namespace sw

