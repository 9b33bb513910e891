#pragma once
// Base of the widgets the pointer works (buttons, sliders, toggles): whether it responds, and
// the colour its target graphic shows for each state (normal, highlighted under the pointer,
// pressed, disabled). A widget is interactable only if it and every canvas group above it are.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace sw {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
};

class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // a Graphic on the same object when left empty
    ColorBlock colors;

    bool IsInteractable() const;
    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }
    State CurrentState() const;
    Color StateColor() const;
    // Puts the state's colour on the target graphic (the interface does it before drawing).
    void ApplyTransition();
    // Brings visuals up to date before the canvases draw.
    virtual void Refresh() { ApplyTransition(); }

    // targetGraphic, or else the first Graphic on this object.
    Graphic* TargetGraphic() const;

    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace sw
