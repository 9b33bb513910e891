/*
 * Reacts to the ship's collider entering a beam's trigger: OnTriggerEnter blocks the ship, enables
 * the notice and marks the beam by its kind. For a steel beam Destroy1 then lets Update drive the
 * pulsing colour while Aktif is set.
 */
#include "vehicles/TriggerShip.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/HydraulicOnoff.h"
#include "stage/MaterialRoad.h"
#include "stage/MaterialSteel1.h"
#include "vehicles/MoveShip.h"

namespace sw {

void TriggerShip::Start() {
    Go = GameObject::FindWithTag("ShipCollide");
    if (Go)
        if (Transform* t = Go->transform.GetChild(0)) GoText = t->gameObject;
    Ship = FindObjectOfType<MoveShip>();
}

void TriggerShip::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject->CompareTag("ShipDestroy")) return;
    Destroy1 = true;
    if (Ship) Ship->Block();
    if (Go)
        if (auto* img = Go->GetComponent<Image>()) img->SetEnabled(true);
    if (GoText)
        if (auto* txt = GoText->GetComponent<Text>()) txt->SetEnabled(true);
    if (!Beam) return;
    // Steel takes precedence: with BBeam set, Road and Hydro are not looked at. The second channel
    // is zeroed once here, as Update writes only the first and third.
    if (BBeam) {
        if (auto* steel = Beam->GetComponent<MaterialSteel1>()) steel->NoColor2 = 0;
    } else {
        if (Road)
            if (auto* road = Beam->GetComponent<MaterialRoad>()) road->ShipColor();
        if (Hydro)
            if (auto* ram = Beam->GetComponentInParent<HydraulicOnoff>()) ram->ShipColorHydro();
    }
}

void TriggerShip::Update() {
    if (!(Destroy1 && Aktif && BBeam)) return;
    // The value runs from 0 to about 1.33 and is clamped to 1 below, so the pulse rests at its
    // peak while the sine is above 0.5, a third of each cycle. Between the ends, red goes from 76
    // to 229 and blue from 140 to 51.
    Speed = (std::sin(static_cast<float>(Time::time) * Adjust) + 1) / 1.5f;
    const float t = std::clamp(Speed, 0.0f, 1.0f);
    Color = 0.3f + 0.6f * t;
    Color2 = 0.55f - 0.35f * t;
    if (Beam)
        if (auto* steel = Beam->GetComponent<MaterialSteel1>()) {
            steel->NoColor1 = static_cast<decltype(steel->NoColor1)>(std::clamp(static_cast<int>(Color * 255), 0, 255));
            steel->NoColor3 = static_cast<decltype(steel->NoColor3)>(std::clamp(static_cast<int>(Color2 * 255), 0, 255));
        }
}

void TriggerShip::ResetSetup() {
    if (!Beam) return;
    if (Road)
        if (auto* road = Beam->GetComponent<MaterialRoad>()) road->ResetShipColor();
    if (Hydro)
        if (auto* ram = Beam->GetComponentInParent<HydraulicOnoff>()) ram->ResetShipColorHydro();
}

}  // namespace sw
