// What game code destroys between steps is out of the next step, whether or not the frame of
// the Destroy holds that step: a run must not depend on where the frames fall.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace sw::test {
namespace {

struct Case {
    const char* name;
    // A 1 kg crate that falls once the part goes: what holds it up, or (for its own body) what
    // carries it down.
    const char* part;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

struct Heights {
    float atDestroy, after;
};

// Where the crate is when the part is destroyed and 10 steps later, the frames then
// `frameSeconds` long.
Heights CrateAfter(const Case& c, float frameSeconds) {
    Engine engine;
    engine.AddSystem<PhysicsSystem>();
    GameObject* floor = GameObject::Create("floor");
    GameObject* slab = GameObject::Create("slab", &floor->transform);
    slab->transform.SetPosition({0, -0.5f, 0});
    slab->AddComponent<BoxCollider>()->size = {10, 1, 1};
    GameObject* crate = GameObject::Create("crate");
    const std::string part = c.part;
    // A falling crate to stop, or one held on the floor or by a pin to be let go.
    crate->transform.SetPosition({0, part == "body" ? 3.0f : 0.5f, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->SetMass(1);
    crate->AddComponent<BoxCollider>()->size = {1, 1, 1};
    // The pin on an object of its own, inside the crate: it goes with that object.
    GameObject* pin = nullptr;
    if (part == "joint") {
        crate->transform.SetPosition({20, 3, 0});
        pin = GameObject::Create("pin", &crate->transform);
        pin->AddComponent<HingeJoint>()->axis = {0, 0, 1};
    }
    for (int i = 0; i < 5; ++i) engine.Frame(Time::fixedDeltaTime);
    const float atDestroy = crate->transform.Position().y;

    if (part == "collider") Destroy(slab->GetComponent<BoxCollider>());
    if (part == "object") Destroy(floor);
    if (part == "joint") Destroy(pin);
    if (part == "body") Destroy(rb);
    const double until = Time::fixedTime + 10 * Time::fixedDeltaTime - 1e-6;
    while (Time::fixedTime < until) engine.Frame(frameSeconds);
    return {atDestroy, crate->transform.Position().y};
}

class PhysicsDestroy : public ::testing::TestWithParam<Case> {};

TEST_P(PhysicsDestroy, LeavesAtTheNextStepWhateverTheFrames) {
    // One step a frame: the frame of the Destroy steps before it ends. Four frames a step: it
    // ends first.
    const Heights paced = CrateAfter(GetParam(), Time::fixedDeltaTime);
    const Heights fine = CrateAfter(GetParam(), Time::fixedDeltaTime / 4);
    EXPECT_EQ(paced.atDestroy, fine.atDestroy);
    EXPECT_EQ(paced.after, fine.after);
    // And it did leave: the crate stopped where it was, or fell about 0.2 in the 0.2 s.
    if (std::string(GetParam().part) == "body")
        EXPECT_EQ(paced.after, paced.atDestroy);
    else
        EXPECT_NEAR(paced.atDestroy - paced.after, 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Parts, PhysicsDestroy,
                         ::testing::Values(Case{"Collider", "collider"}, Case{"ObjectWithChild", "object"},
                                           Case{"JointsObject", "joint"}, Case{"Body", "body"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::test
