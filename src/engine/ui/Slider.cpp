/*
 * Turns pointer positions into a value, and the value into anchors. A press or drag goes through
 * DragTo to a 0..1 place on the track, then through SetNormalizedValue and SetValue to Set, where
 * value_ is written. Set clamps, rounds, updates the visuals and notifies last, so listeners find
 * the fill and handle already matching the value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace sw {

namespace {
bool Vertical(Slider::Direction d) { return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom; }
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
}  // namespace

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its place in the range has moved. With 5 in
    // 0..10, a new maximum of 20 keeps the 5 but takes the fill from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    // Guards the division. A range given backwards works too: from 10 to 0, a value of 2.5 gives
    // -7.5 / -10 = 0.75.
    if (maxValue_ == minValue_) return 0;
    return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(t)); }

void Slider::Set(float v, bool notify) {
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float next = Mathf::Clamp(v, lo, hi);
    // In 0.5..3.4 a value of 0.5 rounds to 0, below the range; the second clamp, to 1..3, lifts it
    // to 1.
    if (wholeNumbers) {
        next = Mathf::RoundToEven(next);  // halves to even, like the rest of the game's rounding
        // Stay in range when rounding crosses an end (and the range holds a whole number).
        if (std::ceil(lo) <= std::floor(hi)) next = Mathf::Clamp(next, std::ceil(lo), std::floor(hi));
    }
    // An unchanged value ends here, so a listener that sets the same value again starts no loop.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    int axis = Vertical(direction) ? 1 : 0;
    bool reversed = Reversed(direction);
    auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect) {
        Image* image = fill->GetComponent<Image>();
        // A filled image shows the value through fillAmount and keeps its anchors. Any other fill
        // is stretched over its parent and cut back on one side: RightToLeft at 0.25 puts
        // anchorMin.x at 0.75, leaving the right quarter.
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = t;
        } else {
            fill->anchorMin = {0, 0};
            fill->anchorMax = {1, 1};
            if (reversed)
                setAxis(fill->anchorMin, 1 - t);
            else
                setAxis(fill->anchorMax, t);
        }
    }
    if (RectTransform* handle = handleRect) {
        float at = reversed ? 1 - t : t;
        setAxis(handle->anchorMin, at);
        setAxis(handle->anchorMax, at);
    }
}

void Slider::Refresh() {
    // The direction and both rects are public fields without setters, so changes to them show at
    // the next refresh.
    UpdateVisuals();
    ApplyTransition();
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) DragTo(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (e.button == 0 && IsInteractable()) DragTo(e.position);
}

void Slider::DragTo(Vec2 p) {
    // The track is the area the handle (or fill) moves in: its parent, or the slider itself.
    Rect track;
    RectTransform* moving = handleRect ? handleRect.get() : fillRect.get();
    Transform* parent = moving ? moving->transform->Parent() : nullptr;
    if (parent && parent->gameObject->GetComponent<RectTransform>())
        track = parent->gameObject->GetComponent<RectTransform>()->ScreenRect();
    else if (auto* own = GetComponent<RectTransform>())
        track = own->ScreenRect();
    else
        return;
    // An empty track gives 0 instead of dividing by zero. On a track starting at x = 100 and 200
    // wide, a pointer at 150 gives 0.25, which RightToLeft flips to 0.75.
    float t = Vertical(direction) ? (track.height > 0 ? (p.y - track.y) / track.height : 0)
                                  : (track.width > 0 ? (p.x - track.x) / track.width : 0);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

}  // namespace sw
