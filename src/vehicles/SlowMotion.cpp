/*
 * Limits each requested time scale; NaN is dropped first because std::clamp would let it through.
 */
#include "vehicles/SlowMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace sw {

void SlowMotion::SetTimeScale(float scale) {
    if (std::isnan(scale)) return;
    Time::timeScale = std::clamp(scale, 0.0f, kMaxTimeScale);
}

float SlowMotion::TimeScale() {
    return Time::timeScale;
}

}  // namespace sw
