// Slow motion, the vehicle test bench with its stand, and the centre-of-mass shifter.

#include <gtest/gtest.h>

#include "Harness.h"
#include "StageKit.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "vehicles/COM_Move.h"
#include "vehicles/CarController.h"
#include "vehicles/GameController.h"
#include "vehicles/InteractionStand.h"
#include "vehicles/SlowMotion.h"

namespace sw {
namespace {

// Down for one frame and up for the next, so that repeated calls are separate presses. Each call
// therefore advances the scene by two frames.
void Press(test::Harness& h, KeyCode key) {
    Input::FeedKey(key, true);
    h.Frames(1);
    Input::FeedKey(key, false);
    h.Frames(1);
}

// A test bench with a chosen number of cars, a stand, a time scale label and a help text, all
// linked before the first frame runs.
struct Bench {
    test::Harness h;
    GameController* bench = nullptr;
    std::vector<CarController*> cars;
    InteractionStand* stand = nullptr;
    Text* label = nullptr;
    GameObject* help = nullptr;

    explicit Bench(int carCount) {
        {
            ConstructionScope scope;
            for (int i = 0; i < carCount; ++i) {
                GameObject* car = GameObject::Create("Car" + std::to_string(i));
                car->AddComponent<Rigidbody>()->SetKinematic(true);
                cars.push_back(car->AddComponent<CarController>());
                // The cars start disabled, so a car found enabled later must have been enabled by
                // the bench when it was selected.
                cars.back()->SetEnable(false);
            }
            GameObject* go = GameObject::Create("Bench");
            bench = go->AddComponent<GameController>();
            for (auto* c : cars) bench->Cars.emplace_back(c);
            stand = GameObject::Create("Stand")->AddComponent<InteractionStand>();
            stand->RegimesCount = 3;
            bench->Stand = stand;
            label = GameObject::Create("Label")->AddComponent<Text>();
            bench->TimeScaleText = label;
            help = GameObject::Create("Help");
            bench->HelpText = help;
        }
        h.Frames(1);
    }
};

TEST(TestBench, StartsOnTheFirstCarAtFullSpeedAndTheKeysStepTheTimeScaleWithinItsBounds) {
    Bench b(2);
    EXPECT_EQ(GameController::Instance, b.bench);
    EXPECT_EQ(b.bench->CurrentCar.get(), b.cars[0]);
    EXPECT_TRUE(b.cars[0]->Enable());
    EXPECT_EQ(SlowMotion::TimeScale(), 1);
    EXPECT_EQ(b.label->text, "Time scale: 1");

    // Five presses are enough to go from 1 to the upper bound of 2, and the sixth must change
    // nothing.
    for (int i = 0; i < 5; ++i) Press(b.h, KeyCode::KeypadPlus);
    EXPECT_FLOAT_EQ(SlowMotion::TimeScale(), 2);
    EXPECT_EQ(b.label->text, "Time scale: 2");
    Press(b.h, KeyCode::KeypadPlus);
    EXPECT_FLOAT_EQ(SlowMotion::TimeScale(), 2);

    b.bench->SetTimeScale(0.5f);
    EXPECT_EQ(b.label->text, "Time scale: 0.5");
    // The physics step keeps its length: slow motion takes the same steps, just fewer a second.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, b.bench->FixedDeltaTimeStart);
    // From 0.2 a single press lands on exactly 0, and the next one stays there instead of going
    // negative. The physics step keeps its 0.02 s even when time stands still.
    b.bench->SetTimeScale(0.2f);
    Press(b.h, KeyCode::KeypadMinus);
    EXPECT_EQ(SlowMotion::TimeScale(), 0);
    EXPECT_EQ(b.label->text, "Time scale: 0");
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    Press(b.h, KeyCode::KeypadMinus);
    EXPECT_EQ(SlowMotion::TimeScale(), 0);
    // The scale is set through static functions and not held by the bench alone, so it is returned
    // to 1 before the test ends.
    b.bench->SetTimeScale(1);
}

TEST(TestBench, TheCarKeyWrapsTheHelpKeyTogglesAndTheStandSteps) {
    Bench b(2);
    Press(b.h, KeyCode::C);
    EXPECT_EQ(b.bench->CurrentCar.get(), b.cars[1]);
    EXPECT_TRUE(b.cars[0]->Enable());  // cars selected earlier stay enabled
    Press(b.h, KeyCode::C);
    EXPECT_EQ(b.bench->CurrentCarIndex, 0);
    // An index outside the list is ignored, not wrapped: with two cars, 7 would wrap to 1, but the
    // selection stays at 0. Only the key wraps.
    b.bench->SelectCar(7);
    EXPECT_EQ(b.bench->CurrentCarIndex, 0);

    Press(b.h, KeyCode::F1);
    EXPECT_FALSE(b.help->ActiveSelf());
    Press(b.h, KeyCode::F1);
    EXPECT_TRUE(b.help->ActiveSelf());

    // With RegimesCount 3 the index runs 1, 2 and back to 0, and the animator's value has to keep
    // step with it.
    for (int expected : {1, 2, 0, 1}) {
        Press(b.h, KeyCode::E);
        EXPECT_EQ(b.stand->CurrentRegimeIndex, expected);
        EXPECT_EQ(b.stand->AnimatorRegime, expected);
    }
}

// The label keeps at most one decimal and drops a zero after the point. The value 0.25 is exact in
// binary and must round up to 0.3, where printf with one decimal would normally round the tie to
// 0.2.
TEST(TestBench, TimeScaleLabel) {
    EXPECT_EQ(GameController::TimeScaleLabel(1), "Time scale: 1");
    EXPECT_EQ(GameController::TimeScaleLabel(1.2000001f), "Time scale: 1.2");
    EXPECT_EQ(GameController::TimeScaleLabel(0.25f), "Time scale: 0.3");
    EXPECT_EQ(GameController::TimeScaleLabel(0), "Time scale: 0");
}

TEST(SlowMotion, ClampsAndIgnoresWhatIsNotANumber) {
    test::Harness h;
    SlowMotion::SetTimeScale(0.25f);
    // Comparisons with a NaN are false, so a plain range check could let it through; the previous
    // 0.25 has to survive. Numbers out of range are clamped instead: -3 becomes 0 and 1e9 becomes
    // kMaxTimeScale.
    SlowMotion::SetTimeScale(std::nanf(""));
    EXPECT_EQ(SlowMotion::TimeScale(), 0.25f);
    SlowMotion::SetTimeScale(-3);
    EXPECT_EQ(SlowMotion::TimeScale(), 0);
    SlowMotion::SetTimeScale(1e9f);
    EXPECT_EQ(SlowMotion::TimeScale(), SlowMotion::kMaxTimeScale);
    SlowMotion::SetTimeScale(1);
}

TEST(SlowMotion, TheOverlaysSlowTimeToggleLeavesAPauseAlone) {
    test::StageHarness s(test::SmallStage());
    s.TestBridge();
    s.Frames(1);
    BridgeBuilderGUI* gui = s.gui();
    // The overlay's pass: the toggle is drawn every frame, but sets the scale only on a change.
    gui->timeToggle = false;
    // The pause comes after the toggle was changed, and three frames then give the overlay the
    // chance to write its own scale over the 0.
    gui->Pause();
    s.Frames(3);
    EXPECT_EQ(SlowMotion::TimeScale(), 0) << "the overlay must not undo a pause";
    // Resume and the return to drawing are each checked without a frame in between, so both must
    // restore the scale directly.
    gui->Resume();
    EXPECT_EQ(SlowMotion::TimeScale(), 1);
    s.BackToDraw();
    EXPECT_EQ(SlowMotion::TimeScale(), 1);
}

TEST(CentreOfMassShifter, MovesTheMarkerThroughItsFourStepsOnTime) {
    test::Harness h;
    GameObject* marker;
    COM_Move* shift;
    {
        ConstructionScope scope;
        GameObject* car = GameObject::Create("Car");
        marker = GameObject::Create("COM", &car->transform);
        marker->transform.SetLocalPosition({0, 0.4f, 0});
        shift = marker->AddComponent<COM_Move>();
        // With an end position of 1, the x values below read directly as fractions of the whole
        // way.
        shift->EndMove = 1;
    }
    h.Frames(1);
    EXPECT_EQ(shift->Position_Asli, Vec3(0, 0.4f, 0));
    shift->StartMovingCOM();
    struct Step {
        float at;
        Vec3 where;  // forward (x), height (y)
    };
    float t0 = static_cast<float>(Time::time);
    // At step n of 4, x is EndMove / (5 - n) and y is the starting height / n. Step 2, for
    // example, gives 1/3 and 0.4 / 2 = 0.2. The waits grow by a quarter second each: 0.75, 1, 1.25
    // and 1.5 s, which add up to the times listed.
    for (Step st : {Step{0.75f, {0.25f, 0.4f, 0}}, Step{1.75f, {1 / 3.0f, 0.2f, 0}},
                    Step{3.0f, {0.5f, 0.4f / 3, 0}}, Step{4.5f, {1, 0.1f, 0}}}) {
        while (Time::time - t0 < st.at - 0.03f) h.Frames(1);
        EXPECT_NE(marker->transform.LocalPosition(), st.where) << "not before " << st.at;
        // The loop stops just under 0.03 s before the step is due. Three frames of 0.02 s carry
        // the clock past it, so the move is pinned to a narrow window.
        h.Frames(3);
        Vec3 p = marker->transform.LocalPosition();
        EXPECT_NEAR(p.x, st.where.x, 1e-5f) << st.at;
        EXPECT_NEAR(p.y, st.where.y, 1e-5f) << st.at;
    }
    // Disabled and enabled again: back where it began.
    marker->SetActive(false);
    marker->SetActive(true);
    // No frame has run since the marker was switched off, so the position must be restored by the
    // switching itself.
    EXPECT_EQ(marker->transform.LocalPosition(), Vec3(0, 0.4f, 0));
}

}  // namespace
}  // namespace sw

