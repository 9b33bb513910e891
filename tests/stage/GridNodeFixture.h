#pragma once
// A grid node built the way the stage templates build one: the node object (SnapControl,
// MeshControl, the tappable sphere on layer 12, optionally the SnapOff2 occupancy trigger with
// its 2D box), its right and left bodies Kanan and Kiri (welded, position frozen while
// building), the split marker RedObj (NullFixed), the occupied marker Snap1 and the three
// run-time models. Also a stage controller and an anchor, for tests of both the grid and the
// node bodies.

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "simulation/DestroyFixed.h"
#include "simulation/MeshControl.h"
#include "simulation/NullFixed.h"
#include "simulation/RigidPoint.h"
#include "stage/AnchorControl.h"
#include "stage/BridgeSetup.h"
#include "stage/SnapControl.h"
#include "stage/SnapOff2.h"

namespace sw::test {

struct GridNode {
    GameObject* node = nullptr;
    SnapControl* control = nullptr;
    MeshControl* mesh = nullptr;
    SnapOff2* occupancy = nullptr;  // only when built with one
    GameObject* kanan = nullptr;
    GameObject* kiri = nullptr;
    GameObject* redObj = nullptr;
    NullFixed* marker = nullptr;
    GameObject* snap1 = nullptr;
    GameObject* halfKanan = nullptr;
    GameObject* halfKiri = nullptr;
    GameObject* full3D = nullptr;

    Rigidbody* KananBody() const { return kanan->GetComponent<Rigidbody>(); }
    Rigidbody* KiriBody() const { return kiri->GetComponent<Rigidbody>(); }
    FixedJoint* Weld() const { return kanan->GetComponent<FixedJoint>(); }
    int WeldCount() const { return static_cast<int>(kanan->GetComponents<FixedJoint>().size()); }
};

inline GameObject* MakeChild(const char* name, GameObject* parent, bool active = true) {
    GameObject* go = GameObject::Create(name, &parent->transform);
    go->transform.SetLocalPosition({0, 0, 0});
    go->SetActive(active);
    return go;
}

inline GameObject* MakeSideBody(const char* name, const char* tag, GameObject* node) {
    GameObject* go = MakeChild(name, node);
    go->tag = tag;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(10);
    rb->constraints = RigidbodyConstraints::FreezePosition;
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = 0.25f;
    sphere->isTrigger = true;
    go->AddComponent<RigidPoint>();
    return go;
}

inline GridNode MakeGridNode(Vec3 at, GameObject* parent = nullptr, bool withOccupancy = false) {
    ConstructionScope scope;
    GridNode n;
    n.node = GameObject::Create("SnapPoint", parent ? &parent->transform : nullptr);
    n.node->transform.SetPosition(at);
    n.node->tag = "NonSnap";
    n.node->layer = 12;
    n.node->AddComponent<SphereCollider>()->radius = 0.3f;

    n.kanan = MakeSideBody("Kanan", "DetectPoint1", n.node);
    n.kiri = MakeSideBody("Kiri", "DetectPoint", n.node);
    n.kiri->AddComponent<DestroyFixed>();
    auto* weld = n.kanan->AddComponent<FixedJoint>();
    weld->oneBody = true;  // as the template's: the halves ride on one body
    weld->SetConnectedBody(n.kiri->GetComponent<Rigidbody>());

    n.redObj = MakeChild("RedObj", n.node);
    n.redObj->AddComponent<SpriteRenderer>();
    n.marker = n.redObj->AddComponent<NullFixed>();
    n.marker->Hinge = n.kanan;
    n.marker->TargetHinge = n.kiri;
    n.marker->Base = n.node;
    n.marker->ChildRed = MakeChild("ChildRed", n.redObj);

    n.snap1 = MakeChild("Snap1", n.node, false);
    n.halfKanan = MakeChild("HalfKanan", n.node);
    n.halfKiri = MakeChild("HalfKiri", n.node);
    n.full3D = MakeChild("Full3D", n.node);

    n.mesh = n.node->AddComponent<MeshControl>();
    n.mesh->HalfKanan = n.halfKanan;
    n.mesh->HalfKiri = n.halfKiri;
    n.mesh->Full3D = n.full3D;
    n.control = n.node->AddComponent<SnapControl>();
    n.control->Snap1 = n.snap1;
    n.control->Kanan = n.kanan;
    n.control->Kiri = n.kiri;
    n.control->RedObj = n.redObj;

    if (withOccupancy) {
        auto* box = n.node->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.5f, 0.5f};
        n.occupancy = n.node->AddComponent<SnapOff2>();
        n.occupancy->Snap1 = n.snap1;
        n.occupancy->Kanan = n.kanan;
        n.occupancy->Kiri = n.kiri;
        n.occupancy->SnapBase = n.node;
        n.occupancy->RedPoint = n.redObj;
    }
    return n;
}

// The stage controller with its grid container, the way a stage scene has them.
struct Stage {
    BridgeSetup* setup = nullptr;
    GameObject* container = nullptr;
};

inline Stage MakeStage() {
    Stage s;
    s.container = GameObject::Create("SnapPointsContainer");
    GameObject* go = GameObject::Create("BridgeSetup");
    s.setup = go->AddComponent<BridgeSetup>();
    s.setup->snapPoints = s.container;
    s.setup->Mass_SnapPoints = 10;
    return s;
}

// The camera flight's Play and the draw button's Draw: the phase switch, then time running.
inline void StartRun(Stage& s) {
    s.setup->SetLevelStage(eLevelStage::PlayStage);
    Time::timeScale = 1;
}
inline void BackToBuilding(Stage& s) {
    s.setup->SetLevelStage(eLevelStage::SetupStage);
    Time::timeScale = 1;
}

struct Anchor {
    GameObject* root = nullptr;
    AnchorControl* control = nullptr;
    GameObject* snap2D = nullptr;
    GameObject* snap3D = nullptr;
    GameObject* snapOnOff = nullptr;
};

inline Anchor MakeAnchor(Vec3 at) {
    ConstructionScope scope;
    Anchor a;
    a.root = GameObject::Create("Anchor");
    a.root->tag = "AnchorDelete";
    a.root->transform.SetPosition(at);
    a.root->AddComponent<Rigidbody>()->SetKinematic(true);
    a.snap2D = MakeChild("Snap2D", a.root);
    a.snap3D = MakeChild("Snap3D", a.root, false);
    a.snapOnOff = MakeChild("SnapOnOff", a.root);
    a.snapOnOff->layer = 12;
    a.snapOnOff->AddComponent<SphereCollider>();
    a.control = a.root->AddComponent<AnchorControl>();
    a.control->Snap2D = a.snap2D;
    a.control->Snap3D = a.snap3D;
    a.control->SnapOnOff = a.snapOnOff;
    return a;
}

}  // namespace sw::test
