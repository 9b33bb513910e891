/*
 * Pointer events on a Tooltip only report to the scene's TooltipView, which keeps the hovered tip
 * and a rest timer. The view's Update does the rest: it waits out the delay, copies the text into
 * the label, then sizes, places and shows the box. Without a view in the scene the events do
 * nothing.
 */
#include "shell/Tooltip.h"

#include <algorithm>

#include "engine/core/Hierarchy.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/HudKit.h"

namespace sw {

namespace {

TooltipView* View() {
    return FindObjectOfType<TooltipView>();
}

}  // namespace

void Tooltip::OnPointerEnter(const PointerEvent&) {
    if (TooltipView* v = View()) v->Hover(this);
}

void Tooltip::OnPointerExit(const PointerEvent&) {
    if (TooltipView* v = View()) v->Leave(this);
}

void Tooltip::OnPointerDown(const PointerEvent&) {
    if (TooltipView* v = View()) v->Leave(this);
}

// Lets go of the tip when its button is switched off under a resting pointer.
void Tooltip::OnDisable() {
    if (TooltipView* v = View()) v->Leave(this);
}

void TooltipView::Hover(Tooltip* tip) {
    current_ = tip;
    rest_ = 0;
}

// Only the tip now held can clear the view. If the next button's enter comes before this one's
// exit, the late exit is ignored and the new tip stays.
void TooltipView::Leave(Tooltip* tip) {
    if (current_.get() != tip) return;
    current_.reset();
    ShowObject(box, false);
}

bool TooltipView::Showing() const {
    return box && box->ActiveSelf();
}

void TooltipView::Update() {
    Tooltip* tip = current_;
    if (!tip || !tip->IsActiveAndEnabled() || tip->text.empty()) {
        ShowObject(box, false);
        return;
    }
    // Unscaled time, so the tip still appears while the time scale is zero.
    rest_ += Time::unscaledDeltaTime;
    if (rest_ < delay || !box || !label) return;
    auto* target = tip->GetComponent<RectTransform>();
    auto* rt = box->GetComponent<RectTransform>();
    auto* canvasSpace = box->transform.Parent() ? box->transform.Parent()->gameObject : nullptr;
    if (!target || !rt || !canvasSpace) return;
    if (std::string now = tip->text.str(); label->text != now) label->text = std::move(now);
    // Sized to the text, beside the button: below it in the top half of the screen, above it
    // in the bottom half, and kept inside the canvas.
    const UiSpace space = RectTransform::SpaceOf(canvasSpace);
    const Rect screen = target->ScreenRect();
    const Vec2 textSize = label->PreferredSize();
    const float w = textSize.x + 24, h = std::max(textSize.y + 12, 28.0f);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {w, h};
    // Dividing by the scale turns screen units into canvas units; a scale of zero or less counts
    // as 1.
    const float sx = space.scale.x > 0 ? space.scale.x : 1, sy = space.scale.y > 0 ? space.scale.y : 1;
    const float cx = (screen.x + screen.width / 2) / sx;
    const float top = (screen.y + screen.height) / sy, bottom = screen.y / sy;
    const bool upperHalf = (top + bottom) / 2 > space.rect.height / 2;
    float y = upperHalf ? bottom - 8 - h / 2 : top + 8 + h / 2;
    // Leaves 4 units at each side: with w = 200, a button centred at 50 gets its box at 104.
    float x = std::clamp(cx, w / 2 + 4, space.rect.width - w / 2 - 4);
    rt->anchoredPosition = {x, y};
    ShowObject(box, true);
}

}  // namespace sw
