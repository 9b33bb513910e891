#include "content/StageScene.h"

#include <algorithm>
#include <optional>

#include "camera/CameraFraming.h"
#include "camera/CameraMovement.h"
#include "camera/Lerper2.h"
#include "camera/PerspectivePan.h"
#include "camera/SurroundCamera_Hub.h"
#include "content/StageHud.h"
#include "content/StageProgress.h"
#include "content/Templates.h"
#include "content/Traffic.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AnimControl.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioSemiLoop.h"
#include "presentation/Audio_RealButton2.h"
#include "presentation/FPS_InGame.h"
#include "presentation/FrameRateManager.h"
#include "presentation/PauseSystem.h"
#include "presentation/look/VehicleLooks.h"
#include "presentation/look/World.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "shell/SwingSlider.h"
#include "simulation/Force_Monitor.h"
#include "simulation/HydroStart.h"
#include "simulation/PhysicsManager.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"
#include "stage/InstantiateSnap.h"
#include "stage/Operations.h"
#include "stage/TerrainGenerator.h"
#include "vehicles/MoveShip.h"

namespace sw {

namespace {

GameObject* AreaVolume(const std::string& name, const std::string& tag, const StageRect& r,
                       Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    go->transform.SetPosition({(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {r.max.x - r.min.x, r.max.y - r.min.y};
    return go;
}

ViewRect ToView(const StageRect& r) {
    return {r.min, r.max};
}

ViewRect AddPoint(ViewRect r, Vec2 p) {
    return r.Union({p, p});
}

struct StageViews {
    ViewRect build, test, pan;
};

// The lowest ground between two x (the gap's floor), or `otherwise` without terrain there.
float LowestGround(const StageData& d, float x0, float x1, float otherwise) {
    const int n = static_cast<int>(d.terrainHeights.size());
    float lowest = otherwise;
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(n) / 2.0f) * d.terrainSeparation.x;
        if (x >= x0 && x <= x1) lowest = std::min(lowest, d.terrainHeights[i]);
    }
    return lowest;
}

// The terrain is a strip of ground: below its underside there is only sky.
float GroundUnderside(const StageData& d) {
    if (d.terrainHeights.empty()) return -kInfinity;
    return *std::max_element(d.terrainHeights.begin(), d.terrainHeights.end()) + d.terrainSeparation.y;
}

// What the stage's views must show, from its file or else from its geometry: the work (build
// areas, anchors, the gap's floor) with the waiting traffic and the finish while building; the
// same out to where the traffic stops in the run. The framing adds the start platforms.
StageViews CameraViews(const StageData& d) {
    ViewRect work{{static_cast<float>(-d.gridWidth), static_cast<float>(-d.gridHeight)},
                  {static_cast<float>(d.gridWidth), static_cast<float>(d.gridHeight)}};
    if (!d.buildAreas.empty()) {
        work = ToView(d.buildAreas.front());
        for (const StageRect& a : d.buildAreas) work = work.Union(ToView(a));
    }
    for (Vec2 a : d.anchors) work = AddPoint(work, a);
    const float floor = std::min(d.fallDepth, LowestGround(d, work.min.x, work.max.x, work.min.y));
    work = AddPoint(work, {work.min.x, floor}).Grown({1, 0.5f});

    ViewRect build = work, test = work;
    if (!d.vehicles.empty()) {
        for (const StageVehicle& v : d.vehicles) {
            build = AddPoint(build, v.position + Vec2{0, 2});
            build = AddPoint(build, v.position);
        }
        test = AddPoint(build, {std::max(d.finish.x, d.stopMarker.x) + 2, work.max.y});
        build = AddPoint(build, {d.finish.x + 1.5f, work.max.y});
    }

    StageViews v;
    v.build = d.buildView ? ToView(*d.buildView) : build;
    v.test = d.testView ? ToView(*d.testView) : test;
    v.pan = d.panArea ? ToView(*d.panArea) : v.build.Union(v.test).Grown({2, 1});
    return v;
}

GameObject* BuildCamera(const StageData& d, BridgeSetup* setup) {
    GameObject* rig = GameObject::Create("CameraManager");
    GameObject* camGo = GameObject::Create("Main Camera", &rig->transform);
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = d.cameraFieldOfView;
    cam->backgroundColor = Color::FromBytes(126, 178, 222);
    auto* pan = camGo->AddComponent<PerspectivePan>();
    pan->Setup = setup;
    pan->cam = cam;
    camGo->AddComponent<BridgeBuilderGUI>()->bridgeSetup = setup;
    auto* flight = camGo->AddComponent<Lerper2>();
    flight->SetEnabled(false);  // the Play control, the way back and the finish switch it on

    // The two views the camera flies between, placed for the window by the framing.
    GameObject* testView = GameObject::Create("CameraTarget1", &rig->transform);
    GameObject* buildView = GameObject::Create("CameraTarget2", &rig->transform);
    flight->target1 = testView;
    flight->target2 = buildView;
    const StageViews views = CameraViews(d);
    auto* framing = rig->AddComponent<CameraFraming>();
    framing->BuildView = views.build;
    framing->TestView = views.test;
    framing->PanArea = views.pan;
    framing->BuildViewToPlatforms = !d.buildView;
    framing->TestViewToPlatforms = !d.testView;
    framing->Floor = GroundUnderside(d);
    framing->Nearest = d.cameraNearest;
    framing->Farthest = d.cameraFarthest;
    framing->Cam = cam;
    framing->Pan = pan;
    framing->Target1 = testView;
    framing->Target2 = buildView;

    // The run-start and return transition that the flights follow.
    GameObject::Create("AnimPlay")->AddComponent<AnimControl>();

    GameObject* swing = GameObject::Create("CanvasCamera");
    swing->AddComponent<Canvas>()->sortingOrder = 2;
    swing->AddComponent<RectTransform>();
    auto* move = camGo->AddComponent<CameraMovement>();
    move->SlideMove = BuildSwingSlider(swing);
    move->Multiplier = 30;
    move->SetEnabled(false);
    swing->SetActive(false);
    auto* hub = rig->AddComponent<SurroundCamera_Hub>();
    hub->_BSetup = setup;
    hub->Canvas_Camera = swing;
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
    look::WorldLayout w;
    w.map = d.map;
    w.theme = d.theme;
    w.heights = d.terrainHeights.empty() ? TerrainGenerator::DefaultHeights() : d.terrainHeights;
    w.separation = d.terrainSeparation;
    w.water = d.water;
    w.waterLevel = d.waterLevel;
    if (d.ship.present) {
        // A ship floats: without a level of its own the stage's water stands at its waterline,
        // and reaches forward as far as its course comes.
        if (!d.water) {
            float lowest = *std::min_element(w.heights.begin(), w.heights.end());
            w.water = true;
            w.waterLevel = std::max(d.ship.position.y - 0.3f * d.ship.size.y, lowest + 0.2f);
        }
        w.front = std::min(d.ship.position.z, d.ship.courseEnd) - 2;
    }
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

GameObject* BuildShip(GameObject* setupObject, const StageShip& course) {
    GameObject* ship = GameObject::Create("Ship");
    ship->tag = "ShipDestroy";
    ship->layer = Layers::Ship;
    auto* move = ship->AddComponent<MoveShip>();
    move->Setup = setupObject;
    if (!course.present) {
        // Moored out of sight: stages without a ship passage keep it still.
        ship->transform.SetPosition({0, -30, 40});
        auto* box = ship->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 2, 8};
        move->Cosmetic =
            Templates::Box("Cosmetic", &ship->transform, {0, 0, 0}, {3, 1.5f, 7}, Color::White());
        return ship;
    }
    // It faces along its course (its forward axis is z) and meets the beams' ship triggers by
    // its outline and depth as it passes under the bridge.
    const float dir = course.courseEnd > course.position.z ? 1.0f : -1.0f;
    ship->transform.SetPositionAndRotation(course.position, Quat::Euler(0, dir > 0 ? 0.0f : 180.0f, 0));
    const float w = course.size.x, h = course.size.y, length = 5;
    ship->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* box = ship->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {w, h, length};
    GameObject* model = look::ShipModel("Cosmetic", &ship->transform, w, h, length);
    move->Cosmetic = model;
    move->SpeedShip = course.speed;
    move->NonHydroMap = course.passage;
    move->HasCourse = true;

    // The end of its course, and a little before it the place where it starts to fade.
    auto volume = [&](const char* name, float z) {
        GameObject* v = GameObject::Create(name);
        v->tag = name;
        v->layer = Layers::Ship;
        v->transform.SetPosition({course.position.x, course.position.y, z});
        auto* b = v->AddComponent<BoxCollider>();
        b->isTrigger = true;
        b->size = {w + 2, h + 2, 1};
    };
    volume("ShipHilang", course.courseEnd - dir * 1.5f);
    volume("Ship", course.courseEnd);
    return ship;
}

void BuildAudio(BridgeSetup* setup) {
    GameObject* audio = GameObject::Create("Audio");
    auto* manager = audio->AddComponent<AudioManager>();
    audio->AddComponent<Audio_RealButton2>();  // what the start button presses
    GameObject* semi = GameObject::Create("AudioSemi", &audio->transform);
    auto* engineSource = semi->AddComponent<AudioSource>();
    engineSource->playOnAwake = false;
    engineSource->followTimeScale = true;  // slow motion slows the engines, a pause stills them
    auto* loop = semi->AddComponent<AudioSemiLoop>();
    loop->Audio = engineSource;
    GameObject* background = GameObject::Create("Background", &audio->transform);
    auto* bgSource = background->AddComponent<AudioSource>();
    bgSource->clip = SoundSynth::Water();
    bgSource->loop = true;
    bgSource->volume = 0.4f;
    // The pause panel's volume reaches the engine loop and the river too, the river kept below
    // the effects.
    manager->Other1 = engineSource;
    manager->Other2 = bgSource;
    manager->AdjustVol_Laut = 0.4f;
    setup->AudioObject = audio;
    setup->Audio = manager;
    setup->AudioSemi = loop;
    setup->BackgroundSound = bgSource;
}

void BuildFramePacing(BridgeSetup* setup) {
    GameObject::Create("Advanced FPS Counter")->AddComponent<FrameRateManager>();
    GameObject::Create("FPS_InGame")->AddComponent<FPS_InGame>();

    // Escape in a test run: time stands still under a "Paused" notice.
    GameObject* canvas = HudKit::CanvasRoot("PauseRunCanvas", 40);
    GameObject* notice =
        HudKit::Node("PausedNotice", &canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 64});
    HudKit::Panel(notice, {0.05f, 0.08f, 0.14f, 0.82f});
    HudKit::Label(HudKit::Fill("Label", &notice->transform), Tr("Paused"), 26, Color::White(),
                  TextAnchor::MiddleCenter, true);
    auto* pause = GameObject::Create("PauseSystem")->AddComponent<PauseSystem>();
    pause->pauseMenu = canvas;
    pause->setup = setup;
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

namespace {
std::optional<StageData> g_lastBuilt;
}  // namespace

const StageData* LastBuiltStage() {
    return g_lastBuilt ? &*g_lastBuilt : nullptr;
}

void BuildStageScene(const StageData& d) {
    g_lastBuilt = d;
    Layers::ApplyCollisionMatrix();
    // The undo history belongs to the stage left behind, however this one was opened.
    Operations::commands.clear();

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
    setup->MassVehicle =
        d.MassVehicle > 0 ? d.MassVehicle : (d.vehicles.empty() ? 0 : d.vehicles.front().mass);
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
    // The player sees just the points that can hold a beam: those inside a build area.
    if (!d.buildAreas.empty())
        inst->keep = [areas = d.buildAreas](Vec3 p) {
            for (const StageRect& r : areas)
                if (p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y) return true;
            return false;
        };
    setup->snapPoints = grid;

    GameObject* areas = GameObject::Create("BuildAreas");
    for (size_t i = 0; i < d.buildAreas.size(); ++i)
        AreaVolume("AreaSnap" + std::to_string(i), "AreaSnap", d.buildAreas[i], &areas->transform);
    for (size_t i = 0; i < d.forbidden.size(); ++i)
        AreaVolume("Forbidden" + std::to_string(i), "2DTrig", d.forbidden[i], &areas->transform);

    setup->Ship = BuildShip(setupGo, d.ship);
    BuildAudio(setup);
    BuildStageHud(d, setup);
    GameObject::Create("Force_Monitor")->AddComponent<Force_Monitor>()->Setup = setup;
    BuildRunVolumes(d);
    BuildTraffic(d, setup);
    BuildStageProgress(d, setup);
    BuildFramePacing(setup);
}

void RegisterStageScene(const StageData& d) {
    SceneManager::Register(d.code, [d] { BuildStageScene(d); });
}

BridgeSetup* CurrentStage() {
    return FindObjectOfType<BridgeSetup>();
}

}  // namespace sw
