/*
 * Turns queued input events into one snapshot per frame. The Feed* calls append events to a queue,
 * and BeginFrame replays them in arrival order into a single shared State, which the reading calls
 * look up. Text skips the queue and passes through two strings swapped at the frame start. A touch
 * event that would hide an earlier phase of the same finger is carried into the next frame.
 * Nothing here locks, so feeding, latching and reading belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"

namespace sw {

namespace {

constexpr int kButtons = 8;
constexpr int kKeys = 512;

enum class EventKind { MouseMove, MouseButton, Scroll, Key, Touch, FocusLost };

struct Event {
    EventKind kind;
    Vec2 position;
    int code = 0;  // button, key or finger id
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    bool touchOnly = false;  // a deferred touch end: the pointer already saw it
};

// Held / went down / went up of one button or key.
struct Switch {
    // held lasts across frames while BeginFrame clears down and up, so a press and release within
    // one frame leave held false and both edges true.
    bool held = false;
    bool down = false;
    bool up = false;
    void Press() {
        if (held) return;
        held = true;
        down = true;
    }
    void Release() {
        // A release without a press sets no up edge, so FocusLost can release every switch and
        // only the held ones report it.
        if (!held) return;
        held = false;
        up = true;
    }
};

struct State {
    std::vector<Event> queue;
    std::vector<Event> carried;  // events held back for the next frame
    Vec2 pointer;
    Vec2 pointerAtLastFrame;
    Vec2 pointerDelta;
    Vec2 scroll;
    std::array<Switch, kButtons> buttons{};
    std::array<Vec2, kButtons> pressPositions{};
    std::array<Switch, kKeys> keys{};
    std::vector<Touch> touches;  // in the order the fingers went down
    int primaryFinger = -1;      // the finger that drives the pointer, -1 when none
    int latchedFrame = -1;
    std::string typed, typedNext;
};

State& S() {
    static State s;
    return s;
}

// Code 0 (None) and codes past the table give nullptr; FeedKey queues codes unchecked, so this is
// where bad ones are dropped.
Switch* KeySwitch(KeyCode key) {
    int k = static_cast<int>(key);
    if (k <= 0 || k >= kKeys) return nullptr;
    return &S().keys[k];
}

const Switch* ButtonSwitch(int button) {
    if (button < 0 || button >= kButtons) return nullptr;
    return &S().buttons[button];
}

// The pointer leads into the touches vector, so a push_back or erase there invalidates it.
Touch* FindTouch(int finger) {
    for (Touch& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool Ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

int ActiveTouchCount() {
    int n = 0;
    for (const Touch& t : S().touches)
        if (!Ended(t.phase)) ++n;
    return n;
}

void PressButton(int button, Vec2 at) {
    State& s = S();
    // Tested before Press() sets held: a repeated down event keeps the place where the press
    // started.
    if (!s.buttons[button].held) s.pressPositions[button] = at;
    s.buttons[button].Press();
}

// Applies one touch event; returns false when the event has to wait for the next frame.
bool ApplyTouch(const Event& e) {
    State& s = S();
    Touch* t = FindTouch(e.code);
    if (e.phase == TouchPhase::Began) {
        bool othersDown = ActiveTouchCount() > 0;
        if (t && Ended(t->phase)) {
            // The same finger again before its end was reported: report the end first.
            return false;
        }
        if (!t) {
            s.touches.push_back(Touch{e.code, e.position, {0, 0}, TouchPhase::Began});
            t = &s.touches.back();
        }
        // Only a finger that lands with no other down takes the pointer. When it lifts while a
        // second finger stays down, the second does not take over, so button 0 is not pressed
        // again mid-gesture.
        if (!othersDown && s.primaryFinger < 0) {
            s.primaryFinger = e.code;
            s.pointer = e.position;
            PressButton(0, e.position);
        }
        return true;
    }
    if (!t || Ended(t->phase)) return true;  // a finger we never saw go down: nothing to move
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
        if (!e.touchOnly && s.primaryFinger == e.code) {
            s.pointer = e.position;
            s.buttons[0].Release();
            s.primaryFinger = -1;
        }
        // Adds up over the events of a frame, since BeginFrame zeroed it: moves of 3 and 4 pixels
        // report 7.
        t->deltaPosition = t->deltaPosition + (e.position - t->position);
        t->position = e.position;
        // A tap whose begin and end arrive together shows as Began in frame 1 and Ended in frame
        // 2, and is erased in frame 3. The position is already updated here, so the retry in frame
        // 2 adds a zero delta.
        if (t->phase == TouchPhase::Began) return false;  // Began is reported first, the end next frame
        t->phase = e.phase;
        return true;
    }
    // Moved or Stationary.
    t->deltaPosition = t->deltaPosition + (e.position - t->position);
    t->position = e.position;
    // Began outlasts moves in the same frame, so a reader does not miss the start.
    if (t->phase != TouchPhase::Began && !(t->deltaPosition == Vec2{0, 0})) t->phase = TouchPhase::Moved;
    if (s.primaryFinger == e.code) s.pointer = e.position;
    return true;
}

void Push(Event e) { S().queue.push_back(e); }

}  // namespace

// ---------------------------------------------------------------- reading

Vec3 Input::MousePosition() { return {S().pointer.x, S().pointer.y, 0}; }

bool Input::GetMouseButton(int button) {
    const Switch* b = ButtonSwitch(button);
    return b && b->held;
}
bool Input::GetMouseButtonDown(int button) {
    const Switch* b = ButtonSwitch(button);
    return b && b->down;
}
bool Input::GetMouseButtonUp(int button) {
    const Switch* b = ButtonSwitch(button);
    return b && b->up;
}
Vec2 Input::MouseScrollDelta() { return S().scroll; }
Vec2 Input::MouseDelta() { return S().pointerDelta; }
Vec2 Input::PressPosition(int button) {
    if (button < 0 || button >= kButtons) return {};
    return S().pressPositions[button];
}

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

// Out of range returns a default Touch, whose phase is Began, so callers need to bound the index
// by TouchCount().
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}

float Input::PinchDelta() {
    const Touch* pair[2] = {nullptr, nullptr};
    int n = 0;
    for (const Touch& t : S().touches) {
        if (Ended(t.phase)) continue;
        pair[n++] = &t;
        if (n == 2) break;
    }
    // A finger that began this frame has no earlier position to compare with, so the first frame
    // of a pinch reads 0.
    if (n < 2 || pair[0]->phase == TouchPhase::Began || pair[1]->phase == TouchPhase::Began) return 0;
    float now = (pair[0]->position - pair[1]->position).Length();
    // Subtracting the delta gives last frame's positions. Fingers now at x 0 and 100, the second
    // having moved by +20, were 80 apart, so the result is 20.
    Vec2 before0 = pair[0]->position - pair[0]->deltaPosition;
    Vec2 before1 = pair[1]->position - pair[1]->deltaPosition;
    return now - (before0 - before1).Length();
}

Vec2 Input::PinchCenter() {
    const Touch* pair[2] = {nullptr, nullptr};
    int n = 0;
    for (const Touch& t : S().touches) {
        if (Ended(t.phase)) continue;
        pair[n++] = &t;
        if (n == 2) break;
    }
    if (n < 2) return S().pointer;
    return (pair[0]->position + pair[1]->position) * 0.5f;
}

bool Input::AnySecondaryButton() {
    return S().buttons[1].held || S().buttons[2].held;
}

bool Input::GetKey(KeyCode key) {
    const Switch* k = KeySwitch(key);
    return k && k->held;
}
bool Input::GetKeyDown(KeyCode key) {
    const Switch* k = KeySwitch(key);
    return k && k->down;
}
bool Input::GetKeyUp(KeyCode key) {
    const Switch* k = KeySwitch(key);
    return k && k->up;
}

float Input::GetAxis(std::string_view name) {
    // Opposite keys cancel out: W and S held together read 0, while W with UpArrow still reads 1.
    auto pair = [](KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
        float v = 0;
        if (GetKey(plusA) || GetKey(plusB)) v += 1;
        if (GetKey(minusA) || GetKey(minusB)) v -= 1;
        return v;
    };
    if (name == "Vertical") return pair(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    if (name == "Horizontal") return pair(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    if (name == "Mouse X") return S().pointerDelta.x / 10.0f;
    if (name == "Mouse Y") return S().pointerDelta.y / 10.0f;
    if (name == "Mouse ScrollWheel") return S().scroll.y / 10.0f;
    return 0;
}

bool Input::GetButton(std::string_view name) {
    if (name == "Jump") return GetKey(KeyCode::Space);
    if (name == "Fire1") return GetKey(KeyCode::LeftControl) || GetMouseButton(0);
    return false;
}
bool Input::GetButtonDown(std::string_view name) {
    if (name == "Jump") return GetKeyDown(KeyCode::Space);
    if (name == "Fire1") return GetKeyDown(KeyCode::LeftControl) || GetMouseButtonDown(0);
    return false;
}
bool Input::GetButtonUp(std::string_view name) {
    if (name == "Jump") return GetKeyUp(KeyCode::Space);
    if (name == "Fire1") return GetKeyUp(KeyCode::LeftControl) || GetMouseButtonUp(0);
    return false;
}

int Input::LatchedFrame() { return S().latchedFrame; }

// ---------------------------------------------------------------- feeding

void Input::FeedMouseMove(Vec2 position) { Push({EventKind::MouseMove, position}); }
void Input::FeedMouseButton(int button, bool down) {
    // Checked here because BeginFrame indexes the button arrays with this code directly.
    if (button < 0 || button >= kButtons) return;
    Event e{EventKind::MouseButton, {}};
    e.code = button;
    e.down = down;
    Push(e);
}
void Input::FeedScroll(Vec2 delta) { Push({EventKind::Scroll, delta}); }
void Input::FeedKey(KeyCode key, bool down) {
    Event e{EventKind::Key, {}};
    e.code = static_cast<int>(key);
    e.down = down;
    Push(e);
}
void Input::FeedTouch(int fingerId, Vec2 position, TouchPhase phase) {
    Event e{EventKind::Touch, position};
    e.code = fingerId;
    e.phase = phase;
    Push(e);
}
void Input::FeedFocusLost() { Push({EventKind::FocusLost, {}}); }
void Input::FeedText(const std::string& utf8) {
    // A frame's worth of typing is short; a flood (a paste gone wrong) is cut off.
    if (S().typedNext.size() + utf8.size() <= 4096) S().typedNext += utf8;
}
const std::string& Input::InputString() { return S().typed; }

void Input::BeginFrame() {
    State& s = S();
    s.latchedFrame = Time::frameCount;
    for (Switch& b : s.buttons) b.down = b.up = false;
    for (Switch& k : s.keys) k.down = k.up = false;
    s.scroll = {0, 0};
    s.typed.swap(s.typedNext);
    s.typedNext.clear();
    // Ended touches were reported last frame; the rest start this frame still.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), [](const Touch& t) { return Ended(t.phase); }),
                    s.touches.end());
    // Touches without an event this frame stay Stationary with zero delta. This also turns last
    // frame's Began into a phase that a held-back end can replace.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }

    // Held-back events run first, being older than the queue. They move into a local list because
    // the loop below pushes new ones into s.carried.
    std::vector<Event> events;
    events.swap(s.carried);
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();

    std::vector<int> waitingFingers;  // a finger's later events keep their order behind a held-back one
    for (Event& e : events) {
        switch (e.kind) {
            case EventKind::MouseMove:
                s.pointer = e.position;
                break;
            case EventKind::MouseButton:
                // The press takes the pointer as the events before it left it, so a move queued
                // ahead decides where it lands.
                if (e.down)
                    PressButton(e.code, s.pointer);
                else
                    s.buttons[e.code].Release();
                break;
            case EventKind::Scroll:
                s.scroll = s.scroll + e.position;
                break;
            case EventKind::Key:
                if (Switch* k = KeySwitch(static_cast<KeyCode>(e.code))) {
                    if (e.down)
                        k->Press();
                    else
                        k->Release();
                }
                break;
            case EventKind::Touch: {
                // With two taps of one finger queued together, the first end is held back and the
                // second begin and end wait behind it. The second begin is refused again in frame
                // 2, where the first end shows, and appears in frame 3.
                bool waiting = std::find(waitingFingers.begin(), waitingFingers.end(), e.code) != waitingFingers.end();
                if (waiting || !ApplyTouch(e)) {
                    // The pointer side of an end has been applied already; only the touch waits.
                    if (!waiting && Ended(e.phase)) e.touchOnly = true;
                    s.carried.push_back(e);
                    if (!waiting) waitingFingers.push_back(e.code);
                }
                break;
            }
            case EventKind::FocusLost:
                // Releases that happen while the window is out of focus may never arrive, so
                // whatever is held is let go here and reads as up this frame.
                for (Switch& b : s.buttons) b.Release();
                for (Switch& k : s.keys) k.Release();
                for (Touch& t : s.touches)
                    if (!Ended(t.phase)) t.phase = TouchPhase::Canceled;
                s.primaryFinger = -1;
                break;
        }
    }
    // This is net motion over the frame: a move out and back within it gives zero.
    s.pointerDelta = s.pointer - s.pointerAtLastFrame;
    s.pointerAtLastFrame = s.pointer;
}

// Drops queued and carried events too, and LatchedFrame() returns to -1.
void Input::Reset() { S() = State{}; }

}  // namespace sw
