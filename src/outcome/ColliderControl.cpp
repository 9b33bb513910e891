#include "outcome/ColliderControl.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "simulation/ResetPhysics.h"
#include "stage/BridgeSetup.h"
#include "vehicles/MoveShip.h"

namespace sw {

void ColliderControl::FindPartners() {
    if (!setup) setup = FindObjectOfType<BridgeSetup>(true);
    if (!ship) ship = FindObjectOfType<MoveShip>(true);
}

void ColliderControl::Start() { FindPartners(); }

bool ColliderControl::Leftward() const { return BaseBeam && BaseBeam->transform.LocalPosition().x < 0; }

void ColliderControl::Excute() {
    if (!BaseBeam) return;
    Transform& bar = BaseBeam->transform;
    transform->SetLocalEulerAngles({0, 0, bar.LocalEulerAngles().z});
    const float s = bar.LocalScale().y;  // the bar's length
    if (Object3D) {
        Object3D->transform.SetLocalScale(bar.LocalScale());
        Object3D->transform.SetLocalPosition({0, 0.5f * s, 0});
    }
    if (auto* rp = GetComponent<ResetPhysics>()) rp->UpdatePosition();
    if (Road && Leftward() && Object3D) Object3D->transform.SetLocalPosition({0, -0.5f * s, 0});
}

void ColliderControl::InPlay() {
    if (!Road || !BaseBeam) return;
    FindPartners();
    const float s = BaseBeam->transform.LocalScale().y;
    auto* box = gameObject->AddComponent<BoxCollider>();
    box->size = {SizeXscale, SizeYscale * s, 2};
    box->center = {CenterXpos, (Leftward() ? -CenterYpos : CenterYpos) * s, 0};
    // On a hydraulic stage the deck stays open until the ship lets the vehicles go.
    if (setup && setup->HydraulicMap) box->SetEnabled(false);
    deck_ = box;
}

void ColliderControl::FixedUpdate() {
    // On the step: the deck must meet the first wheel at the same step at any frame rate.
    if (!Road || !deck_ || !setup || !setup->HydraulicMap) return;
    if (ship && ship->AllowColor) deck_->SetEnabled(true);
}

void ColliderControl::OnCollisionEnter(const Collision& collision) {
    if (!Road || !deck_ || !collision.collider) return;
    if (collision.gameObject && collision.gameObject->CompareTag("WheelCollider")) return;
    Physics::IgnoreCollision(deck_, collision.collider);
}

void ColliderControl::InSetup() {
    if (!Road) return;
    // Removing the box also forgets the pairs it ignored.
    if (deck_) Destroy(deck_.get());
    deck_.reset();
}

}  // namespace sw
