/*
 * Shows a steel beam as a flat bar while building and as a solid piece in a run, reddened by the
 * load at its two ends. ChangeRoad must come first: it picks the classic or modern set that
 * ColorBeam, ActivePiece and AllOff work on, and the base grey. After that Update reads the hinge
 * forces and repaints the piece each frame.
 */
#include "stage/MaterialSteel1.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "simulation/HingeController.h"
#include "simulation/HingeForce.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/InstantiateSteel1.h"
#include "vehicles/MoveShip.h"

namespace sw {

namespace {

Renderer* RendererOf(GameObject* go) {
    return go ? go->GetComponent<Renderer>() : nullptr;
}

// A piece draws with its own renderer, or with the first one of its parts.
Renderer* PieceRenderer(GameObject* piece) {
    if (!piece) return nullptr;
    if (Renderer* r = piece->GetComponent<Renderer>()) return r;
    return piece->GetComponentInChildren<Renderer>(true);
}

sw::Color ColorOf(GameObject* go) {
    Renderer* r = RendererOf(go);
    return r && r->material ? r->material->color : sw::Color::White();
}

}  // namespace

void MaterialSteel1::Start() {
    if (!Move) Move = FindObjectOfType<MoveShip>();
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
    if (!IsRoad && Beam) IsRoad = Beam->GetComponent<BridgeBeam>();
    originalColor = ColorOf(rend3d);
    // No set is chosen yet, so painting and AllOff find no piece until ChangeRoad has run.
    Road1 = Road2 = Road3 = Road4 = Road5 = nullptr;
    if (setup) ColorMultiplier = Steel2 ? setup->ColorMultiSteel2 : setup->ColorMultiSteel1;
}

bool MaterialSteel1::EndBroken() const {
    for (GameObject* go : {start.get(), end.get()})
        if (auto* hc = go ? go->GetComponent<HingeController>() : nullptr; hc && hc->Broken) return true;
    return false;
}

void MaterialSteel1::Update() {
    // A stage without a ship has nothing to wait for before colouring.
    bool shipAllows = !Move || Move->AllowColor;
    // Uses the force stored by the previous Update, so the tint trails the load by one frame. A
    // force of 10 with multiplier 1 gives 0.5.
    Colorforce = (setup && setup->Color && shipAllows) ? force * 0.05f * ColorMultiplier : 0.0f;
    bool inTest = IsRoad && IsRoad->OnOff;
    // Once an end breaks, the force and the painted colour stay at their last values.
    if (setup && setup->OnOff2 && !EndBroken()) {
        force = 0.01f * (HingeForce(start) + HingeForce(end));
        ColorBeam();
    }
    if (!inTest) {
        if (Renderer* r = RendererOf(rend2d)) r->SetEnabled(true);
    } else {
        if (Renderer* r = RendererOf(rend3d)) r->SetEnabled(true);
        if (Renderer* r = RendererOf(rend2d)) r->SetEnabled(false);
    }
}

sw::Color MaterialSteel1::getForceColor() {
    // Moves from the base grey towards pure red. A base of 102 is 0.4; with t 0.5 the colour is
    // (0.7, 0.2, 0.2), and from t 1 on it is (1, 0, 0).
    t = std::clamp(Colorforce, 0.0f, 1.0f);
    float r = NoColor1 / 255.0f, g = NoColor2 / 255.0f, b = NoColor3 / 255.0f;
    return {r + t * (1 - r), g * (1 - t), b * (1 - t), 1};
}

// Returns 0, meaning no piece, for lengths between the bands such as 1.97, and for 5 and above
// unless Steel2 is set. Everything up to 1.95, even below 1, takes piece 1.
int MaterialSteel1::PieceIndexFor(float length) const {
    if (length <= 1.95f) return 1;
    if (length >= 2 && length <= 2.95f) return 2;
    if (length >= 3 && length <= 3.95f) return 3;
    if (length >= 4 && length <= 4.95f) return 4;
    if (length >= 5 && Steel2) return 5;
    return 0;
}

GameObject* MaterialSteel1::ActivePiece(int index) const {
    switch (index) {
        case 1:
            return Road1;
        case 2:
            return Road2;
        case 3:
            return Road3;
        case 4:
            return Road4;
        case 5:
            return Road5;
        default:
            return nullptr;
    }
}

void MaterialSteel1::ColorBeam() {
    if (!IsRoad) return;
    if (Renderer* r = PieceRenderer(ActivePiece(PieceIndexFor(IsRoad->Length))))
        r->InstanceMaterial()->color = getForceColor();
}

void MaterialSteel1::ChangeRoad() {
    bool modern = setup && setup->Modern;
    Road1 = modern ? Road1Modern : Road1Classic;
    Road2 = modern ? Road2Modern : Road2Classic;
    Road3 = modern ? Road3Modern : Road3Classic;
    Road4 = modern ? Road4Modern : Road4Classic;
    Road5 = modern ? Road5Modern : Road5Classic;
    // One value fills all three channels, so the unloaded colour is a grey.
    NoColor1 = NoColor2 = NoColor3 = modern ? ColorModern : ColorClassic;
    if (!IsRoad) return;
    GameObject* piece = ActivePiece(PieceIndexFor(IsRoad->Length));
    if (!piece) return;
    piece->SetActive(true);
    InstaSteel1 = piece->GetComponent<InstantiateSteel1>();
    if (Renderer* r = PieceRenderer(piece)) {
        // The piece's own material, shared with its parts, so one colour paints the whole piece.
        r->InstanceMaterial()->color = ColorOf(rend3d);
        // When the piece draws with a renderer other than Rend2, that one is given the same
        // material, so that later painting reaches it too.
        if (InstaSteel1 && InstaSteel1->Rend2 && InstaSteel1->Rend2.get() != r)
            InstaSteel1->Rend2->material = r->material;
    }
}

void MaterialSteel1::AllOff() {
    // Covers the chosen set only; pieces of the other style are not touched.
    for (GameObject* piece : {Road1.get(), Road2.get(), Road3.get(), Road4.get(), Road5.get()})
        if (piece) piece->SetActive(false);
}

}  // namespace sw
