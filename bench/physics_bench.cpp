// Physics speed: a 16-unit Pratt truss of 59 beams carrying a 1,500 kg vehicle on four wheels at
// mid-span, the two halves of each node riding on one body as in the game (26 bodies fewer and
// no welds), stepped 1,000 times at 0.02 s through our components
// (engine.Frame with the PhysicsSystem), against the same bodies and joints stepped through
// Box2D directly with the same settings. Everything is kept awake, so each step does the full
// solve a bridge does while vehicles cross it.
//
// The last line reads: physics ratio=<ours/raw> steps_per_s=<ours>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

constexpr int kSteps = 1000;
constexpr float kDt = 0.02f;
constexpr float kBar = 0.375f;
constexpr float kNodeMass = 10;
constexpr int kSteel = 8, kDeck = 9, kVehicle = 11;

struct Member {
    b2Vec2 a, b;
    float massPerUnit;
    bool deck;
};

// The bridge as a list of members; both sides build from it.
std::vector<Member> Pratt() {
    std::vector<Member> m;
    const float h = 2;
    for (int i = 0; i < 16; ++i) m.push_back({{float(i), 0}, {float(i + 1), 0}, 20, true});
    for (int i = 1; i < 15; ++i)
        if (i != 7 && i != 8) m.push_back({{float(i), h}, {float(i + 1), h}, 15, false});
    m.push_back({{7, h}, {9, h}, 15, false});
    m.push_back({{0, 0}, {1, h}, 15, false});
    m.push_back({{16, 0}, {15, h}, 15, false});
    for (int i = 1; i <= 15; ++i)
        if (i != 8) m.push_back({{float(i), 0}, {float(i), h}, 15, false});
    for (int i = 1; i <= 7; ++i) {
        m.push_back({{float(i), h}, {float(i + 1), 0}, 15, false});
        m.push_back({{float(16 - i), h}, {float(15 - i), 0}, 15, false});
    }
    return m;
}

bool Pinned(b2Vec2 p) {
    return p.y == 0 && (p.x == 0 || p.x == 16);
}

// ---------------------------------------------------------------- through our components

class OurBridge {
  public:
    OurBridge() {
        engine_.AddSystem<sw::PhysicsSystem>();
        sw::Physics::IgnoreLayerCollision(kSteel, kSteel);
        sw::Physics::IgnoreLayerCollision(kSteel, kDeck);
        sw::Physics::IgnoreLayerCollision(kDeck, kDeck);
        sw::Physics::IgnoreLayerCollision(kVehicle, kSteel);
        for (const Member& m : Pratt()) Beam(m);
        Vehicle();
        for (sw::Rigidbody* rb : engine_.FindObjectsOfType<sw::Rigidbody>()) rb->sleepThreshold = 0;
        engine_.Frame(kDt);  // the bodies exist from here on
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) engine_.Frame(kDt);
    }
    float MidY() const { return mid_->Position().y; }

  private:
    struct Node {
        b2Vec2 at;
        sw::Rigidbody *left, *right;
    };
    Node& NodeAt(b2Vec2 p) {
        for (Node& n : nodes_)
            if (n.at == p) return n;
        Node n{p, nullptr, nullptr};
        for (int side = 0; side < 2; ++side) {
            sw::GameObject* go = sw::GameObject::Create("node");
            go->transform.SetPosition({p.x, p.y, 0});
            auto* rb = go->AddComponent<sw::Rigidbody>();
            rb->SetMass(kNodeMass);
            (side ? n.right : n.left) = rb;
        }
        auto* weld = n.right->gameObject->AddComponent<sw::FixedJoint>();
        weld->oneBody = true;
        weld->SetConnectedBody(n.left);
        nodes_.push_back(n);
        return nodes_.back();
    }
    void Beam(const Member& m) {
        b2Vec2 d = m.b - m.a;
        float length = d.Length();
        int layer = m.deck ? kDeck : kSteel;
        sw::GameObject* beam = sw::GameObject::Create("beam");
        beam->layer = layer;
        beam->transform.SetPosition({(m.a.x + m.b.x) / 2, (m.a.y + m.b.y) / 2, 0});
        beam->transform.SetEulerAngles({0, 0, std::atan2(d.y, d.x) * sw::kRad2Deg - 90});
        beam->AddComponent<sw::Rigidbody>()->SetMass(m.massPerUnit * length);
        sw::GameObject* bar = sw::GameObject::Create("bar", &beam->transform);
        bar->layer = layer;
        bar->transform.SetLocalScale({kBar, length, 0.3f});
        bar->AddComponent<sw::BoxCollider>();
        for (int end = 0; end < 2; ++end) {
            b2Vec2 at = end ? m.b : m.a, other = end ? m.a : m.b;
            sw::GameObject* part = sw::GameObject::Create("end", &beam->transform);
            part->transform.SetLocalPosition({0, end ? length / 2 : -length / 2, 0});
            auto* hinge = part->AddComponent<sw::HingeJoint>();
            hinge->axis = {0, 0, 1};
            if (Pinned(at)) continue;
            Node& n = NodeAt(at);
            hinge->SetConnectedBody(other.x < at.x ? n.left : n.right);
            if (at == b2Vec2(8, 0)) mid_ = n.left;
        }
    }
    void Vehicle() {
        sw::GameObject* car = sw::GameObject::Create("car");
        car->layer = kVehicle;
        car->transform.SetPosition({8, 1.2f, 0});
        car->AddComponent<sw::Rigidbody>()->SetMass(1420);
        car->AddComponent<sw::BoxCollider>()->size = {3, 1, 1.8f};
        for (float x : {-1.0f, 1.0f})
            for (float z : {-0.8f, 0.8f}) {
                sw::GameObject* w = sw::GameObject::Create("wheel", &car->transform);
                w->layer = kVehicle;
                w->transform.SetLocalPosition({x, -0.5f, z});
                auto* wheel = w->AddComponent<sw::WheelCollider>();
                wheel->radius = 0.35f;
                wheel->brakeTorque = 2000;
            }
    }

    sw::Engine engine_;
    std::vector<Node> nodes_;
    sw::Rigidbody* mid_ = nullptr;
};

