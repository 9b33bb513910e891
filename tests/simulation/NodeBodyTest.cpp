// A grid node's two bodies in a run: the weld of a split point let go at the start and put back
// when the rams return, re-welding on unmarking, the side bodies' return to their building pose,
// and the ways a node gets marked (lock tool, hold, double tap).

#include <gtest/gtest.h>

#include <ostream>

#include "../stage/GridNodeFixture.h"
#include "Harness.h"
#include "engine/physics/HingeJoint.h"
#include "simulation/NullFixed2.h"
#include "simulation/RedTrigControl.h"

namespace sw::test {
namespace {

float Gap(const GridNode& n) { return Vec3::Distance(n.kanan->transform.Position(), n.kiri->transform.Position()); }

// A node carrying one beam end, its left body held by a beam that is pinned to the bank (here
// straight to the world), so a loose right body drops away from it in a run.
GridNode MakeHeldNode(Stage& stage, bool split) {
    GridNode n = MakeGridNode({0, 0, 0}, stage.container);
    n.kiri->AddComponent<HingeJoint>();
    n.control->OnCountPlus();
    if (split) n.control->OnRed();
    return n;
}

TEST(SplitPoint, WeldLetGoAtRunStartAndPutBackWhenTheRamsReturn) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeHeldNode(stage, true);
    h.Frames(1);
    ASSERT_NE(n.Weld(), nullptr);  // marked while building: the frozen halves keep their weld

    StartRun(stage);
    h.Frames(1);
    EXPECT_EQ(n.Weld(), nullptr);
    EXPECT_TRUE(n.marker->off2);
    h.Frames(1);
    EXPECT_EQ(n.KananBody()->Host(), nullptr) << "the halves part as two bodies";
    h.Seconds(1);
    EXPECT_GT(Gap(n), 1.0f);

    stage.setup->HydroConnect = true;
    h.Frames(1);
    ASSERT_NE(n.Weld(), nullptr);
    EXPECT_EQ(n.Weld()->ConnectedBody(), n.KiriBody());
    EXPECT_TRUE(n.marker->off);
    h.Frames(1);  // the weld takes hold at the next step, wherever the halves are then
    EXPECT_EQ(n.KananBody()->Host(), n.KiriBody());
    float apart = Gap(n);
    h.Seconds(1);
    EXPECT_NEAR(Gap(n), apart, 0.05f);  // a free half would have dropped another 15 units
    EXPECT_EQ(n.WeldCount(), 1);

    BackToBuilding(stage);
    h.Frames(1);
    EXPECT_FALSE(n.marker->off);
    EXPECT_FALSE(n.marker->off2);
    EXPECT_EQ(n.Weld(), nullptr);  // a split point comes back unwelded
    EXPECT_NEAR(Gap(n), 0, 1e-4f);
}

struct ApartCase {
    bool split;
    bool apart;
};
std::ostream& operator<<(std::ostream& os, const ApartCase& c) { return os << (c.split ? "split" : "unmarked"); }

class SplitPointRun : public ::testing::TestWithParam<ApartCase> {};

TEST_P(SplitPointRun, WithoutTheRamsBackASplitNodeStaysApartAndAnUnmarkedOneHoldsThroughout) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeHeldNode(stage, GetParam().split);
    h.Frames(1);
    StartRun(stage);
    h.Seconds(3);
    if (GetParam().apart) {
        EXPECT_GT(Gap(n), 10.0f);
        EXPECT_EQ(n.Weld(), nullptr);
    } else {
        EXPECT_LT(Gap(n), 0.05f);
        EXPECT_NE(n.Weld(), nullptr);
        EXPECT_EQ(n.KananBody()->Host(), n.KiriBody()) << "a welded node is one body";
    }
    EXPECT_EQ(n.marker->off, false);

    // Back to building only a split point loses its weld; an unmarked node keeps its pin.
    BackToBuilding(stage);
    h.Frames(1);
    EXPECT_EQ(n.Weld() == nullptr, GetParam().split);
    EXPECT_NEAR(Gap(n), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitPointRun, ::testing::Values(ApartCase{true, true}, ApartCase{false, false}));

TEST(SplitPoint, UnmarkingWhileBuildingWeldsAgainAtOnce) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeHeldNode(stage, true);
    h.Frames(1);
    n.control->CekFixedJoint();  // as after a run
    h.Frames(1);
    ASSERT_EQ(n.Weld(), nullptr);

