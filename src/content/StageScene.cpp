#include "content/StageScene.h"

#include <algorithm>

#include "camera/PerspectivePan.h"
#include "content/GridTrim.h"
#include "content/StageHud.h"
#include "content/Templates.h"
#include "content/Traffic.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioSemiLoop.h"
#include "presentation/look/World.h"
#include "simulation/Force_Monitor.h"
#include "simulation/HydroStart.h"
#include "simulation/PhysicsManager.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"
#include "stage/InstantiateSnap.h"
#include "stage/TerrainGenerator.h"
#include "vehicles/MoveShip.h"

namespace sw {

namespace {

GameObject* AreaVolume(const std::string& name, const std::string& tag, const StageRect& r, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    go->transform.SetPosition({(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {r.max.x - r.min.x, r.max.y - r.min.y};
    return go;
}

GameObject* BuildCamera(const StageData& d, BridgeSetup* setup) {
    GameObject* rig = GameObject::Create("CameraManager");
    GameObject* camGo = GameObject::Create("Main Camera", &rig->transform);
    camGo->tag = "MainCamera";
    camGo->transform.SetPosition(d.cameraPosition);
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = d.cameraFieldOfView;
    cam->backgroundColor = Color::FromBytes(126, 178, 222);
    // Things the stage parks out of sight (the ship, unmarked node rings) sit far behind.
    cam->farClipPlane = 45;
    camGo->AddComponent<PerspectivePan>();
    camGo->AddComponent<BridgeBuilderGUI>()->bridgeSetup = setup;
    return camGo;
}

Light* BuildLight(const StageData& d) {
    GameObject* light = GameObject::Create("Directional Light");
    // The vehicles also take this object as their stop marker.
    light->transform.SetPosition({d.stopMarker.x, d.stopMarker.y, 0});
    light->transform.SetRotation(Quat::Euler(40, 30, 0));
    auto* l = light->AddComponent<Light>();
    l->intensity = 1.0f;
    return l;
}

// The map's look around the stage: sky, ground as drawn, water, scenery and effects.
void BuildLook(const StageData& d, Camera* camera, Light* light, TerrainGenerator* terrain) {
    look::WorldSpec w;
    w.map = d.map;
    w.theme = d.theme;
    w.heights = d.terrainHeights.empty() ? TerrainGenerator::DefaultHeights() : d.terrainHeights;
    w.separation = d.terrainSeparation;
    w.water = d.water;
    w.waterLevel = d.waterLevel;
    w.finish = d.finish;
    for (const StageRect& r : d.buildAreas) w.buildAreas.push_back({r.min, r.max});
    // Road on the banks: from behind the first vehicle to the bridge's first anchor, and from
    // the last anchor on past the finish.
    if (!d.vehicles.empty() && !d.anchors.empty()) {
        float start = d.vehicles.front().position.x, finish = d.finish.x;
        for (const StageVehicle& v : d.vehicles) start = std::min(start, v.position.x);
        float left = 1e9f, right = -1e9f;
        for (Vec2 a : d.anchors) {
            if (a.x > start && a.x < finish) {
                left = std::min(left, a.x);
                right = std::max(right, a.x);
            }
        }
        if (left < right) {
            w.roads.push_back({start - 5, left});
            w.roads.push_back({right, finish + 6});
        }
    }
    look::BuildWorld(w, camera, light, terrain ? terrain->gameObject : nullptr);
}

TerrainGenerator* BuildTerrain(const StageData& d) {
    GameObject* t = GameObject::Create("Terrain");
    t->layer = Layers::Terrain;
    auto* gen = t->AddComponent<TerrainGenerator>();
    gen->heights = d.terrainHeights;
    gen->separation = d.terrainSeparation;
    t->AddComponent<MeshFilter>(std::make_shared<Mesh>());
    // The strip's faces carry normals along +z and +y; an unlit earth colour reads best.
    t->AddComponent<MeshRenderer>(Templates::Mat(Color::FromBytes(118, 96, 64), false, true));
    auto* mc = t->AddComponent<MeshCollider>();
    mc->friction = 0.9f;
    return gen;
}

GameObject* BuildShip(GameObject* setupObject) {
    GameObject* ship = GameObject::Create("Ship");
    ship->tag = "ShipDestroy";
    // Moored out of sight: stages without a ship passage keep it still.
    ship->transform.SetPosition({0, -30, 40});
    auto* box = ship->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 2, 8};
    GameObject* model = Templates::Box("Cosmetic", &ship->transform, {0, 0, 0}, {3, 1.5f, 7}, Color::White());
    auto* move = ship->AddComponent<MoveShip>();
    move->Setup = setupObject;
    move->Cosmetic = model;
    return ship;
}

void BuildAudio(BridgeSetup* setup) {
    GameObject* audio = GameObject::Create("Audio");
    auto* manager = audio->AddComponent<AudioManager>();
    GameObject* semi = GameObject::Create("AudioSemi", &audio->transform);
    auto* loop = semi->AddComponent<AudioSemiLoop>();
    GameObject* background = GameObject::Create("Background", &audio->transform);
    auto* bgSource = background->AddComponent<AudioSource>();
    bgSource->clip = SoundSynth::Water();
    bgSource->loop = true;
    bgSource->volume = 0.4f;
    setup->AudioObject = audio;
    setup->Audio = manager;
    setup->AudioSemi = loop;
    setup->BackgroundSound = bgSource;
}

void BuildRunVolumes(const StageData& d) {
    // Below the gap: a vehicle that falls in here fails the run.
    GameObject* fall = GameObject::Create("Fall");
    fall->tag = "Fall";
    fall->transform.SetPosition({0, d.fallDepth - 5, 0});
    auto* fb = fall->AddComponent<BoxCollider>();
    fb->isTrigger = true;
    fb->size = {200, 10, 20};
    if (d.vehicles.empty()) return;
    GameObject* finish = GameObject::Create("Finish");
    finish->tag = "Finish";
    finish->transform.SetPosition({d.finish.x, d.finish.y + 1.5f, 0});
    auto* box = finish->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 4, 20};
}

}  // namespace

void BuildStageScene(const StageData& d) {
    Layers::ApplyCollisionMatrix();

    GameObject* setupGo = GameObject::Create("BridgeSetup");
    auto* setup = setupGo->AddComponent<BridgeSetup>();
    setup->MaxPowerRoad = d.MaxPowerRoad;
    setup->MaxPowerBeam1 = d.MaxPowerBeam1;
    setup->MaxPowerBeam2 = d.MaxPowerBeam2;
    setup->MaxPowerCable = d.MaxPowerCable;
    setup->MaxPowerHydro = d.MaxPowerHydro;
    setup->RevMaxPowerHydro = d.RevMaxPowerHydro;
    setup->EDIT_MultiplierBeam = d.EDIT_MultiplierBeam;
    setup->MassPoint_OnJointBeams = d.MassPoint_OnJointBeams;
    setup->Mass_SnapPoints = d.Mass_SnapPoints;
    // Every vehicle takes the stage's vehicle mass at start; a stage that names none uses its
    // first vehicle's own mass rather than leaving the traffic weightless.
    setup->MassVehicle = d.MassVehicle > 0 ? d.MassVehicle : (d.vehicles.empty() ? 0 : d.vehicles.front().mass);
    setup->ColorMultiSteel1 = d.ColorMultiSteel1;
    setup->ColorMultiSteel2 = d.ColorMultiSteel2;
    setup->ColorMultiCable = d.ColorMultiCable;
    setup->AutoScore = d.AutoScore;
    setup->InputScore = d.InputScore;
    setup->MaxScore = d.MaxScore;
    setup->Star1 = d.Star1;
    setup->Star2 = d.Star2;
    setup->NumberMap = d.map;
    setup->Modern = d.Modern;
    setup->Beam2Map = d.Beam2Map;
    setup->CableMap = d.CableMap;
    setup->HydraulicMap = d.HydraulicMap;
    setup->COM_ForRoadMap1 = d.COM_ForRoadMap1;
    setup->isMap1 = d.isMap1;
    setup->Hint = d.Hint;
    setup->AnchorPointPrefab = Templates::Anchor();
    setup->SnapPointPrefab = Templates::GridNode();
    setup->BridgeBeamPrefab1 = Templates::Beam(BeamKind::Road);
    setup->BridgeBeamPrefab2 = Templates::Beam(BeamKind::Steel1);
    setup->BridgeBeamPrefab3 = Templates::Beam(BeamKind::Steel2);
    setup->BridgeBeamPrefab4 = Templates::Beam(BeamKind::Cable);
    setup->BridgeBeamPrefab5 = Templates::Beam(BeamKind::Hydraulic);
    setup->BridgeBeamPrefab6 = Templates::Beam(BeamKind::RevHydraulic);
    auto* hydro = setupGo->AddComponent<HydroStart>();
    hydro->HydraulicMap = d.HydraulicMap;
    setup->HdrStart = hydro;

    auto* physics = setupGo->AddComponent<PhysicsManager>();
    physics->OverRidePhysics = d.solverIterations > 0;
    physics->SolverIteration = d.solverIterations;
    Physics::ResetSolver();
    if (d.subSteps > 0) Physics::subSteps = d.subSteps;

    Light* light = BuildLight(d);
    Camera* camera = BuildCamera(d, setup)->GetComponent<Camera>();
    setup->terrainGenerator = BuildTerrain(d);
    BuildLook(d, camera, light, setup->terrainGenerator);

    GameObject* anchors = GameObject::Create("Anchors");
    Prefab anchor = Templates::Anchor();
    for (Vec2 a : d.anchors) Instantiate(anchor, {a.x, a.y, 0}, Quat::Identity(), &anchors->transform);

    GameObject* grid = GameObject::Create("SnapPointsContainer");
    auto* inst = grid->AddComponent<InstantiateSnap>();
    inst->SnapointPrefabs = Templates::GridNode();
    inst->width = d.gridWidth;
    inst->height = d.gridHeight;
    grid->AddComponent<GridTrim>()->areas = d.buildAreas;
    setup->snapPoints = grid;

    GameObject* areas = GameObject::Create("BuildAreas");
    for (size_t i = 0; i < d.buildAreas.size(); ++i)
        AreaVolume("AreaSnap" + std::to_string(i), "AreaSnap", d.buildAreas[i], &areas->transform);
    for (size_t i = 0; i < d.forbidden.size(); ++i)
        AreaVolume("Forbidden" + std::to_string(i), "2DTrig", d.forbidden[i], &areas->transform);

    setup->Ship = BuildShip(setupGo);
    BuildAudio(setup);
    BuildStageHud(d, setup);
    GameObject::Create("Force_Monitor")->AddComponent<Force_Monitor>()->Setup = setup;
    BuildRunVolumes(d);
    BuildTraffic(d, setup);
}

void RegisterStageScene(const StageData& d) {
    SceneManager::Register(d.code, [d] { BuildStageScene(d); });
}

BridgeSetup* CurrentStage() { return FindObjectOfType<BridgeSetup>(); }

}  // namespace sw
