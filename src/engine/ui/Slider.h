#pragma once
// A value between minValue and maxValue set by dragging along the slider. The value is always
// kept in range (changing the range clamps it again) and rounded when wholeNumbers is set;
// onValueChanged runs only when the value actually changes. The slider sizes its fill rect
// (and places its handle) by the normalised value along its direction.

#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace sw {

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    float Value() const { return value_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 between min and max (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    // Sizes the fill and places the handle for the current value.
    void UpdateVisuals();
    void Refresh() override;

    void OnEnable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void Set(float v, bool notify);
    void DragTo(Vec2 screenPoint);

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace sw
