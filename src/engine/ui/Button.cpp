/*
 * Ignores clicks of buttons other than 0 and clicks that arrive while the widget is inactive or
 * not interactable.
 */
#include "engine/ui/Button.h"

namespace sw {

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace sw
