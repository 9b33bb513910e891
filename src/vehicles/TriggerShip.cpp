#include "vehicles/TriggerShip.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/HydraulicOnoff.h"
#include "vehicles/MoveShip.h"

// The road and steel looks come with the beam materials; until they exist a struck road deck
// or steel beam is only marked through Destroy1.
#if __has_include("stage/MaterialRoad.h")
#include "stage/MaterialRoad.h"
#define SW_HAS_MATERIAL_ROAD 1
#endif
#if __has_include("stage/MaterialSteel1.h")
#include "stage/MaterialSteel1.h"
#define SW_HAS_MATERIAL_STEEL1 1
#endif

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
    if (Ship) Ship->movementSpeed = 0;
    if (Go)
        if (auto* img = Go->GetComponent<Image>()) img->SetEnabled(true);
    if (GoText)
        if (auto* txt = GoText->GetComponent<Text>()) txt->SetEnabled(true);
    if (!Beam) return;
    if (BBeam) {
#ifdef SW_HAS_MATERIAL_STEEL1
        if (auto* steel = Beam->GetComponent<MaterialSteel1>()) steel->NoColor2 = 0;
#endif
    } else {
#ifdef SW_HAS_MATERIAL_ROAD
        if (Road)
            if (auto* road = Beam->GetComponent<MaterialRoad>()) road->ShipColor();
#endif
        if (Hydro)
            if (auto* ram = Beam->GetComponentInParent<HydraulicOnoff>()) ram->ShipColorHydro();
    }
}

void TriggerShip::Update() {
    if (!(Destroy1 && Aktif && BBeam)) return;
    Speed = (std::sin(static_cast<float>(Time::time) * Adjust) + 1) / 1.5f;
    const float t = std::clamp(Speed, 0.0f, 1.0f);
    Color = 0.3f + 0.6f * t;
    Color2 = 0.55f - 0.35f * t;
#ifdef SW_HAS_MATERIAL_STEEL1
    if (Beam)
        if (auto* steel = Beam->GetComponent<MaterialSteel1>()) {
            steel->NoColor1 = static_cast<decltype(steel->NoColor1)>(std::clamp(static_cast<int>(Color * 255), 0, 255));
            steel->NoColor3 = static_cast<decltype(steel->NoColor3)>(std::clamp(static_cast<int>(Color2 * 255), 0, 255));
        }
#endif
}

void TriggerShip::ResetSetup() {
    if (!Beam) return;
#ifdef SW_HAS_MATERIAL_ROAD
    if (Road)
        if (auto* road = Beam->GetComponent<MaterialRoad>()) road->ResetShipColor();
#endif
    if (Hydro)
        if (auto* ram = Beam->GetComponentInParent<HydraulicOnoff>()) ram->ResetShipColorHydro();
}

}  // namespace sw
