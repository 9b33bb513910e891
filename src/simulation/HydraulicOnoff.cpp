/*
 * Sizes, shows and tints the four pieces of a ram. A run starts with OnExcuteHydro, which fits the
 * pieces to the beam's length before showing them in place of the flat drawing; OffExcuteHydro
 * swaps back. The tint depends on Awake, which stores the base colours that ResetShipColorHydro
 * puts back.
 */
#include "simulation/HydraulicOnoff.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "simulation/FollowHydro.h"
#include "stage/BridgeBeam.h"

namespace sw {

namespace {

// The coloured part of a ram piece is its first child.
Renderer* PartRenderer(GameObject* piece) {
    // Null for a missing piece, a piece without a child or a child without a renderer; the colour
    // setters then skip that piece.
    if (!piece) return nullptr;
    Transform* child = piece->transform.GetChild(0);
    return child ? child->gameObject->GetComponent<Renderer>() : nullptr;
}

void SetPartColor(GameObject* piece, sw::Color c) {
    if (auto* r = PartRenderer(piece)) r->InstanceMaterial()->color = c;
}

void SetPartHighlight(GameObject* piece, sw::Color c) {
    if (auto* r = PartRenderer(piece)) r->InstanceMaterial()->SetColor("_SpecColor", c);
}

void SetActiveIf(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void HydraulicOnoff::Awake() {
    // Obj4 supplies the colour later restored on Obj3 as well, and Obj1 the one for Obj2.
    if (auto* r = PartRenderer(Obj4); r && r->material) ColorBaseBody = r->material->color;
    if (auto* r = PartRenderer(Obj1); r && r->material) ColorBaseInside = r->material->color;
}

void HydraulicOnoff::Fit(float L) {
    if (!Pistons || L <= 0) return;
    // A part moves f x stroke in the holder's units; one holder unit is 1 / f world units, so
    // the part moves with the end node it belongs to.
    const float f = FollowHydro::Factor(false, Reversed);
    Pistons->transform.SetLocalScale({1, 1 / (f * L), 1});
    struct Piece {
        GameObject* part;
        float from, to;  // along the ram, world units from the middle (+ toward the start end)
    };
    // The body begins at -0.1 L, so a normal rod reaches 0.55 L into it and can slide out; a
    // reversed rod reaches only 0.25 L, leaving 0.345 L of the body free for it to slide in.
    const float top = Reversed ? 0.15f : 0.45f;
    const Piece pieces[] = {{Obj3, -0.1f * L, 0.495f * L},
                            {Obj4, 0.44f * L, 0.5f * L},
                            {Obj1, -0.495f * L, top * L},
                            {Obj2, -0.5f * L, -0.44f * L}};
    for (const Piece& p : pieces) {
        Transform* shape = p.part ? p.part->transform.GetChild(0) : nullptr;
        if (!shape) continue;
        Vec3 scale = shape->LocalScale();
        // With L = 4 the body runs from -0.4 to 1.98, so its middle is 0.79 and its length 2.38,
        // both then multiplied by f.
        shape->SetLocalPosition({0, f * (p.from + p.to) / 2, 0});
        shape->SetLocalScale({scale.x, f * (p.to - p.from), scale.z});
    }
}

void HydraulicOnoff::OnExcuteHydro() {
    if (auto* beam = GetComponent<BridgeBeam>()) Fit(beam->Length);
    for (GameObject* o : {Obj1.get(), Obj2.get(), Obj3.get(), Obj4.get()}) SetActiveIf(o, true);
    SetActiveIf(Obj1off, false);
}

void HydraulicOnoff::OffExcuteHydro() {
    for (GameObject* o : {Obj1.get(), Obj2.get(), Obj3.get(), Obj4.get()}) SetActiveIf(o, false);
    SetActiveIf(Obj1off, true);
}

void HydraulicOnoff::ShipColorHydro() {
    const sw::Color darkBlue{0, 0, 0.3019608f, 1};
    for (GameObject* o : {Obj1.get(), Obj2.get(), Obj3.get(), Obj4.get()}) SetPartColor(o, darkBlue);
    SetPartHighlight(Obj1, sw::Color::Black());
    SetPartHighlight(Obj2, sw::Color::Black());
}

void HydraulicOnoff::ResetShipColorHydro() {
    SetPartColor(Obj1, ColorBaseInside);
    SetPartColor(Obj2, ColorBaseInside);
    SetPartColor(Obj3, ColorBaseBody);
    SetPartColor(Obj4, ColorBaseBody);
    SetPartHighlight(Obj1, sw::Color::White());
    SetPartHighlight(Obj2, sw::Color::White());
}

}  // namespace sw
