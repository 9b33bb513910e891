/*
 * Tracks hover and press from pointer events and shows the resulting state as a tint on a graphic.
 * Each handler updates its flag and then calls ApplyTransition, which works the colour out afresh,
 * so a change to interactable or to a group above shows at the next such call.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace sw {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at this object itself; one enabled group with interactable off anywhere up the chain
    // is enough to refuse.
    for (const Transform* t = transform; t; t = t->Parent())
        for (CanvasGroup* g : t->gameObject->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->interactable) return false;
    return true;
}

// The order sets priority: disabled hides a press, and a press hides hovering.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::StateColor() const {
    Color c = colors.normalColor;
    switch (CurrentState()) {
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
        default: break;
    }
    float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTransition() {
    if (Graphic* g = TargetGraphic()) g->tint = StateColor();
}

void Selectable::OnDisable() {
    // Otherwise it could come back still looking hovered or pressed.
    hovered_ = pressed_ = false;
    ApplyTransition();
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    if (e.button == 0 && IsInteractable()) pressed_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(const PointerEvent& e) {
    // Clears without asking IsInteractable, so a press cannot stick when the control is disabled
    // midway.
    if (e.button == 0) pressed_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
    ApplyTransition();
}

}  // namespace sw
