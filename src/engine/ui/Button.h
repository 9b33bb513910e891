#pragma once
// A push button: its onClick actions run when a press and its release both land on it while it
// is interactable. onClick.Invoke() clicks it from code.

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace sw {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace sw
