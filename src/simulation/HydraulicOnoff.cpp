#include "simulation/HydraulicOnoff.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace sw {

namespace {

// The coloured part of a ram piece is its first child.
Renderer* PartRenderer(GameObject* piece) {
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
    if (auto* r = PartRenderer(Obj4); r && r->material) ColorBaseBody = r->material->color;
    if (auto* r = PartRenderer(Obj1); r && r->material) ColorBaseInside = r->material->color;
}

void HydraulicOnoff::OnExcuteHydro() {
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
