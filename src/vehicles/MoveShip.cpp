#include "vehicles/MoveShip.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "simulation/HydroStart.h"
#include "stage/BridgeSetup.h"

namespace sw {

void MoveShip::Start() {
    if (!Setup) Setup = GameObject::Find("BridgeSetup");
    originalPos = transform->Position();
    modelColors_.clear();
    for (Renderer* r : CosmeticRenderers())
        modelColors_.push_back(r->material ? r->material->color : Color::White());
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

std::vector<Renderer*> MoveShip::CosmeticRenderers() const {
    if (!Cosmetic) return {};
    return Cosmetic->GetComponentsInChildren<Renderer>(true);
}

void MoveShip::SetCosmeticAlpha(float alpha) {
    std::vector<Renderer*> parts = CosmeticRenderers();
    for (size_t i = 0; i < parts.size(); ++i) {
        // An untinted model at this opacity: its own colour stands for the white tint a
        // textured model would get.
        Color own = i < modelColors_.size() ? modelColors_[i] : Color::White();
        Material* m = parts[i]->InstanceMaterial();
        m->color = {own.r, own.g, own.b, std::clamp(alpha, 0.0f, 1.0f)};
        // Only a fading ship needs the blended pass.
        m->transparent = alpha < 1;
    }
}

void MoveShip::Update() {
    // The fade is only a look: per frame.
    if (Menghilang && Alpha >= 0) {
        Alpha -= 0.01f;
        SetCosmeticAlpha(Alpha);
    }
}

void MoveShip::FixedUpdate() {
    const bool h = HydraulicStage();
    const bool t = InPlay();
    // The placed rams count only where the ship waits for rams; elsewhere the count is never
    // read, and a search through every object each step is the dearest thing the ship does.
    if (h || NonHydroMap) Count = static_cast<int>(GameObject::FindGameObjectsWithTag("Hydraulic").size());

    const Vec3 step = transform->Forward() * (movementSpeed * Time::fixedDeltaTime);
    // The two rules are independent: a stage flagged as both kinds sails twice as far a step.
    Vec3 move;
    if (Count == CountStop && t && h) move += step;
    if (t && NonHydroMap) move += step;
    if (move.SqrMagnitude() > 0) {
        sailed_ = true;
        if (auto* rb = GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled())
            rb->MovePosition(transform->Position() + move);
        else
            transform->Translate(move);
    }

    // With no ram placed nothing opens for the ship: the vehicles wait until it is through, or a
    // bridge that blocks its course would pass the stage.
    const bool waitsForShip = h && HasCourse && Count == 0 && !arrived_;
    AllowColor = (Count == CountAllow && t && h && !waitsForShip) || (!h && !TanpaHydroBeam) ||
                 (TanpaHydroBeam && NonHydroMapFinish);
}

MoveShip::Course MoveShip::CourseState() const {
    if (blocked_) return Course::Blocked;
    if (arrived_) return Course::Passed;
    return sailed_ ? Course::Sailing : Course::None;
}

void MoveShip::Block() {
    movementSpeed = 0;
    if (!arrived_) blocked_ = true;
}

void MoveShip::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject;
    if (go->CompareTag("Ship")) {
        // The end of the course.
        if (!blocked_) arrived_ = true;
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
    sailed_ = arrived_ = blocked_ = false;
    // While building CountStop is 0, so this means: no ram placed.
    TanpaHydroBeam = (Count == CountStop) && NonHydroMap;
}

void MoveShip::OnSetup() {
    NonHydroMapFinish = false;
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
    transform->SetPosition(originalPos);
    Menghilang = false;
    sailed_ = arrived_ = blocked_ = false;
    movementSpeed = SpeedShip;
    Alpha = 1;
    SetCosmeticAlpha(1);
}

}  // namespace sw
