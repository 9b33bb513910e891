#pragma once
// A line of help over a button while the pointer rests on it: what the button does and its
// key on the desktop ("Undo (Ctrl+Z)"). One TooltipView shows the tip of the button hovered.

#include <string>

#include "engine/core/Engine.h"
#include "shell/Localization.h"

namespace sw {

class Text;
class TooltipView;

class Tooltip : public Component {
  public:
    Phrase text;  // read when shown, so it follows the language

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDisable() override;
};

class TooltipView : public Component {
  public:
    Ref<GameObject> box;
    Ref<Text> label;
    float delay = 0.35f;  // real seconds of rest before it shows

    void Hover(Tooltip* tip);
    void Leave(Tooltip* tip);
    bool Showing() const;
    const Tooltip* Current() const { return current_; }

    void Update() override;

  private:
    Ref<Tooltip> current_;
    float rest_ = 0;
};

}  // namespace sw