#include "TrafficStage.h"

namespace sw {
namespace {

// Runs the shifter as part of a real vehicle: comShift becomes the marker's final x, the shift
// starts with the departure, and the put-back undoes it.
TEST(CentreOfMassShifter, AVehicleWithALoadShiftMovesItsCentreOfMassAsItLeavesAndGetsItBack) {
    StageVehicle car = test::Vehicle("car");
    car.comShift = 0.6f;
    test::TrafficStage s(test::TrafficData({car}));
    s.Build(test::TrussBridge());
    s.Settle();
    NewPower* v = s.Vehicle();
    auto* marker = v->GetComponentInChildren<COM_Move>();
    ASSERT_TRUE(marker);
    const Vec3 start = marker->transform->LocalPosition();
    s.Play();
    s.StartControl()->Switch(true);
    // The last step falls 4.5 s after the shift begins, so five seconds cover all four. The height
    // then stands at a quarter of its start, as at step 4 in the test above.
    s.Seconds(5);
    EXPECT_NEAR(marker->transform->LocalPosition().x, 0.6f, 1e-5f);
    EXPECT_NEAR(marker->transform->LocalPosition().y, start.y * 0.25f, 1e-5f);
    // The wheel driver has moved the body's centre of mass with it.
    EXPECT_NEAR(test::TrafficStage::Body(v)->CenterOfMass().x, 0.6f, 1e-5f);
    // Switching off has to return the marker to exactly its starting position, or a second run
    // would begin from the shifted one.
    s.StartControl()->Switch(false);
    s.Frames(2);
    EXPECT_EQ(marker->transform->LocalPosition(), start);
}

}  // namespace
}  // namespace sw
