/*
 * Adds the components that turn a plain beam into a cable or a ram, and supplies the template of a
 * beam that joints itself. Cable and ram share one pattern: a spring joint from the start node to
 * the end node, a driver component on the start node that holds this spring, and display objects
 * that refer to the same nodes. The end node must have its Rigidbody before either function runs.
 * Children of the bar are looked up by name and passed over when absent.
 */
#include "content/BeamMechanics.h"

#include "presentation/look/BridgeLooks.h"

#include "content/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/CabelComponentChild.h"
#include "simulation/CableComponent.h"
#include "simulation/CableExplode.h"
#include "simulation/Cable_Spring.h"
#include "simulation/CheckerPoint.h"
#include "simulation/FollowHydro.h"
#include "simulation/ForceCable.h"
#include "simulation/HydraulicComponent.h"
#include "simulation/HydraulicOnoff.h"
#include "simulation/ResetPhysics.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeBeam2.h"
#include "stage/OnLineDisabled.h"
#include "stage/SnapPoint.h"

namespace sw {

namespace {

// The spring joint between the two end nodes: its bounds are hard stops, set by the cable or
// the ram every step.
SpringJoint* EndToEnd(GameObject* from, GameObject* to) {
    auto* spring = from->AddComponent<SpringJoint>();
    spring->SetConnectedBody(to->GetComponent<Rigidbody>());
    // Automatic anchoring is turned off first so that the zero anchor stands, which ties the
    // spring to the far node's own origin.
    spring->autoConfigureConnectedAnchor = false;
    spring->connectedAnchor = {0, 0, 0};
    spring->spring = kInfinity;
    spring->damper = 0;
    // Zero to zero would hold both nodes on one spot, so whichever component receives this spring
    // has to write real lengths into it.
    spring->minDistance = 0;
    spring->maxDistance = 0;
    return spring;
}

// World-space points let a cable component draw between the end nodes whatever the parent's
// transform is. `on` sets only the renderer's enabled state; the object itself is left active.
GameObject* RopeLine(const std::string& name, Transform* parent, bool on) {
    GameObject* go = GameObject::Create(name, parent);
    auto* line = go->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->material = Templates::Mat(Color::White(), false, true);
    line->SetEnabled(on);
    return go;
}

// Enough constraint passes that the rope hangs by its slack, not by its stretch.
constexpr int kRopeSolverIterations = 30;

void Hide(GameObject* go) {
    if (go) go->SetActive(false);
}

}  // namespace

// Gives the cable two separate displays between the same end nodes: a building rope that is on
// from the start, and a pair for the run that starts off. The OnLineDisabled added last receives
// both sets, so it has to come after they exist.
void AddCableParts(GameObject* root, GameObject* bar, GameObject* start, GameObject* end, BridgeBeam* beam) {
    // The rope is the cable's look: the bar keeps only its taps and placement checks.
    if (Transform* t = bar->transform.Find("Bar2D")) Hide(t->gameObject);
    if (Transform* t = bar->transform.Find("Model3D")) Hide(t->gameObject);
    // With this pointer empty, the beam has no solid model to show again through it.
    beam->cosmetic3d = nullptr;

    SpringJoint* spring = EndToEnd(start, end);
    auto* cs = start->AddComponent<Cable_Spring>();
    cs->cekcek = root;
    cs->End = end;
    cs->Spring = spring;

    auto* force = root->AddComponent<ForceCable>();
    force->JointStart = start;
    force->JointEnd = end;

    // Building: one rope drawn every frame.
    GameObject* base = RopeLine("LineBase", &root->transform, true);
    auto* building = base->AddComponent<CableComponent>();
    building->startPoint = start;
    building->endPoint = end;
    building->cekcek = root;
    building->line = base->GetComponent<LineRenderer>();
    // Takes the material RopeLine has just given the renderer, so the component and its line work
    // with the same one.
    building->cableMaterial = building->line->material;
    building->solverIterations = kRopeSolverIterations;

    // The run: the rope and its twin behind it, drawn every step; they vanish with a break.
    GameObject* rope = GameObject::Create("Rope", &root->transform);
    GameObject* line1 = RopeLine("LineObj1", &rope->transform, false);
    GameObject* line2 = RopeLine("LineObj2", &rope->transform, false);
    auto* run = line1->AddComponent<CabelComponentChild>();
    run->startPoint = start;
    run->endPoint = end;
    run->cekcek = root;
    run->Is3D = true;
    run->line = line1->GetComponent<LineRenderer>();
    run->line2 = line2->GetComponent<LineRenderer>();
    run->cableMaterial = run->line->material;
    run->solverIterations = kRopeSolverIterations;
    // Off together with its two renderers, so that only the building rope draws until the run.
    run->SetEnabled(false);
    for (GameObject* e : {start, end}) e->AddComponent<CableExplode>()->LineObj = rope;

    auto* switcher = root->AddComponent<OnLineDisabled>();
    switcher->Bridge = root;
    switcher->LineBase = base;
    switcher->LineObj1 = line1;
    switcher->LineObj2 = line2;
    switcher->line1 = run;
}

// The order matters: the spring comes before the driver that holds it, and Pistons is handed to
// the driver only at the end, once it is filled. `reversed` goes to the driver, to each moving
// part and to the look; all three must get the same value, or the model would slide against the
// stroke.
void AddRamParts(GameObject* root, GameObject* bar, GameObject* start, GameObject* end, BridgeBeam* beam,
                 bool reversed) {
    beam->cosmetic3d = nullptr;
    if (Transform* t = bar->transform.Find("Model3D")) Hide(t->gameObject);

    // The ship counts the placed rams by this tag.
    GameObject::Create("Hydraulic", &root->transform)->tag = "Hydraulic";

    SpringJoint* spring = EndToEnd(start, end);
    auto* ram = start->AddComponent<HydraulicComponent>();
    ram->SpringTarget = end;
    ram->cekcek = root;
    ram->Spring = spring;
    ram->Increase = kRamStrokeSpeed;
    ram->IsReversed = reversed;
    // The spring is what breaks; the end hinges keep their building limits.
    for (GameObject* e : {start, end})
        if (Transform* t = e->transform.Find(e == start ? "CheckObj2" : "CheckObj"))
            if (auto* cp = t->gameObject->GetComponent<CheckerPoint>()) cp->Hydro = true;

    // The model: a tube on the start end and a rod on the far end, sliding with the stroke.
    GameObject* pistons = GameObject::Create("Pistons", &bar->transform);
    // The tube's colour tells the two kinds apart: orange when reversed, yellow otherwise.
    const Color tube = reversed ? Color::FromBytes(214, 120, 40) : Color::FromBytes(214, 168, 40);
    const Color rod = Color::FromBytes(200, 204, 210);
    // Each part is a holder with the shape as its child, so FollowHydro sits on the holder and the
    // shape keeps its own size. Only x and z of `size` reach RamPart; y is ignored. Parts start
    // inactive, and HydraulicOnoff receives all four below.
    auto part = [&](const char* name, bool inside, Vec3 size, Color c) {
        GameObject* go = GameObject::Create(name, &pistons->transform);
        look::RamPart("Shape", &go->transform, {size.x, size.z}, c);
        auto* follow = go->AddComponent<FollowHydro>();
        follow->Hydro = start;
        follow->Inside = inside;
        follow->Rev = reversed;
        go->SetActive(false);
        return go;
    };
    auto* look = root->AddComponent<HydraulicOnoff>();
    // The rod is 0.09 wide against the tube's 0.2, so it fits inside while it slides. The cap and
    // the eye are each wider than the piece they belong to, 0.26 and 0.16.
    look->Obj3 = part("Tube", false, {0.2f, 0, 0.22f}, tube);
    look->Obj4 = part("TubeCap", false, {0.26f, 0, 0.26f}, tube);
    look->Obj1 = part("Rod", true, {0.09f, 0, 0.1f}, rod);
    look->Obj2 = part("RodEye", true, {0.16f, 0, 0.16f}, rod);
    look->Pistons = pistons;
    look->Reversed = reversed;
    // Unlike the cable, the ram does not hide its flat drawing here; it passes it to
    // HydraulicOnoff.
    if (Transform* t = bar->transform.Find("Bar2D")) look->Obj1off = t->gameObject;
    ram->Cosmetic3D = pistons;
}

// Returns a name and a builder: nothing is created until the builder runs, and each run makes a
// fresh beam with its own mesh.
Prefab SelfJointedBeamTemplate() {
    return {"SelfJointedBeam", [] {
                GameObject* root = GameObject::Create("SelfJointedBeam");
                root->tag = "BBeam";
                GameObject* bar = GameObject::Create("Beam", &root->transform);
                bar->layer = Layers::Bar;
                auto* body = bar->AddComponent<Rigidbody>();
                // Kinematic, like the two ends below, so gravity and contacts do not move the beam
                // while it is being placed.
                body->SetKinematic(true);
                body->SetMass(3);
                bar->AddComponent<ResetPhysics>();
                // The bar is laid out one unit wide: its own mesh is the slim part of that.
                auto mesh = std::make_shared<Mesh>(*MeshFactory::Box());
                // The factory box was copied above, so narrowing these vertices leaves the mesh
                // that other objects use as it was.
                std::vector<Vec3> slim = mesh->vertices;
                // Only the width shrinks: a vertex at x = 0.5 moves to 0.07, while y and z stay.
                for (Vec3& v : slim) v.x *= 0.14f;
                mesh->SetVertices(slim);
                bar->AddComponent<MeshFilter>(mesh);
                bar->AddComponent<MeshRenderer>(Templates::Mat(Color::FromBytes(150, 156, 164)));
                auto* beam = root->AddComponent<BridgeBeam2>();
                // Both ends are built alike; the name only decides whether the dot is stored in
                // start1 or end1.
                for (const char* name : {"PointStart", "PointEnd"}) {
                    GameObject* end = GameObject::Create(name, &root->transform);
                    end->tag = "Point";
                    end->layer = Layers::Tap;
                    auto* rb = end->AddComponent<Rigidbody>();
                    rb->SetKinematic(true);
                    rb->SetMass(1);
                    auto* sphere = end->AddComponent<SphereCollider>();
                    // A trigger reports overlaps without pushing other bodies away, so ends of
                    // several beams can share one place.
                    sphere->isTrigger = true;
                    sphere->radius = 0.25f;
                    end->AddComponent<SnapPoint>();
                    end->AddComponent<ResetPhysics>();
                    GameObject* dot = Templates::Ball("Dot", &end->transform, {0, 0, -0.05f}, 0.26f,
                                                      Color(0.95f, 0.95f, 0.95f, 1));
                    (std::string(name) == "PointStart" ? beam->start1 : beam->end1) = dot;
                }
                return root;
            }};
}

}  // namespace sw
