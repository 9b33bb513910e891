// Colliders changed at run time: shapes rebuilt when a static or kinematic collider's centre or
// scale changes, colliders joining and leaving bodies, and components made before the physics.

#include "PhysicsFixture.h"

namespace sw::test {
namespace {

class PhysicsCollider : public PhysicsFixture {};

TEST_F(PhysicsCollider, StaticAndKinematicShapesFollowTheirFields) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 1});
    GameObject* lift = Box("lift", {20, -0.5f, 0}, {4, 1, 1}, 100);
    lift->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* a = Box("a", {0, 0.5f, 0}, {1, 1, 1}, 1);
    GameObject* b = Box("b", {20, 0.5f, 0}, {1, 1, 1}, 1);
    Seconds(0.5f);
    EXPECT_NEAR(a->transform.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b->transform.Position().y, 0.5f, 0.02f);

    floor->GetComponent<BoxCollider>()->center = {0, 1, 0};  // the floor's top rises by 1
    lift->transform.SetLocalScale({1, 3, 1});                // the lift's top rises by 1
    Seconds(1);
    EXPECT_NEAR(a->transform.Position().y, 1.5f, 0.03f);
    EXPECT_NEAR(b->transform.Position().y, 1.5f, 0.03f);
    Bounds bounds = lift->GetComponent<Collider>()->Bounds();
    EXPECT_NEAR(bounds.Max().y, 1, 1e-4f);
    EXPECT_NEAR(bounds.Size().x, 4, 1e-4f);
}

TEST_F(PhysicsCollider, CollidersJoinAndLeaveBodies) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 1});
    // Static until a Rigidbody is added, then it falls.
    GameObject* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    Seconds(0.5f);
    EXPECT_NEAR(crate->transform.Position().y, 3, 1e-6f);
    EXPECT_EQ(crate->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    auto* rb = crate->AddComponent<Rigidbody>();
    Seconds(1.5f);
    EXPECT_NEAR(crate->transform.Position().y, 0.5f, 0.02f);
    EXPECT_EQ(crate->GetComponent<Collider>()->AttachedRigidbody(), rb);

    // A collider added to a flying body at run time becomes part of it.
    GameObject* body = Box("body", {5, 4, 0}, {0.2f, 0.2f, 1}, 1);
    Step();
    GameObject* leg = GameObject::Create("leg", &body->transform);
    leg->transform.SetLocalPosition({0, -1.5f, 0});
    leg->AddComponent<BoxCollider>()->size = {0.5f, 1, 1};
    Seconds(2);
    EXPECT_NEAR(body->transform.Position().y, 2.0f, 0.03f) << "standing on its new leg";

    // Without its Rigidbody the crate's collider is static again: another crate lands on it.
    rb->SetEnabled(false);
    GameObject* top = Box("top", {0, 3, 0}, {1, 1, 1}, 1);
    Seconds(1.5f);
    // Two resting contacts, each keeping Box2D's skin of about 0.015.
    EXPECT_NEAR(top->transform.Position().y, 1.5f, 0.035f);
}

TEST(PhysicsSystemLate, ComponentsMadeBeforeTheSystemJoinIt) {
    Engine engine;
    GameObject* floor = GameObject::Create("floor");
    floor->transform.SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 1};
    GameObject* crate = GameObject::Create("crate");
    crate->transform.SetPosition({0, 2, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    engine.Frame(0.02f);
    EXPECT_FALSE(crate->GetComponent<Rigidbody>()->IsSimulated());
    engine.AddSystem<PhysicsSystem>();
    for (int i = 0; i < 100; ++i) engine.Frame(0.02f);
    EXPECT_NEAR(crate->transform.Position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace sw::test
