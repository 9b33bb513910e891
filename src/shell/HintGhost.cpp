/*
 * Builds one flat, see-through bar for each beam in the list, all under a single root object, and
 * then shows or hides that root. Toggle merely flips the wish; Update combines it with the state
 * of the building each frame.
 */
#include "shell/HintGhost.h"

#include <cmath>

#include "engine/core/Hierarchy.h"
#include "engine/core/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "shell/HudKit.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {

Color GhostColor(const std::string& material) {
    if (material == "road") return {1, 0.85f, 0.3f, 0.55f};
    if (material == "cable") return {0.6f, 1, 0.9f, 0.55f};
    if (material == "hydraulic" || material == "reversed-hydraulic") return {1, 0.6f, 0.2f, 0.55f};
    return {0.55f, 0.85f, 1, 0.55f};
}

}  // namespace

// The beams must be filled in before this runs, since bars are made here and nowhere else.
void HintGhost::Start() {
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
    GameObject* root = GameObject::Create("HintBars", transform);
    for (const Beam& b : beams) {
        Vec2 d{b.to.x - b.from.x, b.to.y - b.from.y};
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A beam without length has no direction, and the division below would fail.
        if (len <= 0) continue;
        const float w = b.material == "cable" ? 0.06f : 0.14f;
        // The normal is w long and is added on both sides, so a bar is 2 * w wide: a beam from (0,
        // 0) to (2, 0) with w 0.14 spans y from -0.14 to 0.14.
        Vec2 n{-d.y / len * w, d.x / len * w};
        // Just in front of the bridge plane, so it shows over the beams drawn on it.
        const float z = -0.3f;
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{b.from.x - n.x, b.from.y - n.y, z},
                          {b.from.x + n.x, b.from.y + n.y, z},
                          {b.to.x + n.x, b.to.y + n.y, z},
                          {b.to.x - n.x, b.to.y - n.y, z}};
        mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Both windings are listed, so the bar shows from either side.
        mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        mesh->MarkChanged();
        GameObject* bar = GameObject::Create("Hint_" + b.material, &root->transform);
        bar->AddComponent<MeshFilter>(mesh);
        auto mat = std::make_shared<Material>(GhostColor(b.material));
        mat->transparent = true;
        mat->unlit = true;
        bar->AddComponent<MeshRenderer>(mat);
    }
    bars_ = root;
    root->SetActive(false);
}

bool HintGhost::Visible() const {
    return bars_ && bars_->ActiveSelf();
}

void HintGhost::Update() {
    // Without a setup the wish alone decides.
    ShowObject(bars_, shown && !(setup && setup->OnOff2));
}

}  // namespace sw
