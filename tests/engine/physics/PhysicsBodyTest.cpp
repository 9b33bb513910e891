// Rigid bodies: mass as set, centre of mass and inertia, kinematic bodies, frozen axes, parts of
// a body, nested bodies, teleports and switching bodies off and on.

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"

namespace sw::test {
namespace {

class PhysicsBody : public PhysicsFixture {};

TEST_F(PhysicsBody, MassIsWhatIsSetWhateverTheColliders) {
    // An impulse changes speed by impulse / mass; a mass derived from the collider would not.
    struct Case {
        float mass;
        Vec3 size;
    } cases[] = {{1, {1, 1, 1}}, {10, {1, 1, 1}}, {10, {4, 0.2f, 1}}, {250, {0.1f, 0.1f, 1}}};
    Physics::gravity = {};
    for (const Case& c : cases) {
        GameObject* go = Box("box", {0, 0, 0}, c.size, c.mass);
        auto* rb = go->GetComponent<Rigidbody>();
        Step();
        rb->AddForce({10, 0, 0}, ForceMode::Impulse);
        Step();
        EXPECT_NEAR(rb->Velocity().x, 10 / c.mass, 1e-3f) << "mass " << c.mass;
        EXPECT_FLOAT_EQ(rb->Mass(), c.mass);
        engine.DestroyImmediate(go);
    }
}

TEST_F(PhysicsBody, ForceModesScaleByMassAndTime) {
    Physics::gravity = {};
    struct Case {
        ForceMode mode;
        float expected;  // speed after one step of (8, 0, 0) on 4 kg
    } cases[] = {{ForceMode::Force, 8.0f / 4 * 0.02f},
                 {ForceMode::Acceleration, 8.0f * 0.02f},
                 {ForceMode::Impulse, 8.0f / 4},
                 {ForceMode::VelocityChange, 8.0f}};
    for (const Case& c : cases) {
        GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1}, 4);
        auto* rb = go->GetComponent<Rigidbody>();
        Step();
        rb->AddForce({8, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // A force acts for one step only.
        Step();
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-4f);
        engine.DestroyImmediate(go);
    }
}

TEST_F(PhysicsBody, CentreOfMassFollowsCollidersUntilSet) {
    GameObject* go = GameObject::Create("body");
    go->transform.SetPosition({5, 0, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {1, 0, 0};
    box->size = {2, 1, 1};
    Physics::gravity = {};
    Step();
    EXPECT_NEAR(rb->CenterOfMass().x, 1, 1e-5f);
    EXPECT_NEAR(rb->WorldCenterOfMass().x, 6, 1e-5f);

    rb->SetCenterOfMass({-1, 0.5f, 0});
    Step();
    EXPECT_NEAR(rb->WorldCenterOfMass().x, 4, 1e-5f);
    EXPECT_NEAR(rb->WorldCenterOfMass().y, 0.5f, 1e-5f);

    // A trigger carries no mass; moving the solid collider moves the automatic centre.
    rb->ResetCenterOfMass();
    box->center = {-2, 0, 0};
    auto* trigger = go->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->center = {10, 0, 0};
    Step();
    EXPECT_NEAR(rb->CenterOfMass().x, -2, 1e-5f);
}

TEST_F(PhysicsBody, InertiaComesFromTheShapesScaledToTheMass) {
    Physics::gravity = {};
    struct Case {
        const char* shape;
        float mass;
        float inertia;
    } cases[] = {
        {"box 2x1", 6, 6 * (4 + 1) / 12.0f},
        {"circle r=0.5", 2, 0.5f * 2 * 0.25f},
        {"none", 3, 3 / 6.0f},  // no collider: a unit square of that mass
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.shape);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(c.mass);
        if (std::string(c.shape) == "box 2x1") go->AddComponent<BoxCollider>()->size = {2, 1, 1};
        if (std::string(c.shape) == "circle r=0.5") go->AddComponent<SphereCollider>();
        Step();
        EXPECT_NEAR(rb->InertiaTensor().z, c.inertia, 1e-3f * c.inertia) << c.shape;
        // An angular impulse of I turns the body at 1 rad/s.
        rb->AddTorque({0, 0, c.inertia}, ForceMode::Impulse);
        Step();
        EXPECT_NEAR(rb->AngularVelocity().z, 1, 1e-3f) << c.shape;
        engine.DestroyImmediate(go);
    }
    // A set inertia wins until reset.
    GameObject* go = Box("set", {}, {2, 1, 1}, 6);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetInertiaTensor({0, 0, 10});
    Step();
    rb->AddTorque({0, 0, 10}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(rb->AngularVelocity().z, 1, 1e-3f);
    rb->ResetInertiaTensor();
    EXPECT_NEAR(rb->InertiaTensor().z, 2.5f, 1e-3f);
}

TEST_F(PhysicsBody, DynamicBodiesMoveTheirTransformsAndTeleportWhenMoved) {
    GameObject* go = Box("box", {0, 10, 0.5f}, {1, 1, 1}, 1);
    auto* rb = go->GetComponent<Rigidbody>();
    Seconds(1);
    // Free fall for a second (sub-stepped symplectic Euler lands a little short of g/2).
    EXPECT_NEAR(go->transform.Position().y, 10 - 0.5f * 9.81f, 0.05f);
    EXPECT_FLOAT_EQ(go->transform.Position().z, 0.5f);  // z is kept, not simulated
    float speed = rb->Velocity().y;
    go->transform.SetPosition({3, 20, 0.5f});
    Step();
    EXPECT_NEAR(rb->Position().x, 3, 1e-5f);
    // The body kept its speed through the teleport.
    EXPECT_NEAR(rb->Velocity().y, speed - 9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(rb->Position().y, 20 + speed * 0.02f, 3e-3f);
    EXPECT_NEAR(go->transform.Position().y, rb->Position().y, 1e-5f);
}

TEST_F(PhysicsBody, KinematicBodiesFollowTheirTransformsAndDoNotFall) {
    GameObject* go = Box("platform", {0, 1, 0}, {4, 0.5f, 1}, 50);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    GameObject* crate = Box("crate", {0, 1.76f, 0}, {1, 1, 1}, 5);
    Seconds(1);
    EXPECT_NEAR(go->transform.Position().y, 1, 1e-6f);
    EXPECT_NEAR(crate->transform.Position().y, 1.75f, 0.02f);  // carried, not sinking in

    go->transform.SetPosition({0, 3, 0});
    Step();
    EXPECT_NEAR(rb->Position().y, 3, 1e-5f);
    // MovePosition travels during the step and lands exactly.
    rb->MovePosition({1, 3, 0});
    Step();
    EXPECT_NEAR(rb->Position().x, 1, 1e-5f);
    EXPECT_NEAR(go->transform.Position().x, 1, 1e-5f);

    rb->SetKinematic(false);
    Seconds(0.5f);
    EXPECT_LT(go->transform.Position().y, 2.5f);
}

TEST_F(PhysicsBody, FrozenAxesHoldThatMotion) {
    using RC = RigidbodyConstraints;
    struct Case {
        RC constraints;
        bool movesX, movesY, turns;
    } cases[] = {
        {RC::None, true, true, true},
        {RC::FreezeRotationZ, true, true, false},
        {RC::FreezePositionX | RC::FreezePositionY, false, false, true},  // a ground pin
        {RC::FreezePositionX, false, true, true},
        {RC::FreezePositionY, true, false, true},
        {RC::FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        GameObject* go = Box("body", {0, 5, 0}, {1, 1, 1}, 2);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->constraints = c.constraints;
        Step();
        for (int i = 0; i < 25; ++i) {
            rb->AddForce({20, 0, 0});
            rb->AddTorque({0, 0, 5});
            Step();
        }
        Vec3 p = go->transform.Position();
        float turned = std::fabs(rb->Rotation().ZRadians());
        SCOPED_TRACE(static_cast<int>(c.constraints));
        EXPECT_EQ(std::fabs(p.x) > 0.05f, c.movesX) << p.x;
        EXPECT_EQ(std::fabs(p.y - 5) > 0.05f, c.movesY) << p.y;
        EXPECT_EQ(turned > 0.05f, c.turns) << turned;
        engine.DestroyImmediate(go);
        Step();
    }
}

TEST_F(PhysicsBody, ChildCollidersArePartsOfTheBodyButNestedBodiesAreTheirOwn) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 1});
    // The body's only collider hangs 1 below it: the body comes to rest 1 above the ground.
    GameObject* body = GameObject::Create("body");
    body->transform.SetPosition({0, 3, 0});
    body->AddComponent<Rigidbody>()->SetMass(5);
    GameObject* foot = GameObject::Create("foot", &body->transform);
    foot->transform.SetLocalPosition({0, -1, 0});
    foot->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
    // A body of its own inside the first one's tree does not ride along.
    GameObject* rider = Box("rider", {5, 8, 0}, {0.5f, 0.5f, 1}, 1);
    rider->transform.SetParent(&body->transform);
    Seconds(2);
    EXPECT_NEAR(body->transform.Position().y, 1.1f, 0.03f);
    EXPECT_NEAR(foot->transform.Position().y, 0.1f, 0.03f);
    EXPECT_NEAR(rider->transform.Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(rider->transform.Position().x, 5, 0.03f);
    EXPECT_EQ(foot->GetComponent<BoxCollider>()->AttachedRigidbody(), body->GetComponent<Rigidbody>());
}

TEST_F(PhysicsBody, SwitchedOffBodiesLeaveAndComeBackWithTheirJoints) {
    // A bob on a hinge to the world, swinging.
    GameObject* bob = Box("bob", {2, 0, 0}, {0.2f, 0.2f, 1}, 1);
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->anchor = {-2, 0, 0};  // pinned at the world origin
    Seconds(0.5f);
    ASSERT_TRUE(hinge->IsConnected());
    EXPECT_NEAR(Vec3::Distance(bob->transform.Position(), {0, 0, 0}), 2, 0.01f);

    bob->SetActive(false);
    EXPECT_FALSE(bob->GetComponent<Rigidbody>()->IsSimulated());
    EXPECT_FALSE(hinge->IsConnected());
    Vec3 where = bob->transform.Position();
    Seconds(0.5f);
    EXPECT_EQ(bob->transform.Position(), where);

    // Back on, it hangs from where its anchor was when the joint was made again.
    bob->SetActive(true);
    Seconds(2);
    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_NEAR(Vec3::Distance(bob->transform.Position(), hinge->connectedAnchor), 2, 0.01f);
}

TEST_F(PhysicsBody, ManyLeavingInOneFrameLeaveTheRestAsTheyWere) {
    // A row of boxes, each resting on a peg of its own, its collider on a child (a part of its
    // body). Half the pegs go in one frame and some bodies are switched off.
    constexpr int kCount = 12;
    std::vector<GameObject*> pegs, boxes;
    for (int i = 0; i < kCount; ++i) {
        float x = 2.0f * static_cast<float>(i);
        pegs.push_back(Box("peg", {x, 0, 0}, {1, 1, 1}));
        GameObject* box = GameObject::Create("box");
        box->transform.SetPosition({x, 1, 0});
        box->AddComponent<Rigidbody>()->SetMass(1);
        GameObject* skin = GameObject::Create("skin", &box->transform);
        skin->AddComponent<BoxCollider>()->size = {1, 1, 1};
        boxes.push_back(box);
    }
    Seconds(0.5f);
    for (int i = 1; i < kCount; i += 2) Destroy(pegs[i]);
    for (int i = 0; i < kCount; i += 4) {
        boxes[i]->GetComponent<Rigidbody>()->SetEnabled(false);
        // At once, not at the next step: nothing may still take the body for its owner.
        EXPECT_EQ(
            boxes[i]->transform.GetChild(0)->gameObject->GetComponent<BoxCollider>()->AttachedRigidbody(),
            nullptr);
    }
    Seconds(1);

    EXPECT_EQ(physics->World().BodyCount(), static_cast<size_t>(kCount - kCount / 4));
    for (int i = 0; i < kCount; ++i) {
        float y = boxes[i]->transform.Position().y;
        auto* skin = boxes[i]->transform.GetChild(0)->gameObject->GetComponent<BoxCollider>();
        bool off = i % 4 == 0, pegGone = i % 2 == 1;
        if (off) {
            // Its collider stays where it was, static.
            EXPECT_NEAR(y, 1, 0.02f) << i;
            EXPECT_EQ(skin->AttachedRigidbody(), nullptr) << i;
        } else {
            EXPECT_EQ(skin->AttachedRigidbody(), boxes[i]->GetComponent<Rigidbody>()) << i;
            if (pegGone)
                EXPECT_LT(y, -2) << i;
            else
                EXPECT_NEAR(y, 1, 0.02f) << i;
        }
        // A camera ray finds each box's collider, on its body or on none.
        RaycastHit hit;
        Vec3 at = skin->transform->Position();
        ASSERT_TRUE(Physics::Raycast(Ray{{at.x, at.y, -10}, {0, 0, 1}}, hit)) << i;
        EXPECT_EQ(hit.collider, skin) << i;
        EXPECT_EQ(hit.rigidbody, off ? nullptr : boxes[i]->GetComponent<Rigidbody>()) << i;
    }
    // Switched on again, a body takes its collider back: with its peg gone meanwhile, it falls.
    Destroy(pegs[8]);
    auto* rb8 = boxes[8]->GetComponent<Rigidbody>();
    rb8->SetEnabled(true);
    Seconds(1);
    EXPECT_EQ(boxes[8]->transform.GetChild(0)->gameObject->GetComponent<BoxCollider>()->AttachedRigidbody(),
              rb8);
    EXPECT_LT(boxes[8]->transform.Position().y, -2);
    EXPECT_EQ(physics->World().BodyCount(), static_cast<size_t>(kCount - kCount / 4 + 1));
}

}  // namespace
}  // namespace sw::test
