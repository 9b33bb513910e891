#include "content/Traffic.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camera/Lerper2.h"
#include "content/Templates.h"
#include "engine/core/Hierarchy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/look/VehicleLooks.h"
#include "progression/ScoreManager.h"
#include "progression/TotalScoreMap.h"
#include "sharing/ShareButton.h"
#include "shell/SingleBar.h"
#include "simulation/ResetPhysics.h"
#include "stage/BridgeSetup.h"
#include "vehicles/Adjust_Vehicle.h"
#include "vehicles/COM_Move.h"
#include "vehicles/CarControl_Connect.h"
#include "vehicles/CarController.h"
#include "vehicles/NewPower.h"
#include "vehicles/Trailer_Whell_V2.h"
#include "vehicles/TrainController.h"
#include "vehicles/Truck_Control.h"
#include "vehicles/WorldPosFromWheelCollider.h"

namespace sw {

namespace {

constexpr float kWheelZ = 0.42f;  // the near and far wheel of an axle

// The shape of one kind of vehicle, in its root's space (the root sits at the body's middle).
struct Shape {
    float length;
    Vec3 bodyCenter, bodySize;  // the one solid box of the body
    float wheelRadius;
    float wheelTop;            // local y of the suspension tops
    float suspension;          // travel below the tops
    float springPerKg;         // suspension spring per wheel over the body mass (set-up factor / 10)
    std::vector<float> axles;  // local x of each axle, front first
    int drivenFromAxle;        // axles from this index on are driven
    Color paint, trim;
};

const Shape kCar{2.2f, {0, 0.05f, 0}, {2.2f, 0.45f, 1.0f}, 0.26f, -0.05f, 0.45f, 8, {0.72f, -0.72f}, 1,
                 Color::FromBytes(200, 46, 40), Color::FromBytes(150, 30, 28)};
const Shape kTruck{3.5f, {0, 0.15f, 0}, {3.5f, 0.5f, 1.1f}, 0.32f, -0.1f, 0.6f, 5, {1.2f, -1.1f}, 1,
                   Color::FromBytes(46, 92, 180), Color::FromBytes(226, 132, 40)};
const Shape kVan{2.5f,
                 {0, 0.3f, 0},
                 {2.5f, 0.9f, 1.0f},
                 0.28f,
                 -0.05f,
                 0.45f,
                 8,
                 {0.85f, -0.85f},
                 1,
                 Color::FromBytes(236, 236, 230),
                 Color::FromBytes(60, 62, 68)};
const Shape kTractor{2.1f, {0, 0.15f, 0}, {2.1f, 0.5f, 1.05f}, 0.3f, -0.05f, 0.5f, 8, {0.7f, -0.6f}, 1,
                     Color::FromBytes(236, 188, 40), Color::FromBytes(60, 62, 68)};

// The trailer of a tractor: a semi-trailer whose front rests on the tractor's coupling.
constexpr float kTrailerLength = 3.5f;
// Between the axles, so the trailer's weight loads both alike and the tractor stays level.
const Vec3 kCouplingOnTractor{0.05f, 0.35f, 0};
const Vec3 kCouplingOnTrailer{1.6f, -0.4f, 0};
const std::vector<float> kTrailerAxles{-0.95f, -1.4f};
constexpr float kTrailerWheelRadius = 0.3f;
constexpr float kTrailerSuspension = 0.4f;

const Shape kLocomotive{3.0f,
                        {0, 0.2f, 0},
                        {3.0f, 0.6f, 1.1f},
                        0.28f,
                        -0.05f,
                        0.35f,
                        6,
                        {1.05f, -1.05f},
                        0,
                        Color::FromBytes(40, 110, 70),
                        Color::FromBytes(34, 36, 40)};

// A train's wagons: coupled one behind the other, each rolling on two free axles.
constexpr float kWagonLength = 3.0f;
constexpr float kCouplingGap = 0.4f;
const std::vector<float> kWagonAxles{1.05f, -1.05f};

const Shape& ShapeOf(const std::string& kind) {
    if (kind == "truck") return kTruck;
    if (kind == "train") return kLocomotive;
    if (kind == "tractor") return kTractor;
    if (kind == "van") return kVan;
    return kCar;
}

// Where a wheel hangs with its suspension unloaded: the vehicle waits with its wheels just
// touching the ground and settles on its springs once it is freed.
float RestCentreY(const Shape& s) { return s.wheelTop - s.suspension; }

// How far a vehicle's springs give under its weight, as its painted body is drawn for.
float Sag(const Shape& s) {
    return std::min(9.81f / (4 * s.springPerKg), 0.9f * s.suspension);
}

// A visible wheel that follows its wheel collider: tyre, rim and spokes that show it turning.
GameObject* WheelView(const std::string& name, Transform* parent, WheelCollider* wheel, float radius) {
    GameObject* view = GameObject::Create(name, parent);
    look::PaintWheel(view, radius);
    auto* follow = view->AddComponent<WorldPosFromWheelCollider>();
    follow->wheelCollider = wheel;
    follow->SetPosition = true;
    follow->SetRotation = true;
    return view;
}

WheelCollider* AddWheel(GameObject* vehicle, const std::string& name, Vec3 top, float radius, float suspension,
                        float spring, float damper, float wheelMass) {
    GameObject* go = GameObject::Create(name, &vehicle->transform);
    go->tag = "WheelCollider";
    go->layer = Layers::Default;
    go->transform.SetLocalPosition(top);
    auto* w = go->AddComponent<WheelCollider>();
    w->radius = radius;
    w->suspensionDistance = suspension;
    // Rests fully extended; the load compresses it from there.
    w->suspensionSpring = {spring, damper, 0};
    w->mass = wheelMass;
    w->forwardFriction = 1;
    return w;
}

Rigidbody* Body(GameObject* root, float mass, Vec3 center, Vec3 size) {
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->angularDrag = 0.5f;
    // Frozen where it waits until the run supervisor frees it.
    rb->SetKinematic(true);
    auto* box = root->AddComponent<BoxCollider>();
    box->center = center;
    box->size = size;
    box->friction = 0.4f;
    return rb;
}

GameObject* BuildTrailer(GameObject* tractor, float mass) {
    GameObject* trailer = GameObject::Create("Trailer");
    trailer->tag = "Untagged";
    trailer->layer = Layers::Default;
    trailer->transform.SetPositionAndRotation(
        tractor->transform.TransformPoint(kCouplingOnTractor - kCouplingOnTrailer), tractor->transform.Rotation());
    Body(trailer, mass, {0, 0, 0}, {kTrailerLength, 0.8f, 1.1f});

    GameObject* com = GameObject::Create("COM", &trailer->transform);
    com->transform.SetLocalPosition({-0.2f, -0.2f, 0});

    // Its wheels stand on the same ground as the tractor's.
    const float groundY = tractor->transform.Position().y - RideHeight("tractor");
    const float centreY = groundY + kTrailerWheelRadius - trailer->transform.Position().y;
    const float wheelMass = mass / 10;
    const float spring = 80 * wheelMass, damper = 6 * wheelMass;
    auto* truck = trailer->AddComponent<Truck_Control>();
    auto* wheels = trailer->AddComponent<Trailer_Whell_V2>();
    wheels->COM = com;
    WheelCollider* colliders[4];
    int n = 0;
    for (size_t a = 0; a < kTrailerAxles.size(); ++a)
        for (float z : {-kWheelZ, kWheelZ}) {
            const Vec3 top{kTrailerAxles[a], centreY + kTrailerSuspension, z};
            const std::string name = "TrailerWheel" + std::to_string(n + 1);
            WheelCollider* w =
                AddWheel(trailer, name, top, kTrailerWheelRadius, kTrailerSuspension, spring, damper, wheelMass);
            GameObject* view = WheelView(name + "View", &trailer->transform, w, kTrailerWheelRadius);
            wheels->trailerWheels.push_back({w, view});
            colliders[n++] = w;
        }
    truck->wheel1 = colliders[0];
    truck->wheel2 = colliders[1];
    truck->wheel3 = colliders[2];
    truck->wheel4 = colliders[3];

    auto* sprung = trailer->AddComponent<look::SprungBody>();
    sprung->body = look::PaintTrailer(trailer, kTrailerLength);
    sprung->wheels = trailer->GetComponentsInChildren<WheelCollider>(true);
    sprung->restWheelY = centreY;
    sprung->sag = std::min(9.81f / (4 * 8.0f), 0.9f * kTrailerSuspension);

    // The kingpin: the trailer turns freely about the tractor's coupling.
    auto* hinge = trailer->AddComponent<HingeJoint>();
    hinge->anchor = kCouplingOnTrailer;
    hinge->axis = {0, 0, 1};
    hinge->SetConnectedBody(tractor->GetComponent<Rigidbody>());
    return trailer;
}

// The stretch of road a vehicle waits on; its top is the ground its wheels stand on.
void Platform(GameObject* landasan, Vec3 groundPoint, float length) {
    look::StartPad("Platform", &landasan->transform, groundPoint, length);
}


GameObject* LandasanMobil(const Scene* scene) {
    if (GameObject* existing = FindRootIn("LandasanMobil", scene)) return existing;
    return GameObject::Create("LandasanMobil");
}

// One wagon behind `ahead`, coupled to it by a pin halfway between them; its wheels stand on the
// ground the locomotive's stand on.
GameObject* BuildWagon(GameObject* ahead, float aheadLength, int index, float mass, float groundY,
                       Transform* train) {
    GameObject* wagon = GameObject::Create("Wagon" + std::to_string(index), train);
    wagon->layer = Layers::Default;
    const Shape& s = kLocomotive;
    const float back = aheadLength / 2 + kCouplingGap + kWagonLength / 2;
    wagon->transform.SetPositionAndRotation(ahead->transform.TransformPoint({-back, 0, 0}),
                                            ahead->transform.Rotation());
    Body(wagon, mass, {0, 0.2f, 0}, {kWagonLength, 0.6f, 1.1f});
    wagon->AddComponent<ResetPhysics>();

    const float centreY = groundY + s.wheelRadius - wagon->transform.Position().y;
    const float wheelMass = mass / 10;
    const float spring = s.springPerKg * mass, damper = 6 * wheelMass;
    int n = 0;
    for (float x : kWagonAxles)
        for (float z : {-kWheelZ, kWheelZ}) {
            const std::string name = "WagonWheel" + std::to_string(++n);
            WheelCollider* w = AddWheel(wagon, name, {x, centreY + s.suspension, z}, s.wheelRadius,
                                        s.suspension, spring, damper, wheelMass);
            WheelView(name + "View", &wagon->transform, w, s.wheelRadius);
        }

    auto* sprung = wagon->AddComponent<look::SprungBody>();
    sprung->body = look::PaintWagon(wagon, kWagonLength, index, kCouplingGap);
    sprung->wheels = wagon->GetComponentsInChildren<WheelCollider>(true);
    sprung->restWheelY = centreY;
    sprung->sag = Sag(s);

    auto* coupling = wagon->AddComponent<HingeJoint>();
    coupling->anchor = {kWagonLength / 2 + kCouplingGap / 2, 0.05f, 0};
    coupling->axis = {0, 0, 1};
    coupling->SetConnectedBody(ahead->GetComponent<Rigidbody>());
    return wagon;
}

}  // namespace

float RideHeight(const std::string& kind) {
    const Shape& s = ShapeOf(kind);
    return s.wheelRadius - RestCentreY(s);
}

GameObject* BuildVehicle(const StageVehicle& v) {
    ConstructionScope scope;
    const std::string& kind = v.kind;
    const Shape& s = ShapeOf(kind);
    const bool tractor = kind == "tractor";

    GameObject* root = GameObject::Create(kind == "truck"   ? "Truck"
                                          : tractor         ? "Tractor"
                                          : kind == "train" ? "Locomotive"
                                          : kind == "van"   ? "Van"
                                                            : "Car");
    root->tag = "Untagged";
    root->layer = Layers::Default;
    root->transform.SetPosition({v.position.x, v.position.y + RideHeight(kind), 0});
    Body(root, v.mass, s.bodyCenter, s.bodySize);

    GameObject* com = GameObject::Create("COM", &root->transform);
    com->transform.SetLocalPosition({0, -0.12f, 0});
    if (v.comShift != 0) com->AddComponent<COM_Move>()->EndMove = v.comShift;

    auto* adjust = root->AddComponent<Adjust_Vehicle>();
    adjust->_Mass = v.mass;
    adjust->_Torque = v.torque;
    adjust->Car = kind == "car" || kind == "van";
    adjust->Truck = kind == "truck" || kind == "train";
    adjust->HeadTruck = tractor;
    adjust->Adjust = true;

    auto* driver = root->AddComponent<CarController>();
    driver->COM = com;
    adjust->_carControll = driver;
    const float wheelMass = v.mass / 10;
    const float spring = s.springPerKg * v.mass, damper = 6 * wheelMass;
    for (size_t a = 0; a < s.axles.size(); ++a)
        for (float z : {-kWheelZ, kWheelZ}) {
            const std::string name = std::string(a == 0 ? "FrontWheel" : "RearWheel") + (z < 0 ? "Near" : "Far");
            WheelCollider* w = AddWheel(root, name, {s.axles[a], s.wheelTop, z}, s.wheelRadius, s.suspension, spring,
                                        damper, wheelMass);
            WheelView(name + "View", &root->transform, w, s.wheelRadius);
            if (static_cast<int>(a) >= s.drivenFromAxle) driver->MotorWheels.push_back({w});
            driver->BrakeWheels.push_back({w});
        }

    auto* drive = root->AddComponent<CarControl_Connect>();
    drive->_adjustVehicleScript = adjust;
    drive->InputPower = v.powerLevel1;
    drive->InputPWR_PL1 = v.powerLevel1;
    drive->InputPWR_PL2 = v.powerLevel2;
    drive->Tempo_PWR = v.tempoPower;
    drive->Tempo_Brake = v.tempoBrake;
    drive->InputBrake = v.inputBrake;
    drive->TempoBreak1 = v.tempoBreak1;
    drive->TempoBreak2 = v.tempoBreak2;
    drive->TempoPower1 = v.tempoPower1;

    auto* power = root->AddComponent<NewPower>();
    power->Front = v.front;
    power->AsTriggerFinish = v.canFinish;

    const look::VehicleKind look = kind == "truck"   ? look::VehicleKind::Truck
                                   : tractor         ? look::VehicleKind::Tractor
                                   : kind == "train" ? look::VehicleKind::Locomotive
                                   : kind == "van"   ? look::VehicleKind::Van
                                                     : look::VehicleKind::Car;
    // The leading vehicle wears red; the others the colours their places pick.
    const uint32_t paint =
        v.front ? 0 : static_cast<uint32_t>(std::lround(v.position.x * 7 + v.position.y * 3)) + 11;
    GameObject* body = look::PaintVehicle(root, look, paint);
    auto* sprung = root->AddComponent<look::SprungBody>();
    sprung->body = body;
    sprung->wheels = root->GetComponentsInChildren<WheelCollider>(true);
    sprung->restWheelY = RestCentreY(s);
    sprung->sag = Sag(s);

    const Vec3 ground{v.position.x, v.position.y, 0};
    GameObject* landasan = LandasanMobil(root->GetScene());
    Platform(landasan, ground, s.length);
    if (tractor && v.trailer) {
        BuildTrailer(root, v.mass);
        const float behind = kCouplingOnTractor.x - kCouplingOnTrailer.x;
        Platform(landasan, {ground.x + behind, ground.y, 0}, kTrailerLength);
    }
    if (kind == "train") {
        // The locomotive heads its train; the controller keeps the wagons with it.
        root->tag = "TrainHead";
        GameObject* train = GameObject::Create("Train");
        root->transform.SetParent(&train->transform, true);
        GameObject* ahead = root;
        float aheadLength = s.length;
        for (int i = 1; i <= v.carriages; ++i) {
            ahead = BuildWagon(ahead, aheadLength, i, v.carriageMass, ground.y, &train->transform);
            aheadLength = kWagonLength;
            Platform(landasan, {ahead->transform.Position().x, ground.y, 0}, kWagonLength);
        }
        train->AddComponent<TrainController>();
    }
    return root;
}

void BuildTraffic(const StageData& data, BridgeSetup* setup) {
    // Once per scene: the platform is the traffic's first object.
    const Scene* scene = setup ? setup->gameObject->GetScene() : nullptr;
    if (FindRootIn("LandasanMobil", scene)) return;
    ConstructionScope scope;
    LandasanMobil(scene);

    // The trailer takes its set-up from the first vehicle set-up of the scene: tractors first.
    std::vector<const StageVehicle*> order;
    for (const StageVehicle& v : data.vehicles) order.push_back(&v);
    std::stable_partition(order.begin(), order.end(),
                          [](const StageVehicle* v) { return v->kind == "tractor" && v->trailer; });
    bool trailerBuilt = false;
    for (const StageVehicle* v : order) {
        StageVehicle one = *v;
        // The run supervisors share one trailer per stage.
        if (one.kind == "tractor" && one.trailer) {
            if (trailerBuilt) one.trailer = false;
            trailerBuilt = true;
        }
        BuildVehicle(one);
    }

    // The start control of the test run: child 3 of the in-run buttons.
    if (GameObject* start = ChildOf(FindRootIn("2N_RealButton2", scene), 3)) {
        // The engine sound and the stage's free bodies know it by this name.
        start->name = "SC_StartChild";
        start->SetActive(true);
        auto* bar = start->AddComponent<SingleBar>();
        bar->StartVehicle = true;
        bar->Setup = setup;
    }

    GameObject* manager = FindRootIn("MapSceneManager", scene);
    if (!manager) manager = GameObject::Create("MapSceneManager");
    if (!manager->GetComponent<ScoreManager>()) manager->AddComponent<ScoreManager>()->SceneName = data.code;

    if (GameObject* finishPanel = ChildOf(FindRootIn("D_CanvasDisp", scene), 3))
        if (!finishPanel->transform.Find("Leader&Score"))
            GameObject::Create("Leader&Score", &finishPanel->transform)->AddComponent<TotalScoreMap>();

    if (setup && !setup->GetComponent<ShareButton>()) setup->gameObject->AddComponent<ShareButton>();

    if (GameObject* camera = ChildOf(FindRootIn("CameraManager", scene), 0))
        if (!camera->GetComponent<Lerper2>()) {
            // Switched on by the finish (and later by the camera flights).
            camera->AddComponent<Lerper2>()->SetEnabled(false);
        }
}

}  // namespace sw