// ---------------------------------------------------------------- Box2D directly

class RawBridge {
  public:
    RawBridge() : world_({0, -9.81f}) {
        world_.SetAllowSleeping(false);
        world_.SetAutoClearForces(false);
        b2BodyDef bd;
        ground_ = world_.CreateBody(&bd);
        for (const Member& m : Pratt()) Beam(m);
        Vehicle();
    }
    void Run(int steps) {
        int n = sw::Physics::subSteps;
        float h = kDt / n;
        for (int s = 0; s < steps; ++s) {
            for (int k = 0; k < n; ++k)
                world_.Step(h, sw::Physics::velocityIterations, sw::Physics::positionIterations);
            world_.ClearForces();
        }
    }
    float MidY() const { return mid_->GetPosition().y; }

  private:
    struct Node {
        b2Vec2 at;
        b2Body *left, *right;
    };
    // Fixtures of density 0 leave this mass alone, as in the components.
    b2Body* Dynamic(b2Vec2 p, float angle, float mass, float inertia, float angularDamping = 0.05f) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = p;
        bd.angle = angle;
        bd.angularDamping = angularDamping;  // 0.05: Unity's default angular drag, as the components have
        b2Body* b = world_.CreateBody(&bd);
        b2MassData md{mass, {0, 0}, inertia};
        b->SetMassData(&md);
        return b;
    }
    Node& NodeAt(b2Vec2 p) {
        for (Node& n : nodes_)
            if (n.at == p) return n;
        // The two halves as one body.
        b2Body* pin = Dynamic(p, 0, 2 * kNodeMass, 2 * kNodeMass / 6);
        Node n{p, pin, pin};
        nodes_.push_back(n);
        return nodes_.back();
    }
    void Beam(const Member& m) {
        b2Vec2 d = m.b - m.a;
        float length = d.Length();
        float mass = m.massPerUnit * length;
        b2Body* body = Dynamic(0.5f * (m.a + m.b), std::atan2(d.y, d.x) - 0.5f * b2_pi, mass,
                               mass * (kBar * kBar + length * length) / 12);
        b2PolygonShape box;
        box.SetAsBox(kBar / 2, length / 2);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 0;
        fd.friction = 0.6f;
        fd.filter.categoryBits = m.deck ? 1 : 4;
        fd.filter.maskBits = m.deck ? 2 : 0;
        body->CreateFixture(&fd);
        for (int end = 0; end < 2; ++end) {
            b2Vec2 at = end ? m.b : m.a, other = end ? m.a : m.b;
            b2Body* to = ground_;
            if (!Pinned(at)) {
                Node& n = NodeAt(at);
                to = other.x < at.x ? n.left : n.right;
                if (at == b2Vec2(8, 0)) mid_ = n.left;
            }
            b2RevoluteJointDef rd;
            rd.Initialize(to, body, at);
            world_.CreateJoint(&rd);
        }
    }
    void Vehicle() {
        b2Body* car = Dynamic({8, 1.2f}, 0, 1420, 1420 * (9 + 1) / 12.0f);
        b2PolygonShape box;
        box.SetAsBox(1.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 0;
        fd.friction = 0.6f;
        fd.filter.categoryBits = 2;
        fd.filter.maskBits = 1;
        car->CreateFixture(&fd);
        for (float x : {-1.0f, 1.0f})
            for (int pair = 0; pair < 2; ++pair) {
                b2Vec2 rest(8 + x, 1.2f - 0.5f - 0.15f);
                b2Body* wheel = Dynamic(rest, 0, 20, 0.5f * 20 * 0.35f * 0.35f, 0);
                b2CircleShape circle;
                circle.m_radius = 0.35f;
                b2FixtureDef wf;
                wf.shape = &circle;
                wf.density = 0;
                wf.friction = 1;
                wf.filter.categoryBits = 2;
                wf.filter.maskBits = 1;
                wheel->CreateFixture(&wf);
                b2WheelJointDef jd;
                jd.Initialize(car, wheel, rest, {0, 1});
                jd.enableLimit = true;
                jd.lowerTranslation = -0.15f;
                jd.upperTranslation = 0.15f;
                jd.stiffness = 35000;
                jd.damping = 4500;
                jd.enableMotor = true;
                jd.motorSpeed = 0;
                jd.maxMotorTorque = 2000;
                world_.CreateJoint(&jd);
            }
    }
    b2World world_;
    b2Body* ground_;
    std::vector<Node> nodes_;
    b2Body* mid_ = nullptr;
};

