// Trigger overlaps with depth, collision notices, ignored pairs and layers.

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"

namespace sw::test {
namespace {

class PhysicsTrigger : public PhysicsFixture {};

TEST_F(PhysicsTrigger, BodyFallingThroughEntersAndExitsOnce) {
    GameObject* zone = Box("zone", {0, 2, 0}, {4, 1, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneLog = zone->AddComponent<NoticeLog>();
    // The ball's collider is a part of its body: the body's object hears too.
    GameObject* ball = GameObject::Create("ball");
    ball->transform.SetPosition({0, 5, 0});
    ball->AddComponent<Rigidbody>();
    auto* bodyLog = ball->AddComponent<NoticeLog>();
    GameObject* shell = GameObject::Create("shell", &ball->transform);
    shell->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* shellLog = shell->AddComponent<NoticeLog>();

    Seconds(1.5f);  // falls about 11 units, straight through
    ASSERT_LT(ball->transform.Position().y, -2);
    for (NoticeLog* log : {bodyLog, shellLog}) {
        ASSERT_FALSE(log->lines.empty());
        EXPECT_EQ(log->lines.front(), "enter:zone");
        EXPECT_EQ(log->lines.back(), "exit:zone");
        EXPECT_EQ(log->Count("enter:zone"), 1);
        EXPECT_EQ(log->Count("exit:zone"), 1);
        EXPECT_GT(log->Count("stay:zone"), 0);
    }
    EXPECT_EQ(zoneLog->Count("enter:shell"), 1);
    EXPECT_EQ(zoneLog->Count("exit:shell"), 1);
}

TEST_F(PhysicsTrigger, KinematicBodyAlongZMeetsAStaticTriggerByDepth) {
    // A ship sails along z under a beam's trigger: the 2D outlines overlap all along, the depths
    // only in the middle. Static and kinematic bodies make no Box2D contact at all.
    struct Case {
        Vec3 shipStart;
        float zEnd;
        int enters;
    } cases[] = {
        {{0, 0, -6}, 6, 1},   // passes through the trigger's depth
        {{0, 0, -6}, -2, 0},  // stops short of it
        {{5, 0, -6}, 6, 0},   // beside it: depths overlap, outlines never do
    };
    for (const Case& c : cases) {
        GameObject* beam = Box("beam", {0, 0, 0}, {2, 2, 1});
        beam->GetComponent<BoxCollider>()->isTrigger = true;
        auto* beamLog = beam->AddComponent<NoticeLog>();
        GameObject* ship = Box("ship", c.shipStart, {1, 1, 2}, 100);
        ship->GetComponent<Rigidbody>()->SetKinematic(true);
        auto* shipLog = ship->AddComponent<NoticeLog>();
        Step();
        for (Vec3 p = c.shipStart; p.z < c.zEnd; p.z += 0.25f) {
            ship->transform.SetPosition(p);
            Step();
        }
        Step(3);
        SCOPED_TRACE("ship from x " + std::to_string(c.shipStart.x) + " to z " + std::to_string(c.zEnd));
        EXPECT_EQ(shipLog->Count("enter:beam"), c.enters);
        EXPECT_EQ(shipLog->Count("exit:beam"), c.enters);
        EXPECT_EQ(beamLog->Count("enter:ship"), c.enters);
        EXPECT_EQ(beamLog->Count("exit:ship"), c.enters);
        engine.DestroyImmediate(beam);
        engine.DestroyImmediate(ship);
    }
}

TEST_F(PhysicsTrigger, SwitchingAColliderOffSendsNoExitAndBackOnEntersAgain) {
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* crate = Box("crate", {0, 0, 0}, {1, 1, 1}, 1);
    crate->GetComponent<Rigidbody>()->useGravity = false;
    auto* log = crate->AddComponent<NoticeLog>();
    Step(3);
    ASSERT_EQ(log->Count("enter:zone"), 1);
    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(3);
    EXPECT_EQ(log->Count("exit:zone"), 0);
    crate->GetComponent<BoxCollider>()->SetEnabled(true);
    Step(3);
    EXPECT_EQ(log->Count("enter:zone"), 2);
    EXPECT_EQ(log->Count("exit:zone"), 0);
}

TEST_F(PhysicsTrigger, BecomingATriggerAtRunTimeLetsBodiesThrough) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 1});
    GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    auto* log = crate->AddComponent<NoticeLog>();
    Seconds(0.5f);
    ASSERT_NEAR(crate->transform.Position().y, 0.5f, 0.02f);
    floor->GetComponent<BoxCollider>()->isTrigger = true;
    Seconds(1);
    EXPECT_LT(crate->transform.Position().y, -2);
    EXPECT_EQ(log->Count("left:floor"), 1);
    EXPECT_EQ(log->Count("enter:floor"), 1);
    EXPECT_EQ(log->Count("exit:floor"), 1);
}

TEST_F(PhysicsTrigger, CollisionsNotifyBothSidesAboutTheOther) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {10, 1, 1});
    auto* groundLog = ground->AddComponent<NoticeLog>();
    GameObject* crate = Box("crate", {0, 2.5f, 0}, {1, 1, 1}, 2);
    auto* crateLog = crate->AddComponent<NoticeLog>();
    Seconds(1.5f);
    ASSERT_EQ(crateLog->Count("hit:ground"), 1);
    ASSERT_EQ(groundLog->Count("hit:crate"), 1);
    const Collision& hit = crateLog->collisions[0];
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // It fell 2 units: about 6.3 m/s at the touch, the ground rising toward it.
    EXPECT_NEAR(hit.relativeVelocity.y, 6.26f, 0.3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0, 0.02f);
    EXPECT_EQ(groundLog->collisions[0].rigidbody, crate->GetComponent<Rigidbody>());
    EXPECT_NEAR(groundLog->collisions[0].relativeVelocity.y, -6.26f, 0.3f);

    crate->transform.SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(crateLog->Count("left:ground"), 1);
    EXPECT_EQ(groundLog->Count("left:crate"), 1);
}

