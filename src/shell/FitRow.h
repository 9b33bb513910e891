#pragma once
// A row of buttons side by side on one panel, each as wide as its label needs (never narrower
// than minWidth), from the panel's left or right edge or centred on it. A row from the left makes
// the panel as wide as the row; a centred one widens the panel (never below its own width) when
// the row needs more. A grid the interface layout places (Align::Grid) only gets one width for
// all, the widest need. Fitted again whenever a label's text changes (a language chosen), and the
// interface laid out again, since the widths count there.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class HudLayout;
class RectTransform;
class Text;

class FitRow : public Component {
  public:
    struct Item {
        Ref<RectTransform> button, icon;
        Ref<Text> label;
        Ref<Text> second;  // a second line under the label (a grid button's price), or none
    };
    std::vector<Item> items;
    Ref<RectTransform> panel;
    Ref<HudLayout> layout;
    float minWidth = 64, gap = 6, edge = 6;
    float labelPad = 7;  // canvas units between a label and its button's edge
    enum class Align { Left, Right, Centre, Grid };
    bool wide = false;  // icons left of the labels (else above them)
    Align align = Align::Left;

    // Lays the row out for the texts now; true when anything moved.
    bool Fit();
    void Update() override;

  private:
    std::vector<std::string> texts_;
    float panelWidth_ = -1;  // a centred row's panel as built
};

}  // namespace sw
