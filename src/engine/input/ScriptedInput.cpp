/*
 * Turns scripted actions into Input::Feed* calls without keeping state, so nothing reaches the
 * readers until the next Input::BeginFrame, and steps meant to be seen apart need a frame between
 * them.
 */
#include "engine/input/ScriptedInput.h"

namespace sw {

void ScriptedInput::PressAt(Vec2 position) {
    // The move goes first because the press takes its position from the pointer as it stands when
    // the event is applied.
    Input::FeedMouseMove(position);
    Input::FeedMouseButton(0, true);
}

void ScriptedInput::MoveTo(Vec2 position) { Input::FeedMouseMove(position); }

void ScriptedInput::ReleaseAt(Vec2 position) {
    Input::FeedMouseMove(position);
    Input::FeedMouseButton(0, false);
}

void ScriptedInput::ClickAt(Vec2 position) {
    PressAt(position);
    ReleaseAt(position);
}

void ScriptedInput::Scroll(float notches) { Input::FeedScroll({0, notches}); }

void ScriptedInput::ButtonDownAt(int button, Vec2 position) {
    Input::FeedMouseMove(position);
    Input::FeedMouseButton(button, true);
}

void ScriptedInput::ButtonUpAt(int button, Vec2 position) {
    Input::FeedMouseMove(position);
    Input::FeedMouseButton(button, false);
}

void ScriptedInput::KeyDown(KeyCode key) { Input::FeedKey(key, true); }
void ScriptedInput::KeyUp(KeyCode key) { Input::FeedKey(key, false); }

void ScriptedInput::TapKey(KeyCode key) {
    // Down must come first: releasing a key that is not held does nothing, and the key would then
    // stay held.
    Input::FeedKey(key, true);
    Input::FeedKey(key, false);
}

void ScriptedInput::TouchBegin(int finger, Vec2 position) { Input::FeedTouch(finger, position, TouchPhase::Began); }
void ScriptedInput::TouchMove(int finger, Vec2 position) { Input::FeedTouch(finger, position, TouchPhase::Moved); }
void ScriptedInput::TouchEnd(int finger, Vec2 position) { Input::FeedTouch(finger, position, TouchPhase::Ended); }
void ScriptedInput::TouchCancel(int finger, Vec2 position) {
    Input::FeedTouch(finger, position, TouchPhase::Canceled);
}

}  // namespace sw