// ---------------------------------------------------------------- timing

// Fastest run of each side, the least disturbed by anything else on the machine (seconds per
// 1,000 steps). Printed after the benchmark table, as the last line.
struct Summary {
    double ours = 0, raw = 0;
    ~Summary() {
        if (ours <= 0 || raw <= 0) return;
        std::printf(
            "ours %.3f ms per step, Box2D directly %.3f ms per step (%d sub-steps, %d velocity / %d "
            "position iterations)\n",
            1e3 * ours / kSteps, 1e3 * raw / kSteps, sw::Physics::subSteps, sw::Physics::velocityIterations,
            sw::Physics::positionIterations);
        std::printf("physics ratio=%.3f steps_per_s=%.0f\n", ours / raw, kSteps / ours);
        std::fflush(stdout);
    }
} g_summary;

template <class Bridge>
void RunBridge(benchmark::State& state, double& best) {
    float sag = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bridge = std::make_unique<Bridge>();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        bridge->Run(kSteps);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        best = best > 0 ? std::min(best, seconds) : seconds;
        sag = -bridge->MidY();
        bridge.reset();
        state.ResumeTiming();
    }
    state.counters["sag"] = sag;
}

void BM_OurComponents(benchmark::State& state) {
    RunBridge<OurBridge>(state, g_summary.ours);
}
void BM_Box2DDirect(benchmark::State& state) {
    RunBridge<RawBridge>(state, g_summary.raw);
}

// A pointer pick on the same bridge: a camera ray from z = -10, with the sync that comes first.
void BM_CameraRaycast(benchmark::State& state) {
    auto bridge = std::make_unique<OurBridge>();
    sw::Physics::autoSyncTransforms = state.range(0) != 0;
    int i = 0, hits = 0;
    for (auto _ : state) {
        sw::RaycastHit hit;
        float x = static_cast<float>(i++ % 160) * 0.1f;
        hits += sw::Physics::Raycast(sw::Ray{{x, 0.1f, -10}, {0, 0, 1}}, hit);
    }
    sw::Physics::autoSyncTransforms = true;
    state.counters["hit_share"] = static_cast<double>(hits) / std::max(1, i);
}

BENCHMARK(BM_CameraRaycast)->ArgName("autoSync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurComponents)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Box2DDirect)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
