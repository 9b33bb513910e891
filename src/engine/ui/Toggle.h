#pragma once
// An on/off switch: a click flips it; its graphic (the check mark) shows only while on.

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace sw {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Refresh() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    bool isOn_ = true;
};

}  // namespace sw
