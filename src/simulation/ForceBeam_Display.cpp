/*
 * Refreshes number and placement in the physics step, but visibility per frame, so the label can
 * be switched while no steps run.
 */
#include "simulation/ForceBeam_Display.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "stage/BridgeBeam.h"
#include "stage/MaterialSteel1.h"

namespace sw {

void ForceBeam_Display::Awake() {
    if (!IsCalculate) Destroy(gameObject);
}

void ForceBeam_Display::Update() {
    BridgeBeam* beam = _Beam ? _Beam->IsRoad.get() : nullptr;
    if (Value_text) Value_text->SetEnabled(beam && beam->BeamAppereanceState != 0);
}

// A stored force of 12.5 gives 12.5 x 0.5 x 100 = 625; fractions are cut towards zero.
void ForceBeam_Display::FixedUpdate() {
    if (!_Beam) return;
    // The material keeps 0.01 x (|F start| + |F end|); x 0.5 x 100 is their mean.
    Value_Force = static_cast<int>(std::trunc(_Beam->force * 0.5f * 100.0f));
    if (Value_text) Value_text->text = std::to_string(Value_Force);
    Transform& bar = *_Beam->transform;
    transform->SetLocalPosition({0, bar.LocalScale().y / 2, 0});
    // The turn depends on which side of local x = 0 the bar lies.
    transform->SetLocalEulerAngles({0, 0, bar.LocalPosition().x >= 0 ? 270.0f : 90.0f});
}

}  // namespace sw
