#pragma once
// Lays the stage interface out for the window: one scale for every interface canvas (the
// window's drawable pixels over a 960 x 600 design, whichever side is tighter, portrait windows
// turned round), so a high-density window gets proportionally larger panels; then the blocks are
// placed for the canvas size: title, building bar and cost along the top (the building bar goes
// to a second row when the top is too narrow), the tool panel and Play along the bottom with the
// material buttons wrapping into as many rows as the width needs, the run's controls bottom
// centre, and dialogs centred, shrunk when the window is too small for them.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Canvas;
class RectTransform;

class HudLayout : public Component {
  public:
    static constexpr float kMargin = 10;
    static constexpr float kStrip = 64;      // height of the tool panel's strip
    static constexpr float kRowHeight = 84;  // one row of material buttons
    // Widths along the strip: the Materials button, delete, the pan hint with its words, Play.
    static constexpr float kChip = 190, kDelete = 116, kDragHint = 120, kPlay = 176;

    std::vector<Ref<Canvas>> canvases;
    Ref<RectTransform> title, buildBar, cost, toast, warning, shipNotice;
    // Rows along the bottom that the tool panel slides (and Play rides on), and its two places.
    std::vector<Ref<RectTransform>> slidingRows;
    Ref<RectTransform> raised, lowered;
    Ref<RectTransform> drawerBack;   // the tool panel's background below its strip
    Ref<RectTransform> materialRow;  // holds the material buttons, below the strip
    std::vector<Ref<RectTransform>> materialButtons;
    Ref<RectTransform> deleteRow;  // delete mode's panel, below the strip
    Ref<RectTransform> dragHint;   // the strip's pan hint
    Ref<RectTransform> inRunBar;
    Ref<RectTransform> cover;  // covers the run's controls after an outcome
    Ref<RectTransform> swing;  // the camera's swing slider, above the run's controls
    std::vector<Ref<RectTransform>> dialogs;

    // Canvas units to screen pixels for a drawable of w x h pixels.
    static float ScaleFor(int width, int height);
    // The canvas area in canvas units now.
    Vec2 CanvasSize() const { return size_; }
    // Height the raised tool panel shows below its strip.
    float DrawerHeight() const { return drawer_; }
    int LayoutCount() const { return layouts_; }

    // Lays everything out for the current screen (also done whenever the screen size changes).
    void Relayout();

    void Start() override;
    void Update() override;

  private:
    int width_ = 0, height_ = 0;
    Vec2 size_;
    float drawer_ = 0;
    int layouts_ = 0;
};

}  // namespace sw