TEST_F(PhysicsTrigger, IgnoredPairsAndLayersPassThrough) {
    struct Case {
        const char* what;
        bool ignorePair, ignoreLayers;
        bool passes;
    } cases[] = {{"plain", false, false, false},
                 {"ignored pair", true, false, true},
                 {"ignored layers", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 1});
        floor->layer = 3;
        GameObject* crate = Box("crate", {0, 1, 0}, {1, 1, 1}, 1);
        crate->layer = 4;
        Step();
        if (c.ignorePair)
            Physics::IgnoreCollision(crate->GetComponent<Collider>(), floor->GetComponent<Collider>());
        if (c.ignoreLayers) Physics::IgnoreLayerCollision(3, 4);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(4, 3), c.ignoreLayers);
        Seconds(1);
        EXPECT_EQ(crate->transform.Position().y < -1, c.passes) << crate->transform.Position().y;
        Physics::IgnoreLayerCollision(3, 4, false);
        engine.DestroyImmediate(floor);
        engine.DestroyImmediate(crate);
    }
}

TEST_F(PhysicsTrigger, IgnoringEndsAContactAndEndsWithTheCollider) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 1});
    GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    auto* log = crate->AddComponent<NoticeLog>();
    Seconds(0.5f);
    ASSERT_EQ(log->Count("hit:floor"), 1);
    auto* a = crate->GetComponent<Collider>();
    auto* b = floor->GetComponent<Collider>();
    Physics::IgnoreCollision(a, b);
    EXPECT_TRUE(Physics::GetIgnoreCollision(b, a));
    Step(2);
    EXPECT_EQ(log->Count("left:floor"), 1) << "an existing contact ends";
    // Switching the floor off forgets the pair: back on, the crate lands on it again.
    b->SetEnabled(false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(a, b));
    b->SetEnabled(true);
    crate->transform.SetPosition({0, 2, 0});
    Seconds(1);
    EXPECT_NEAR(crate->transform.Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTrigger, ManyTriggersOfALayerMeetTheFewBodiesAroundThemAsEver) {
    // A row of tap-point triggers, far more than the bodies their layer meets (their pairs are
    // then looked for from the bodies' side): a body moved along the row enters and leaves each
    // once, but not one at another depth, one it ignores or one on its own body; and two
    // triggers of the row's layer still meet each other.
    Physics::gravity = {};
    std::vector<NoticeLog*> logs;
    for (int i = 0; i < 10; ++i) {
        GameObject* tap =
            Box("tap" + std::to_string(i), {float(i), 0, i == 4 ? 5.0f : 0.0f}, {0.5f, 0.5f, 1});
        tap->layer = 12;
        tap->GetComponent<BoxCollider>()->isTrigger = true;
        logs.push_back(tap->AddComponent<NoticeLog>());
    }
    GameObject* feeler = Box("feeler", {2.2f, 0, 0}, {0.3f, 0.3f, 1}, 1);
    feeler->layer = 12;
    feeler->GetComponent<BoxCollider>()->isTrigger = true;
    feeler->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* ball = Ball("ball", {-2, 0, 0}, 0.25f, 1);
    ball->GetComponent<Rigidbody>()->SetKinematic(true);
    auto* ballLog = ball->AddComponent<NoticeLog>();
    GameObject* own = GameObject::Create("own", &ball->transform);
    own->layer = 12;
    own->AddComponent<SphereCollider>()->isTrigger = true;
    auto* ownLog = own->AddComponent<NoticeLog>();
    Step();
    Physics::IgnoreCollision(ball->GetComponent<Collider>(),
                             GameObject::Find("tap6")->GetComponent<Collider>());
    for (float x = -2; x < 12; x += 0.1f) {
        ball->transform.SetPosition({x, 0, 0});
        Step();
    }
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("tap " + std::to_string(i));
        const int ballMeets = i == 4 || i == 6 ? 0 : 1, ownMeets = i == 4 ? 0 : 1;
        const std::string tap = "tap" + std::to_string(i);
        EXPECT_EQ(logs[i]->Count("enter:ball"), ballMeets);
        EXPECT_EQ(logs[i]->Count("exit:ball"), ballMeets);
        EXPECT_EQ(logs[i]->Count("enter:own"), ownMeets);
        EXPECT_EQ(logs[i]->Count("exit:own"), ownMeets);
        EXPECT_EQ(ownLog->Count("enter:" + tap), ownMeets);
        // The body's object hears what each of its colliders meets.
        EXPECT_EQ(ballLog->Count("enter:" + tap), ballMeets + ownMeets);
        EXPECT_EQ(ballLog->Count("exit:" + tap), ballMeets + ownMeets);
    }
    EXPECT_EQ(ballLog->CountPrefix("enter:own") + ownLog->CountPrefix("enter:ball"), 0);
    EXPECT_EQ(logs[2]->Count("enter:feeler"), 1);
    EXPECT_EQ(logs[2]->Count("exit:feeler"), 0);
    EXPECT_EQ(logs[2]->lines.back(), "stay:feeler");
}