    n.control->OffRed();
    ASSERT_NE(n.Weld(), nullptr);
    EXPECT_EQ(n.Weld()->ConnectedBody(), n.KiriBody());
    n.control->OffRed();  // an existing weld is kept, not doubled
    h.Frames(1);
    EXPECT_EQ(n.WeldCount(), 1);

    StartRun(stage);
    h.Seconds(1);
    EXPECT_LT(Gap(n), 0.05f);
}

TEST(SideBody, BackAtItsPoseOnReturnAndItsRotationRestoredAgainASecondLater) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n;
    Quat tilt = Quat::Euler(0, 0, 30);
    {
        ConstructionScope scope;  // the pose the side bodies record is the tilted one
        n = MakeGridNode({2, 3, 0}, stage.container);
        n.kanan->transform.SetLocalRotation(tilt);
        n.kiri->transform.SetLocalRotation(tilt);
    }
    n.control->OnCountPlus();
    h.Frames(1);

    StartRun(stage);
    n.KananBody()->SetAngularVelocity({0, 0, 4});
    h.Seconds(1);
    ASSERT_LT(n.kanan->transform.Position().y, 0);
    EXPECT_EQ(n.KananBody()->constraints, RigidbodyConstraints::None);
    EXPECT_FLOAT_EQ(n.KananBody()->angularDrag, 0.05f);

    BackToBuilding(stage);
    double back = Time::time;
    EXPECT_EQ(n.kanan->transform.Position(), Vec3(2, 3, 0));
    EXPECT_LT(Quat::Angle(n.kanan->transform.Rotation(), tilt), 0.01f);
    EXPECT_EQ(n.KananBody()->constraints, RigidbodyConstraints::FreezePosition);

    // Whatever still turns it now is undone a second later, and then damped.
    n.KananBody()->SetAngularVelocity({0, 0, 3});
    n.KiriBody()->SetAngularVelocity({0, 0, 3});
    h.Seconds(0.5f);
    EXPECT_GT(Quat::Angle(n.kanan->transform.Rotation(), tilt), 10.0f);
    EXPECT_LT(Vec3::Distance(n.kanan->transform.Position(), {2, 3, 0}), 1e-3f);  // held in place
    while (n.KananBody()->angularDrag != 10 && Time::time - back < 1.5) h.Frames(1);
    EXPECT_GE(Time::time - back, 1.0 - 1e-6);
    EXPECT_LT(Time::time - back, 1.05);
    EXPECT_LT(Quat::Angle(n.kanan->transform.Rotation(), tilt), 0.01f);
    EXPECT_LT(Quat::Angle(n.kiri->transform.Rotation(), tilt), 0.01f);
}

struct LockToolCase {
    Vec3 checkPoint;
    bool togglesCentre;
    bool centreOccupied;  // its occupancy trigger has tagged it "Untagged"
};
std::ostream& operator<<(std::ostream& os, const LockToolCase& c) {
    return os << "check point x " << c.checkPoint.x << (c.centreOccupied ? " occupied" : "");
}

class LockTool : public ::testing::TestWithParam<LockToolCase> {};

TEST_P(LockTool, TogglesOnlyTheNodeUnderTheCheckPoint) {
    Harness h;
    Stage stage = MakeStage();
    GridNode centre = MakeGridNode({0, 0, 0}, stage.container);
    GridNode next = MakeGridNode({1, 0, 0}, stage.container);
    if (GetParam().centreOccupied) centre.node->tag = "Untagged";
    GameObject* check = GameObject::Create("CheckObj");
    check->transform.SetPosition(GetParam().checkPoint);
    auto* red = check->AddComponent<RedTrigControl>();
    h.Frames(1);

    red->RedFire();
    EXPECT_EQ(centre.control->RedOn, GetParam().togglesCentre);
    EXPECT_EQ(centre.marker->mark, GetParam().togglesCentre);
    EXPECT_EQ(centre.mesh->Half, GetParam().togglesCentre);
    EXPECT_EQ(centre.redObj->tag, GetParam().togglesCentre ? "TrigTag" : "Untagged");
    EXPECT_FALSE(next.control->RedOn);
    red->RedFire();
    EXPECT_FALSE(centre.control->RedOn);
    EXPECT_FALSE(centre.marker->mark);
    EXPECT_FALSE(next.control->RedOn);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockTool,
                         ::testing::Values(LockToolCase{{0, 0, 0}, true, false}, LockToolCase{{0.1f, 0, 0}, true, false},
                                           LockToolCase{{0.5f, 0, 0}, false, false},
                                           LockToolCase{{0, 0, 0}, true, true}));

