/*
 * Brings a hint, drawn in its own scene, into the stage as see-through pictures. HintDoNotDestroy
 * loads that scene beside the stage; where a hint is being drawn, HintPrefabs puts the hint's
 * pieces into the building tools instead of the usual ones. MoveChild gathers the tagged pieces
 * below the HintPrefabs holders, has StripHintPiece reduce them to their pictures and hangs them
 * under Child. It searches at the moment it is called, so the hint scene's objects must exist by
 * then.
 */
#include "shell/HintPieces.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "simulation/NullFixed.h"
#include "stage/BridgeSetup.h"
#include "stage/InstantiateSnap.h"

namespace sw {

std::string HintSceneName(const std::string& stageCode) {
    return "Hint_" + stageCode;
}

void HintDoNotDestroy::Awake() {
    if (gameStart) return;
    HintDont = this;
    // Loaded additively, so the stage stays open; a stage without a hint scene goes on without
    // one.
    if (!hintScene.empty() && SceneManager::Has(hintScene))
        SceneManager::LoadSceneAsync(hintScene, LoadSceneMode::Additive);
    gameStart = true;
}

void HintPrefabs::Awake() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    // With AutoScore set, the stage keeps its own prefabs and this holder is switched off.
    if (Setup && Setup->AutoScore) {
        IsDrawHint = false;
        gameObject->SetActive(false);
    }
    if (!IsDrawHint || !Setup) return;
    // The setup's former prefabs are overwritten, not kept for putting back.
    Setup->BridgeBeamPrefab1 = Road;
    Setup->BridgeBeamPrefab2 = Beam1;
    Setup->BridgeBeamPrefab3 = Beam2;
    Setup->BridgeBeamPrefab4 = Cable;
    Setup->BridgeBeamPrefab5 = HydroUp;
    Setup->BridgeBeamPrefab6 = HydroDown;
    if (!SnapSetup) SnapSetup = FindObjectOfType<InstantiateSnap>();
    if (auto* grid = dynamic_cast<InstantiateSnap*>(SnapSetup.get())) grid->SnapointPrefabs = Snap;
}

namespace {

bool IsPicture(const Component* c) {
    return dynamic_cast<const MeshFilter*>(c) || dynamic_cast<const MeshRenderer*>(c) ||
           dynamic_cast<const SpriteRenderer*>(c);
}

// One see-through material per colour, shared by every piece of the hint.
std::shared_ptr<Material> GhostMaterial(Color c) {
    // Weak pointers let a material go with the last piece that uses it; an expired entry is filled
    // again on the next request.
    static std::map<std::tuple<float, float, float, float>, std::weak_ptr<Material>> made;
    auto key = std::make_tuple(c.r, c.g, c.b, c.a);
    if (auto m = made[key].lock()) return m;
    auto m = std::make_shared<Material>(c);
    m->name = "HintGhost";
    m->transparent = true;
    m->unlit = true;
    made[key] = m;
    return m;
}

// Lists an object before its children, so the reversed list has children first.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform.Children()) Collect(c->gameObject, out);
}

}  // namespace

// Works on pieces that carry a HIntDestroyer, which names the pictures and the colour. That
// component is removed at the end, so a second call on the same piece does nothing.
void StripHintPiece(GameObject* piece) {
    auto* d = piece ? piece->GetComponent<HIntDestroyer>() : nullptr;
    if (!d) return;
    Engine* engine = Engine::Current();
    // The picture objects with everything below them, and the objects on the way up to them.
    std::set<GameObject*> picture, path;
    for (GameObject* p : {d->HintBeam.get(), d->HintStart.get(), d->HintEnd.get()}) {
        if (!p) continue;
        std::vector<GameObject*> below;
        Collect(p, below);
        picture.insert(below.begin(), below.end());
        // The objects between a picture and the piece must stay, or the picture would be destroyed
        // along with its parent.
        for (Transform* t = p->transform.Parent(); t; t = t->Parent()) {
            path.insert(t->gameObject);
            if (t->gameObject == piece) break;
        }
    }
    path.insert(piece);
    const Color ghost = d->ghost;
    // Children first, so a removed object never holds a kept one.
    std::vector<GameObject*> all;
    Collect(piece, all);
    std::reverse(all.begin(), all.end());
    for (GameObject* go : all) {
        if (picture.count(go) || path.count(go)) continue;
        bool holdsKept = false;
        for (Transform* c : go->transform.Children())
            holdsKept = holdsKept || picture.count(c->gameObject) || path.count(c->gameObject);
        if (!holdsKept) engine->DestroyImmediate(go);
    }
    // Collected afresh, because the earlier list still holds pointers to the destroyed objects.
    std::vector<GameObject*> kept;
    Collect(piece, kept);
    for (GameObject* go : kept) {
        // Gathered first and destroyed afterwards, so the component list does not change while it
        // is being walked.
        std::vector<Component*> doomed;
        for (const auto& c : go->Components())
            if (!IsPicture(c.get()) && c.get() != d) doomed.push_back(c.get());
        for (Component* c : doomed) engine->DestroyImmediate(c);
        if (picture.count(go)) {
            go->SetActive(true);
            for (auto* r : go->GetComponents<MeshRenderer>()) r->material = GhostMaterial(ghost);
            for (auto* s : go->GetComponents<SpriteRenderer>()) {
                // A sprite's tint goes into its own colour, so its material stays white.
                s->material = GhostMaterial(Color::White());
                s->color = ghost;
            }
        } else {
            // The working parts' own looks go with them.
            for (auto* r : go->GetComponents<Renderer>()) engine->DestroyImmediate(r);
            for (auto* f : go->GetComponents<MeshFilter>()) engine->DestroyImmediate(f);
        }
    }
    engine->DestroyImmediate(d);
}

void MoveParents::MoveChild() {
    if (!gameObject->ActiveInHierarchy() || !Child) return;
    // Both lists are complete before the first piece moves, since moving and stripping change the
    // tree being searched.
    std::vector<GameObject*> hint, trig;
    for (HintPrefabs* holder : FindObjectsOfType<HintPrefabs>(true)) {
        std::vector<GameObject*> all;
        Collect(holder->gameObject, all);
        for (GameObject* go : all) {
            if (go->CompareTag("Hint")) hint.push_back(go);
            if (go->CompareTag("TrigTag")) trig.push_back(go);
        }
    }
    for (auto* list : {&hint, &trig})
        for (GameObject* piece : *list) {
            // A piece already directly under Child was moved before, so calling this again leaves
            // it alone.
            if (piece->transform.Parent() == &Child->transform) continue;
            // Locks are removed here because StripHintPiece leaves a piece without a HIntDestroyer
            // untouched.
            for (NullFixed* lock : piece->GetComponentsInChildren<NullFixed>(true))
                Engine::Current()->DestroyImmediate(lock);
            StripHintPiece(piece);
            // Where it stood in the hint scene, relative to the holder.
            piece->transform.SetParent(&Child->transform, false);
            ++moved_;
        }
}

}  // namespace sw