TEST_F(PhysicsTrigger, TriggersOfIdleLayersLookForNothingUntilCleared) {
    // A resting body inside two triggers, one of them on the idle layer; another trigger inside
    // the idle one; and a body of the idle layer inside the first.
    Physics::gravity = {};
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* tap = Box("tap", {0, 0, 0}, {1, 1, 1});
    tap->layer = 12;
    tap->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* feeler = Box("feeler", {0.3f, 0, 0}, {0.2f, 0.2f, 1}, 1);
    feeler->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* body = Box("body", {0, 0, 0}, {0.5f, 0.5f, 1}, 1);
    GameObject* idleBody = Box("idleBody", {1.5f, 1.5f, 0}, {0.5f, 0.5f, 1}, 1);
    idleBody->layer = 12;
    auto* log = body->AddComponent<NoticeLog>();
    auto* tapLog = tap->AddComponent<NoticeLog>();
    auto* zoneLog = zone->AddComponent<NoticeLog>();
    Step(2);
    EXPECT_EQ(log->Count("enter:zone"), 1);
    EXPECT_EQ(log->Count("enter:tap"), 1);
    EXPECT_EQ(tapLog->Count("enter:feeler"), 1);
    EXPECT_EQ(zoneLog->Count("enter:idleBody"), 1);

    physics->World().idleTriggerLayers = 1u << 12;
    Step(3);
    // Only the idle trigger could find the plain body: that pair ends. The rest stay.
    EXPECT_EQ(log->Count("exit:tap"), 1);
    EXPECT_EQ(log->Count("exit:zone"), 0);
    EXPECT_EQ(tapLog->Count("exit:feeler"), 0);
    EXPECT_EQ(tapLog->lines.back(), "stay:feeler");
    EXPECT_EQ(zoneLog->Count("exit:idleBody"), 0);

    physics->World().idleTriggerLayers = 0;
    Step();
    EXPECT_EQ(log->Count("enter:tap"), 2);
}

}  // namespace
}  // namespace sw::test