TEST(HoldToToggle, HoldingForTheNecessaryTimeMarksThenUnmarksWithAColourFade) {
    Harness h;
    GridNode n = MakeGridNode({0, 0, 0});
    GameObject* ring = GameObject::Create("Ring");
    ring->tag = "PointColor";
    auto* ringSprite = ring->AddComponent<SpriteRenderer>();
    const sw::Color start = sw::Color::White(), end = sw::Color::Red();
    n.marker->colorStart = start;
    n.marker->colorEnd = end;
    h.Frames(1);
    n.marker->RedOn = true;

    int frames = 0;
    while (!n.marker->mark && frames < 200) {
        h.Frames(1);
        ++frames;
        if (frames == 40) {
            EXPECT_EQ(ringSprite->color, start);  // first 40 % of the hold: no fade yet
        }
        if (frames == 100) {
            EXPECT_LT(ringSprite->color.g, 1.0f);  // fading towards red
            EXPECT_GT(ringSprite->color.g, 0.0f);
        }
    }
    // 2.5 s of 0.02 s steps.
    EXPECT_GE(frames, 125);
    EXPECT_LE(frames, 127);
    EXPECT_TRUE(n.marker->Joint);
    EXPECT_EQ(n.marker->elapsed, 0);

    h.Frames(10);
    EXPECT_EQ(ringSprite->color, end);  // marked: held at the end colour early in the next hold
    h.Frames(60);
    EXPECT_GT(ringSprite->color.g, 0.0f);  // then back towards the start colour

    n.marker->RedOn = false;
    h.Frames(1);
    EXPECT_EQ(n.marker->elapsed, 0);
    EXPECT_TRUE(n.marker->mark);
}

struct DoubleTapCase {
    float gap;
    bool marked;
    bool cleared;
};
std::ostream& operator<<(std::ostream& os, const DoubleTapCase& c) {
    return os << "gap " << c.gap << (c.marked ? " marked" : " unmarked");
}

class DoubleTap : public ::testing::TestWithParam<DoubleTapCase> {};

TEST_P(DoubleTap, ATapWithinClickDeltaOfTheLastClearsTheMark) {
    Harness h;
    GridNode n = MakeGridNode({0, 0, 0});
    NullFixed2* tap = nullptr;
    SpriteRenderer* sprite = nullptr;
    {
        ConstructionScope scope;  // the target is found when the component is created
        GameObject* target = GameObject::Create("Tap");
        sprite = target->AddComponent<SpriteRenderer>();
        sprite->color = sw::Color::Red();
        tap = target->AddComponent<NullFixed2>();
        tap->NullObjl = n.redObj;
    }
    h.Frames(1);
    if (GetParam().marked) n.marker->JointOn();

    tap->OnMouseDown();
    h.Seconds(GetParam().gap);
    tap->OnMouseDown();
    EXPECT_EQ(n.marker->mark, GetParam().marked && !GetParam().cleared);
    EXPECT_EQ(sprite->color, GetParam().cleared ? sw::Color::White() : sw::Color::Red());
    EXPECT_EQ(tap->click, !GetParam().cleared);
    if (GetParam().cleared) {
        EXPECT_TRUE(n.marker->Joint);  // only the mark goes; the visuals stay
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleTap,
                         ::testing::Values(DoubleTapCase{0.2f, true, true}, DoubleTapCase{0.5f, true, false},
                                           DoubleTapCase{0.2f, false, false}));

}  // namespace
}  // namespace sw::test
