#include "vehicles/MoveShip.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "simulation/HydroStart.h"
#include "stage/BridgeSetup.h"

namespace sw {

void MoveShip::Start() {
    if (!Setup) Setup = GameObject::Find("BridgeSetup");
    originalPos = transform->Position();
    if (Renderer* r = CosmeticRenderer(); r && r->material) modelColor_ = r->material->color;
    movementSpeed = 2 * SpeedShip;
    Alpha = 1;
}

bool MoveShip::HydraulicStage() const {
    if (!Setup) return false;
    auto* hs = Setup->GetComponent<HydroStart>();
    return hs && hs->HydraulicMap;
}

bool MoveShip::InPlay() const {
    if (!Setup) return false;
    auto* bs = Setup->GetComponent<BridgeSetup>();
    return bs && bs->OnOff2;
}

Renderer* MoveShip::CosmeticRenderer() const {
    if (!Cosmetic) return nullptr;
    auto* r = Cosmetic->GetComponent<Renderer>();
    return r ? r : Cosmetic->GetComponentInChildren<Renderer>(true);
}

void MoveShip::SetCosmeticAlpha(float alpha) {
    Renderer* r = CosmeticRenderer();
    if (!r) return;
    // An untinted model at this opacity: its own colour stands for the white tint a textured
    // model would get.
    Material* m = r->InstanceMaterial();
    m->color = {modelColor_.r, modelColor_.g, modelColor_.b, std::clamp(alpha, 0.0f, 1.0f)};
    // Only a fading ship needs the blended pass.
    m->transparent = alpha < 1;
}

void MoveShip::Update() {
    const bool h = HydraulicStage();
    const bool t = InPlay();
    // The placed rams count only where the ship waits for rams; elsewhere the count is never
    // read, and a search through every object each frame is the dearest thing the ship does.
    if (h || NonHydroMap) Count = static_cast<int>(GameObject::FindGameObjectsWithTag("Hydraulic").size());

    if (Menghilang && Alpha >= 0) {
        Alpha -= 0.01f;
        SetCosmeticAlpha(Alpha);
    }
    const Vec3 step = transform->Forward() * (movementSpeed * Time::deltaTime);
    // The two rules are independent: a stage flagged as both kinds sails twice as far a frame.
    if (Count == CountStop && t && h) transform->Translate(step);
    if (t && NonHydroMap) transform->Translate(step);

    AllowColor = (Count == CountAllow && t && h) || (!h && !TanpaHydroBeam) || (TanpaHydroBeam && NonHydroMapFinish);
}

void MoveShip::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject;
    if (go->CompareTag("Ship")) {
        // The end of the course.
        CountStop = 0;
        movementSpeed = 0;
        if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
        if (Setup)
            if (auto* hs = Setup->GetComponent<HydroStart>()) hs->Back();
        if (TanpaHydroBeam) NonHydroMapFinish = true;
    } else if (go->CompareTag("ShipHilang")) {
        Menghilang = true;
    }
}

void MoveShip::OnPlay() {
    movementSpeed = 2 * SpeedShip;
    // While building CountStop is 0, so this means: no ram placed.
    TanpaHydroBeam = (Count == CountStop) && NonHydroMap;
}

void MoveShip::OnSetup() {
    NonHydroMapFinish = false;
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
    transform->SetPosition(originalPos);
    Menghilang = false;
    movementSpeed = SpeedShip;
    Alpha = 1;
    SetCosmeticAlpha(1);
}

}  // namespace sw
