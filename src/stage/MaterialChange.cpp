/*
 * Each frame copies the beam's length and run state into the look: texture tiling, model colour
 * and the fixed road piece.
 */
#include "stage/MaterialChange.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/BridgeBeam.h"

namespace sw {

namespace {

Renderer* RendererOf(GameObject* go) {
    return go ? go->GetComponent<Renderer>() : nullptr;
}

}  // namespace

void MaterialChange::Start() {
    if (!IsRoad) IsRoad = FindObjectOfType<BridgeBeam>();
    Renderer* r = RendererOf(rend3d);
    // Read before the first tint, since Update paints over this colour and needs it back after a
    // run.
    originalColor = r && r->material ? r->material->color : sw::Color::White();
}

sw::Color MaterialChange::getForceColor() {
    // AltForce1 of 10 gives Colorforce 1.5 and t 0.75, so the colour is (1, 0.25, 0.25).
    t = std::clamp(Colorforce * 0.5f, 0.0f, 1.0f);
    return {1, 1 - t, 1 - t, 1};
}

void MaterialChange::Update() {
    if (!IsRoad) return;
    float length = IsRoad->Length;
    if (rend) rend->InstanceMaterial()->mainTextureScale = {1, length};
    Colorforce = AltForce1 * 0.15f;
    OnOffChange = IsRoad->OnOff;
    if (Renderer* r = RendererOf(rend3d))
        r->InstanceMaterial()->color = OnOffChange ? getForceColor() : originalColor;
    GameObject* pieces[] = {Road1, Road2, Road3, Road4};
    // The match is exact: a length of 2.5 shows no piece.
    for (int i = 0; i < 4; ++i)
        if (pieces[i]) pieces[i]->SetActive(Road && length == static_cast<float>(i + 1));
    LengthFix = length;
}

}  // namespace sw
