/*
 * Drives the shared rope from the physics step and fills in its two hooks: a hint that pulses by a
 * sine wave, and the second line copied after each draw.
 */
#include "simulation/CabelComponentChild.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace sw {

void CabelComponentChild::FixedUpdate() {
    Tick(Time::fixedDeltaTime);
}

void CabelComponentChild::HintPulse() {
    // Uses the Speed of the previous update: 0 gives endPos, 1 gives startPos.
    Speed2 = endPos + (startPos - endPos) * std::clamp(Speed, 0.0f, 1.0f);
    Speed = (std::sin(static_cast<float>(Time::time) * Adjust) + 1) * 0.5f;
    if (cableMaterial) cableMaterial->color = {1, 1, 1, Speed2};
}

void CabelComponentChild::AfterDraw() {
    if (!line || !line2) return;
    // A copy, so the shift in z leaves the first line alone.
    std::vector<Vec3> behind = line->Positions();
    for (Vec3& p : behind) p.z += line2Depth;
    line2->SetPositions(behind);
    line2->material = line->material;
    line2->startWidth = line->startWidth;
    line2->endWidth = line->endWidth;
}

}  // namespace sw
