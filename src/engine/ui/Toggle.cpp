/*
 * Holds an on/off state and mirrors it in whether the graphic is enabled; a click reaches SetIsOn,
 * which updates the graphic before it tells the listeners.
 */
#include "engine/ui/Toggle.h"

namespace sw {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (Graphic* g = graphic) g->SetEnabled(isOn_);
}

void Toggle::Refresh() {
    // Corrects a graphic that was assigned or switched elsewhere.
    if (Graphic* g = graphic; g && g->Enabled() != isOn_) g->SetEnabled(isOn_);
    ApplyTransition();
}

void Toggle::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace sw
