// The separate 2D world: shapes follow their transforms and report trigger overlaps; they never
// meet the physics world.

#include "PhysicsFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace sw::test {
namespace {

class PhysicsTrigger2D : public PhysicsFixture {
  protected:
    GameObject* Square(const std::string& name, Vec3 at, Vec2 size, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform.SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
};

TEST_F(PhysicsTrigger2D, BodyMovedByItsTransformEntersAndExitsOnce) {
    GameObject* slot = Square("slot", {0, 0, 0}, {1, 1}, true);
    auto* slotLog = slot->AddComponent<NoticeLog>();
    GameObject* piece = Square("piece", {-3, 0, 0}, {0.5f, 0.5f}, false);
    piece->AddComponent<Rigidbody2D>();
    auto* pieceLog = piece->AddComponent<NoticeLog>();
    for (float x = -3; x <= 3; x += 0.1f) {
        piece->transform.SetPosition({x, 0, 5});  // z means nothing to the 2D world
        Step();
    }
    EXPECT_EQ(pieceLog->Count("enter2d:slot"), 1);
    EXPECT_EQ(pieceLog->Count("exit2d:slot"), 1);
    EXPECT_EQ(slotLog->Count("enter2d:piece"), 1);
    EXPECT_EQ(slotLog->Count("exit2d:piece"), 1);
    // Entered within the step that first overlapped: 0.75 apart at most.
    int stays = pieceLog->Count("stay2d:slot");
    EXPECT_NEAR(stays, 15, 2);
    // Nothing of the physics world heard of it.
    EXPECT_EQ(pieceLog->CountPrefix("enter:"), 0);
}

TEST_F(PhysicsTrigger2D, NeedsAMovingBodyAndFollowsSizeChanges) {
    GameObject* slot = Square("slot", {0, 0, 0}, {1, 1}, true);
    auto* log = slot->AddComponent<NoticeLog>();
    GameObject* other = Square("static", {2, 0, 0}, {1, 1}, false);
    Step(2);
    auto* box = slot->GetComponent<BoxCollider2D>();
    box->size = {5, 1};  // now reaching the other square
    Step(2);
    EXPECT_EQ(log->CountPrefix("enter2d"), 0) << "two static shapes make no pair";
    auto* rb = other->AddComponent<Rigidbody2D>();
    rb->simulated = false;
    Step(2);
    EXPECT_EQ(log->CountPrefix("enter2d"), 0) << "a body that is not simulated takes no part";
    rb->simulated = true;
    Step(2);
    EXPECT_EQ(log->Count("enter2d:static"), 1);
    box->size = {1, 1};
    Step(2);
    EXPECT_EQ(log->Count("exit2d:static"), 1);
}

TEST_F(PhysicsTrigger2D, RotationAndScaleShapeTheOutline) {
    GameObject* bar = Square("bar", {0, 0, 0}, {1, 1}, true);
    bar->transform.SetLocalScale({4, 0.2f, 1});  // 4 wide, 0.2 high
    GameObject* dot = GameObject::Create("dot");
    dot->transform.SetPosition({0, 1.5f, 0});
    dot->AddComponent<CircleCollider2D>()->radius = 0.1f;
    dot->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* log = dot->AddComponent<NoticeLog>();
    Step(2);
    EXPECT_EQ(log->CountPrefix("enter2d"), 0);
    bar->transform.SetEulerAngles({0, 0, 90});  // now standing up 4 high
    Step(2);
    EXPECT_EQ(log->Count("enter2d:bar"), 1);
}

TEST_F(PhysicsTrigger2D, PausedWorldSendsNothingAndCatchesUpOnResuming) {
    GameObject* slot = Square("slot", {0, 0, 0}, {1, 1}, true);
    GameObject* other = Square("other", {4, 0, 0}, {1, 1}, true);
    auto* slotLog = slot->AddComponent<NoticeLog>();
    auto* otherLog = other->AddComponent<NoticeLog>();
    GameObject* piece = Square("piece", {-3, 0, 0}, {0.5f, 0.5f}, false);
    piece->AddComponent<Rigidbody2D>();
    Step();
    physics->SetWorld2DPaused(true);
    // Through the slot and into the other one while paused: not a word.
    for (float x = -3; x <= 4; x += 0.25f) {
        piece->transform.SetPosition({x, 0, 0});
        Step();
    }
    EXPECT_TRUE(slotLog->lines.empty());
    EXPECT_TRUE(otherLog->lines.empty());
    // Resumed, the next step finds it in the other slot; the pass through the first is never heard of.
    physics->SetWorld2DPaused(false);
    Step();
    EXPECT_EQ(otherLog->Count("enter2d:piece"), 1);
    EXPECT_TRUE(slotLog->lines.empty());
}

}  // namespace
}  // namespace sw::test
