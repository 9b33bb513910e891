/*
 * Keeps a fractional position that follows the pointer during a swipe and otherwise eases to a
 * whole item. Update reads the input, moves position_ or changes target_, and ends with Layout,
 * which derives the items' places, scales and active states from position_. GoTo only sets target_
 * and leaves the movement to Update; SetPosition writes both, stops the motion and raises no
 * event.
 */
#include "engine/ui/SwipeMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace sw {

namespace {

// Critically damped smoothing of one number toward a target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of e^-x. From rest, one step of 1/60 s toward an item one away, with a
    // smoothTime of 0.15, covers about 0.02 of the distance.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Never overshoot.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

bool Within(const GameObject* go, const GameObject* root) {
    for (const Transform* t = go ? &go->transform : nullptr; t; t = t->Parent())
        if (t->gameObject == root) return true;
    return false;
}

}  // namespace

int SwipeMenu::Clamp(int item) const {
    // The inner max keeps the upper bound at 0 for an empty menu; std::clamp is undefined when its
    // bounds cross.
    return std::clamp(item, 0, std::max(0, Count() - 1));
}

void SwipeMenu::SetPosition(int item) {
    target_ = Clamp(item);
    position_ = static_cast<float>(target_);
    velocity_ = 0;
    Layout();
}

void SwipeMenu::GoTo(int item) {
    const int t = Clamp(item);
    if (t != target_) {
        target_ = t;
        onSelected.Invoke(target_);
    }
}

bool SwipeMenu::Over(Vec2 screen) const {
    auto* rt = gameObject->GetComponent<RectTransform>();
    if (!rt || !rt->ScreenRect().Contains(screen)) return false;
    // Something drawn over the menu (a dialog, another canvas) takes the pointer first.
    GameObject* hovered = UiSystem::Current() ? UiSystem::Current()->HoveredObject() : nullptr;
    return !hovered || Within(hovered, gameObject);
}

void SwipeMenu::Start() {
    Layout();
}

void SwipeMenu::Update() {
    // Unscaled time keeps the menu moving while the game's time scale is 0.
    const float dt = Time::unscaledDeltaTime;
    const bool allowed = !inputAllowed || inputAllowed();
    // The flag outlives the release until a later frame, so a click handler running in the release
    // frame can still see that the press was a swipe.
    if (swiped_ && !pressed_ && Time::frameCount > releasedFrame_) swiped_ = false;
    const Vec2 pointer{Input::MousePosition().x, Input::MousePosition().y};
    auto* canvas = Canvas::RootOf(gameObject);
    // Spacing is in canvas units and the pointer in pixels: 900 at a scale of 0.5 makes 450 pixels
    // per item, so dragging 225 pixels left advances half an item. The minimum of 1 guards the
    // division.
    const float pixelsPerItem = std::max(1.0f, spacing * (canvas ? canvas->ScaleFactor() : 1.0f));

    if (allowed && Input::GetMouseButtonDown(0) && Over(Input::PressPosition(0))) {
        pressed_ = true;
        swiped_ = false;
        pressAt_ = Input::PressPosition(0);
        pressPosition_ = position_;
        dragSpeed_ = 0;
    }
    // This part does not test `allowed`, so a press already under way still follows the pointer
    // and ends properly if input is disallowed meanwhile.
    if (pressed_) {
        const float dx = pointer.x - pressAt_.x;
        if (!swiped_ && std::fabs(dx) >= dragThreshold) swiped_ = true;
        if (swiped_) {
            const float before = position_;
            // The ends give by 0.35 of an item: four items allow -0.35 to 3.35.
            const float lo = -0.35f, hi = static_cast<float>(std::max(0, Count() - 1)) + 0.35f;
            position_ = std::clamp(pressPosition_ - dx / pixelsPerItem, lo, hi);
            // Each frame the pointer rests scales the speed by 0.6, so pausing before letting go
            // soon cancels a fling.
            if (dt > 0) dragSpeed_ = 0.6f * dragSpeed_ + 0.4f * (position_ - before) / dt;
            velocity_ = 0;
        }
        if (!Input::GetMouseButton(0)) {
            pressed_ = false;
            releasedFrame_ = Time::frameCount;
            if (swiped_) {
                // At 1.2, a slow release returns to 1 while a forward fling goes to 2. Flinging
                // past an end gives an index such as -1, which GoTo clamps.
                int to = static_cast<int>(std::lround(position_));
                // A flick goes on to the next item the way it went, however short it was.
                if (dragSpeed_ >= flingSpeed) to = static_cast<int>(std::floor(position_)) + 1;
                if (dragSpeed_ <= -flingSpeed) to = static_cast<int>(std::ceil(position_)) - 1;
                GoTo(to);
            }
        }
    }
    if (allowed && !pressed_) {
        if (keys && Input::GetKeyDown(KeyCode::RightArrow)) Next();
        if (keys && Input::GetKeyDown(KeyCode::LeftArrow)) Previous();
        // Only the sign of the scroll counts: one item per frame, forward for a negative sum.
        const float notches = Input::MouseScrollDelta().y + Input::MouseScrollDelta().x;
        if (wheel && notches != 0 && Over(pointer)) GoTo(target_ + (notches < 0 ? 1 : -1));
    }
    if (!Dragging())
        position_ = SmoothDamp(position_, static_cast<float>(target_), velocity_, smoothTime, dt);
    // The easing only approaches its target, so the last sliver is closed here and the position
    // becomes exactly whole.
    if (std::fabs(position_ - static_cast<float>(target_)) < 0.0005f && std::fabs(velocity_) < 0.01f) {
        position_ = static_cast<float>(target_);
        velocity_ = 0;
    }
    Layout();
}

void SwipeMenu::Layout() {
    for (int i = 0; i < Count(); ++i) {
        RectTransform* rt = items[static_cast<size_t>(i)];
        if (!rt) continue;
        // A null entry is skipped but keeps its slot, since places come from the index. Scale
        // falls linearly with distance: half an item away, with the default scales, it is 1 - 0.15
        // * 0.5 = 0.925.
        const float offset = static_cast<float>(i) - position_;
        const float away = std::min(std::fabs(offset), 1.0f);
        rt->anchoredPosition.x = offset * spacing;
        const float scale = itemScale * (1.0f + (sideScale - 1.0f) * away);
        rt->transform->SetLocalScale({scale, scale, 1});
        // Items more than a step and a half away are off screen: they need not run or draw.
        const bool near = std::fabs(offset) < 1.6f;
        if (rt->gameObject->ActiveSelf() != near) rt->gameObject->SetActive(near);
    }
}

}  // namespace sw
