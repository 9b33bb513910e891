/*
 * Registers a scene builder that turns a stage's hint plan into a tree of inactive beam and node
 * pieces. Registration copies the stage data into the builder, and the build runs when the scene
 * manager calls it. The build first fills the holder with one template for each beam kind, then
 * picks from those templates for every planned beam and shapes the copy with Lay. Unlock points
 * become plain node copies at their planned positions.
 */
#include "content/HintScene.h"
#include "engine/core/Hierarchy.h"

#include <memory>

#include "content/Templates.h"
#include "engine/scenes/SceneManager.h"
#include "shell/HintPieces.h"
#include "stage/BridgeBeam.h"

namespace sw {

namespace {


// A piece lies where the plan's beam lies, shaped as the editor shapes a placed beam.
void Lay(GameObject* piece, const StageBeam& b) {
    auto* beam = piece->GetComponent<BridgeBeam>();
    GameObject* start = AtPath(piece, "PointStart");
    GameObject* end = AtPath(piece, "PointEnd");
    // A piece without the beam component or either end object stays as it was instantiated, at the
    // beam's first end.
    if (!beam || !start || !end) return;
    start->transform.SetPosition({b.from.x, b.from.y, 0});
    end->transform.SetPosition({b.to.x, b.to.y, 0});
    // The ends are moved and handed over before PositionBeam, which is called once both are at the
    // planned points.
    beam->beam = AtPath(piece, "Beam");
    beam->pointStart = start;
    beam->pointEnd = end;
    beam->IsRoadBeam = beam->IsRoad2;
    beam->PositionBeam();
    // State 1 is the one the player's bridge code takes for a finished beam.
    beam->BeamState = 1;
}

}  // namespace

void BuildHintScene(const StageData& d) {
    GameObject* root = GameObject::Create("HintPrefabs");
    auto* prefabs = root->AddComponent<HintPrefabs>();
    prefabs->Snap = Templates::HintNode();
    prefabs->Road = Templates::HintBeam(BeamKind::Road);
    prefabs->Beam1 = Templates::HintBeam(BeamKind::Steel1);
    prefabs->Beam2 = Templates::HintBeam(BeamKind::Steel2);
    prefabs->Cable = Templates::HintBeam(BeamKind::Cable);
    prefabs->HydroUp = Templates::HintBeam(BeamKind::Hydraulic);
    prefabs->HydroDown = Templates::HintBeam(BeamKind::RevHydraulic);
    GameObject* pieces = GameObject::Create("Pieces", &root->transform);
    // Never started: the pieces are stripped before anything of them runs.
    pieces->SetActive(false);
    prefabs->Pieces = pieces;
    for (const StageBeam& b : d.hintBridge.beams) {
        const Prefab* t = nullptr;
        switch (BeamKindFromMaterial(b.material)) {
            case BeamKind::Road:
                t = &prefabs->Road;
                break;
            case BeamKind::Steel1:
                t = &prefabs->Beam1;
                break;
            case BeamKind::Steel2:
                t = &prefabs->Beam2;
                break;
            case BeamKind::Cable:
                t = &prefabs->Cable;
                break;
            case BeamKind::Hydraulic:
                t = &prefabs->HydroUp;
                break;
            case BeamKind::RevHydraulic:
                t = &prefabs->HydroDown;
                break;
        }
        GameObject* piece = Instantiate(*t, {b.from.x, b.from.y, 0}, Quat::Identity(), &pieces->transform);
        Lay(piece, b);
    }
    for (Vec2 n : d.hintBridge.unlock)
        Instantiate(prefabs->Snap, {n.x, n.y, 0}, Quat::Identity(), &pieces->transform);
}

bool RegisterHintScene(const StageData& d) {
    if (!d.hasHint) return false;
    // The builder runs after this call has returned, so it shares ownership of its own copy
    // instead of pointing at the caller's data.
    auto copy = std::make_shared<StageData>(d);
    SceneManager::Register(HintSceneName(d.code), [copy] { BuildHintScene(*copy); });
    return true;
}

}  // namespace sw
