/*
 * Reads a cable's scaled forces, undoes the scaling and prints the result halfway along the cable.
 * Text and placement change in physics steps, visibility per frame.
 */
#include "simulation/ForceCable_Display.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "simulation/ForceCable.h"
#include "stage/BridgeBeam.h"

namespace sw {

void ForceCable_Display::Awake() {
    if (!IsCalculate) Destroy(gameObject);
}

void ForceCable_Display::Update() {
    BridgeBeam* beam = _Cable ? _Cable->GetComponentInParent<BridgeBeam>() : nullptr;
    if (Value_text) Value_text->SetEnabled(beam && beam->BeamAppereanceState != 0);
}

void ForceCable_Display::FixedUpdate() {
    if (!_Cable) return;
    // A zero multiplier has no meaningful reading; show 0 rather than divide by it.
    float m = _Cable->ColorMultiplier;
    // Start 10, end 4 and multiplier 0.5 give (10 + 2) / 0.5 = 24.
    float value = m != 0 ? (_Cable->StartForce + 0.5f * _Cable->EndForce) / m : 0.0f;
    // Converting an infinite or NaN float to int is undefined in C++, so such a reading becomes 0
    // first.
    Value_Force = std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
    if (Value_text) Value_text->text = std::to_string(Value_Force);
    auto* beam = _Cable->GetComponentInParent<BridgeBeam>();
    float length = beam ? beam->Length : 0;
    transform->SetLocalPosition({0, length / 2, 0});
    transform->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace sw
