/*
 * Picks and paints the solid deck pieces, while FixedUpdate shows the flat bar only when the beam
 * is not in a run. Start must read the normal colours before ShipColor first paints, because
 * ResetShipColor restores from them. Showing and hiding are separate calls: ChangeRoad switches
 * one piece on and AllOff clears both sets.
 */
#include "stage/MaterialRoad.h"

#include "engine/core/Hierarchy.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {

sw::Color ColorOf(GameObject* go) {
    auto* r = go ? go->GetComponent<Renderer>() : nullptr;
    return r && r->material ? r->material->color : sw::Color::White();
}

void Paint(GameObject* go, sw::Color c) {
    if (auto* r = go ? go->GetComponent<Renderer>() : nullptr) r->InstanceMaterial()->color = c;
}

void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

bool MaterialRoad::Modern() const {
    return Setup && Setup->Modern;
}

void MaterialRoad::Start() {
    if (!IsRoad && Beam) IsRoad = Beam->GetComponent<BridgeBeam>();
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    // The 4-unit piece is the sample for its whole set; without it the colour falls back to white.
    ColorClassic = ColorOf(ChildOf(Road4, 0));
    ColorModern = ColorOf(ChildOf(Road4Modern, 0));
}

void MaterialRoad::FixedUpdate() {
    if (!IsRoad || !rend2d) return;
    if (auto* r = rend2d->GetComponent<Renderer>()) r->SetEnabled(!IsRoad->OnOff);
}

void MaterialRoad::ChangeMass_Beam(float mass) {
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetMass(mass);
}

// Tested from the longest down, so a length is rounded down to a piece: 3.7 gets the 3-unit one,
// and anything above 4 keeps the 4-unit one.
GameObject* MaterialRoad::PieceFor(float length, bool modern) const {
    if (length >= 4) return modern ? Road4Modern : Road4;
    if (length >= 3) return modern ? Road3Modern : Road3;
    if (length >= 2) return modern ? Road2Modern : Road2;
    if (length >= 1) return modern ? Road1Modern : Road1;
    return nullptr;
}

void MaterialRoad::ChangeRoad() {
    if (!IsRoad) return;
    // Leaves other pieces alone, so one shown for an earlier length stays until AllOff.
    SetActive(PieceFor(IsRoad->Length, Modern()), true);
}

void MaterialRoad::AllOff() {
    for (GameObject* piece : {Road1.get(), Road1Modern.get(), Road2.get(), Road2Modern.get(), Road3.get(),
                              Road3Modern.get(), Road4.get(), Road4Modern.get()})
        SetActive(piece, false);
}

void MaterialRoad::ShipColor() {
    bool modern = Modern();
    sw::Color c = modern ? kShipModern : kShipClassic;
    // These lengths reach each of the set's four pieces once, shown or not.
    for (float l : {1.0f, 2.0f, 3.0f, 4.0f}) Paint(ChildOf(PieceFor(l, modern), 0), c);
}

void MaterialRoad::ResetShipColor() {
    bool modern = Modern();
    sw::Color c = modern ? ColorModern : ColorClassic;
    for (float l : {1.0f, 2.0f, 3.0f, 4.0f}) Paint(ChildOf(PieceFor(l, modern), 0), c);
}

}  // namespace sw
