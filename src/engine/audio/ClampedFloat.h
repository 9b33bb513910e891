#pragma once
// A float field that keeps itself within a range on every write, so `source->volume = 2` reads
// back 1 and no out-of-range value can ever reach the mixer. A NaN write is ignored (the old
// value stays): one bad calculation in game code must not silence or blast a sound.

#include <algorithm>
#include <cmath>

namespace sw {

class ClampedFloat {
public:
    constexpr ClampedFloat(float value, float lo, float hi) : lo_(lo), hi_(hi), value_(std::clamp(value, lo, hi)) {}
    ClampedFloat(const ClampedFloat&) = default;
    // Copying a value in keeps this field's own range.
    ClampedFloat& operator=(const ClampedFloat& o) { return *this = o.value_; }

    ClampedFloat& operator=(float v) {
        if (!std::isnan(v)) value_ = std::clamp(v, lo_, hi_);
        return *this;
    }
    ClampedFloat& operator+=(float v) { return *this = value_ + v; }
    ClampedFloat& operator-=(float v) { return *this = value_ - v; }
    ClampedFloat& operator*=(float v) { return *this = value_ * v; }
    ClampedFloat& operator/=(float v) { return *this = value_ / v; }

    constexpr operator float() const { return value_; }
    constexpr float Min() const { return lo_; }
    constexpr float Max() const { return hi_; }

private:
    float lo_, hi_;
    float value_;
};

}  // namespace sw
