// The recorded building pose of beam bodies, and the stage-wide physics settings.

#include <gtest/gtest.h>

#include <ostream>

#include "Harness.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "simulation/ChangeGravity.h"
#include "simulation/PhysicsManager.h"
#include "simulation/ResetPhysics.h"

namespace sw::test {
namespace {

// These settings are process-wide; put them back for whatever runs next in this process.
struct PhysicsSettingsGuard {
    // The settings are read when the guard is created, so it has to exist before anything in the
    // test changes them. The destructor writes them back even when a failed ASSERT ends the test
    // early.
    Vec3 gravity = Physics::gravity;
    int solver = Physics::defaultSolverIterations;
    float offset = Physics::defaultContactOffset;
    ~PhysicsSettingsGuard() {
        Physics::gravity = gravity;
        Physics::defaultSolverIterations = solver;
        Physics::defaultContactOffset = offset;
    }
};

TEST(ResetPhysics, ABodyMovedByTheRunGoesBackToTheLastRecordedPose) {
    Harness h;
    GameObject* go = GameObject::Create("Beam");
    go->transform.SetPosition({1, 2, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    go->AddComponent<SphereCollider>();
    // Adding the component takes the record at once, which is why the position is set before this
    // line.
    auto* reset = go->AddComponent<ResetPhysics>();  // records where it was created
    EXPECT_EQ(reset->position, Vec3(1, 2, 0));

    go->transform.SetPositionAndRotation({3, 4, 0}, Quat::Euler(0, 0, 45));
    // This replaces the first record, so the reset below must lead to (3, 4, 0) and not to (1, 2,
    // 0).
    reset->UpdatePosition();  // the beam was dragged and released here
    rb->SetAngularVelocity({0, 0, 2});
    h.Seconds(1);
    // A second of free fall covers about 4.9 units. Without this check the test could pass on a
    // body that never moved.
    ASSERT_GT(Vec3::Distance(go->transform.Position(), {3, 4, 0}), 1.0f);

    // The pose is back as soon as the call returns, with no frame in between. The position must
    // match exactly, while the rotation is compared by angle to allow for rounding.
    reset->Reset();
    EXPECT_EQ(go->transform.Position(), Vec3(3, 4, 0));
    EXPECT_LT(Quat::Angle(go->transform.Rotation(), Quat::Euler(0, 0, 45)), 0.01f);
}

struct ManagerCase {
    bool overrideSolver, overrideOffset;
    int iterations;
    float offset;
};
// Gives each case a readable form in the test output. The case with neither override prints as
// empty text.
std::ostream& operator<<(std::ostream& os, const ManagerCase& c) {
    return os << (c.overrideSolver ? "solver " : "") << (c.overrideOffset ? "offset" : "");
}

class PhysicsManagerStart : public ::testing::TestWithParam<ManagerCase> {};

TEST_P(PhysicsManagerStart, OverridesOnlyWhatItIsToldTo) {
    PhysicsSettingsGuard guard;
    Harness h;
    // The values to compare with are taken once the harness exists, so they include anything its
    // setup may have changed.
    const int solverBefore = Physics::defaultSolverIterations;
    const float offsetBefore = Physics::defaultContactOffset;
    auto* pm = GameObject::Create("PhysicsManager")->AddComponent<PhysicsManager>();
    pm->OverRidePhysics = GetParam().overrideSolver;
    pm->OverrideDefaultContactOffset = GetParam().overrideOffset;
    pm->SolverIteration = GetParam().iterations;
    pm->ContactOffset = GetParam().offset;
    // The component applies its fields during this first frame, so they must all be set before it.
    h.Frames(1);
    EXPECT_EQ(Physics::defaultSolverIterations, GetParam().overrideSolver ? GetParam().iterations : solverBefore);
    EXPECT_EQ(Physics::defaultContactOffset, GetParam().overrideOffset ? GetParam().offset : offsetBefore);
}

// All three cases carry the same 12 and 0.05, and only the switches differ. In the last one both
// numbers are given and both must be ignored.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsManagerStart,
                         ::testing::Values(ManagerCase{true, false, 12, 0.05f}, ManagerCase{false, true, 12, 0.05f},
                                           ManagerCase{false, false, 12, 0.05f}));

TEST(ChangeGravity, ReplacesGravityEveryFrameAndGAddsOne) {
    // Locals are destroyed in reverse order, so the guard restores gravity after the harness is
    // gone. The test ends with zero gravity, which would otherwise reach later tests.
    PhysicsSettingsGuard guard;
    Harness h;
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    auto* g = GameObject::Create("Gravity")->AddComponent<ChangeGravity>();
    g->IncreaseG = -2;
    h.Frames(1);
    // The value replaces the earlier gravity instead of adding to it.
    EXPECT_EQ(Physics::gravity, Vec3(0, -2, 0));

    // One press raises -2 to -1, and the release gets a frame of its own so that the next press
    // counts as new.
    Input::FeedKey(KeyCode::G, true);
    h.Frames(1);
    Input::FeedKey(KeyCode::G, false);
    h.Frames(1);
    EXPECT_EQ(g->IncreaseG, -1);
    EXPECT_EQ(Physics::gravity, Vec3(0, -1, 0));

    Input::FeedKey(KeyCode::G, true);
    // Counting the key in every held frame would take -1 up to 2, so the expected 0 shows that
    // only the press counts.
    h.Frames(3);  // held: counted once
    Input::FeedKey(KeyCode::G, false);
    h.Frames(1);
    EXPECT_EQ(g->IncreaseG, 0);
    // With no gravity left, a resting ball stays where it is.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    // The ball has been gaining speed since the first frame and would drift on without gravity, so
    // its position is noted only after the velocity is zeroed.
    Vec3 at = ball->transform.Position();
    h.Seconds(1);
    EXPECT_LT(Vec3::Distance(ball->transform.Position(), at), 1e-4f);
}

}  // namespace
}  // namespace sw::test
