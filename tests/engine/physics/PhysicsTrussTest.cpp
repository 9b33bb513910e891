// A bridge as the game builds it: a 16-unit Pratt truss of 59 beams on the 1-unit grid, each beam
// one body hinged to welded node halves, pinned at both banks, with a 1,500 kg vehicle on its
// wheels at mid-span. It must look like a bridge: little sag, no visible sway, no creep.
// Also: the same scene run twice ends bit for bit the same.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "PhysicsFixture.h"
#include "TrussBuilder.h"
#include "engine/physics/WheelCollider.h"

namespace sw::test {
namespace {

constexpr int kSteel = 8, kDeck = 9, kVehicle = 11;
constexpr float kSpan = 16;

struct Bridge {
    TrussBuilder truss;
    Rigidbody* mid = nullptr;  // a half of the node under the load
    GameObject* car = nullptr;
    std::vector<WheelCollider*> wheels;
};

void Layers() {
    Physics::IgnoreLayerCollision(kSteel, kSteel);
    Physics::IgnoreLayerCollision(kSteel, kDeck);
    Physics::IgnoreLayerCollision(kDeck, kDeck);
    Physics::IgnoreLayerCollision(kVehicle, kSteel);  // vehicles only meet the road
}

// Deck of 16 bars at y = 0, top chord at y = 2 from x = 1 to 15, verticals, and diagonals
// falling toward mid-span.
void BuildPratt(Bridge& b) {
    Layers();
    TrussBuilder& t = b.truss;
    t.NodeAt({0, 0}, true);
    t.NodeAt({kSpan, 0}, true);
    const float h = 2;
    for (int i = 0; i < 16; ++i) t.AddBeam({float(i), 0}, {float(i + 1), 0}, 20, kDeck);
    for (int i = 1; i < 15; ++i)
        if (i != 7 && i != 8) t.AddBeam({float(i), h}, {float(i + 1), h}, 15, kSteel);
    t.AddBeam({7, h}, {9, h}, 15, kSteel);  // no top node at mid-span: it would only hinge
    t.AddBeam({0, 0}, {1, h}, 15, kSteel);
    t.AddBeam({16, 0}, {15, h}, 15, kSteel);
    for (int i = 1; i <= 15; ++i)
        if (i != 8) t.AddBeam({float(i), 0}, {float(i), h}, 15, kSteel);
    for (int i = 1; i <= 7; ++i) {
        t.AddBeam({float(i), h}, {float(i + 1), 0}, 15, kSteel);
        t.AddBeam({float(16 - i), h}, {float(15 - i), 0}, 15, kSteel);
    }
    b.mid = t.nodes[t.NodeAt({8, 0})].left;
}

// 1,500 kg in all: a 1,420 kg body on four 20 kg wheels, a pair per axle.
void AddVehicle(Bridge& b, float x) {
    GameObject* car = GameObject::Create("car");
    car->layer = kVehicle;
    car->transform.SetPosition({x, 1.2f, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetMass(1420);
    auto* box = car->AddComponent<BoxCollider>();
    box->size = {3, 1, 1.8f};
    for (float wx : {-1.0f, 1.0f})
        for (float wz : {-0.8f, 0.8f}) {
            GameObject* w = GameObject::Create("wheel", &car->transform);
            w->layer = kVehicle;
            w->transform.SetLocalPosition({wx, -0.5f, wz});
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            b.wheels.push_back(wheel);
        }
    b.car = car;
}

// Largest gap between the two ends of any hinge.
float WorstHingeGap(const TrussBuilder& t) {
    float worst = 0;
    for (HingeJoint* h : t.hinges) {
        Rigidbody* other = h->ConnectedBody();
        Vec3 there = other ? other->transform->TransformPoint(h->connectedAnchor) : h->connectedAnchor;
        worst = std::max(worst, Vec3::Distance(h->transform->TransformPoint(h->anchor), there));
    }
    return worst;
}

class PhysicsTruss : public PhysicsFixture {
  protected:
    void CarriesAVehicleAtMidSpan(bool keepAwake);
};

void PhysicsTruss::CarriesAVehicleAtMidSpan(bool keepAwake) {
    Bridge b;
    BuildPratt(b);
    AddVehicle(b, 8);
    for (WheelCollider* w : b.wheels) w->brakeTorque = 2000;
    ASSERT_EQ(b.truss.beams.size(), 59u);
    if (keepAwake)
        for (Rigidbody* rb : engine.FindObjectsOfType<Rigidbody>()) rb->sleepThreshold = 0;

    float lo = 1e9f, hi = -1e9f, swayFirst = 0, swayEarly = 0, swayLate = 0, at10 = 0;
    for (int step = 1; step <= 3000; ++step) {
        Step();
        float y = b.mid->Position().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        if (step % 50 == 0) {  // sway: peak to peak over each second
            if (step == 50) swayFirst = hi - lo;
            if (step > 100 && step <= 250) swayEarly = std::max(swayEarly, hi - lo);
            if (step > 2750) swayLate = std::max(swayLate, hi - lo);
            lo = 1e9f;
            hi = -1e9f;
        }
        if (step == 500) at10 = y;
    }
    float sag = -b.mid->Position().y;
    float creep = sag + at10;  // how much further it sagged after the first ten seconds
    float gap = WorstHingeGap(b.truss);
    std::printf(
        "[ truss %s ] sag %.4f (%.2f %% of span), sway 0-1 s %.4f, 2-5 s %.4f, 55-60 s %.5f, "
        "creep 10-60 s %+.4f, worst hinge gap %.4f\n",
        keepAwake ? "kept awake" : "sleeping allowed", sag, 100 * sag / kSpan, swayFirst, swayEarly, swayLate,
        creep, gap);
    EXPECT_GT(sag, 0) << "the load bends it down";
    EXPECT_LT(sag, 0.01f * kSpan);
    EXPECT_LT(swayEarly, 0.05f);
    EXPECT_LT(swayLate, 0.002f);
    EXPECT_LT(creep, 0.005f);
    EXPECT_LT(gap, 0.01f);
    EXPECT_NEAR(b.car->transform.Position().x, 8, 0.05f) << "the car stays put on its brakes";
}

TEST_F(PhysicsTruss, CarriesAVehicleAtMidSpanLikeABridge) {
    CarriesAVehicleAtMidSpan(false);
}

// Kept awake, nothing hides drift: the bridge must still hold its shape for a minute.
TEST_F(PhysicsTruss, KeptAwakeItDoesNotCreepApart) {
    CarriesAVehicleAtMidSpan(true);
}

// Every transform of a bridge crossing, as raw bits.
std::vector<uint32_t> Crossing() {
    Engine engine;
    engine.AddSystem<PhysicsSystem>();
    Bridge b;
    BuildPratt(b);
    GameObject* bankL = GameObject::Create("bank");
    bankL->transform.SetPosition({-5, -0.5f, 0});
    bankL->layer = kDeck;
    bankL->AddComponent<BoxCollider>()->size = {10, 1.375f, 4};
    AddVehicle(b, -4);
    for (WheelCollider* w : b.wheels) w->motorTorque = 200;
    for (int i = 0; i < 200; ++i) engine.Frame(0.02f);
    std::vector<uint32_t> bits;
    for (GameObject* go : engine.Objects()) {
        Vec3 p = go->transform.Position();
        Quat q = go->transform.Rotation();
        float v[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        for (float f : v) {
            uint32_t u;
            std::memcpy(&u, &f, 4);
            bits.push_back(u);
        }
    }
    std::printf("[ crossing ] the car reached x = %.3f\n", b.car->transform.Position().x);
    return bits;
}

TEST(PhysicsDeterminism, SameSceneTwiceEndsBitIdentical) {
    std::vector<uint32_t> first = Crossing();
    std::vector<uint32_t> second = Crossing();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace sw::test
