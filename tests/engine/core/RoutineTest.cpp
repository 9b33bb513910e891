/*
 * Checks coroutine timing, stopping and delayed calls by stepping a real engine through fixed 0.02
 * s frames. Routines on one component append strings to its log, and the tests compare that log
 * after a known number of frames. Strings carrying Time::frameCount let a test check which frame a
 * step ran in as well as the order of steps. GoogleTest builds a new fixture for each test, so the
 * engine and log start anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace sw;

namespace {

struct Timed : Component {
    std::vector<std::string> log;
    Routine WaitThenMark(float seconds, std::string mark) {
        co_await WaitForSeconds{seconds};
        log.push_back(mark);
    }
    Routine TwoFrames() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Time::frameCount));
        co_await EndOfFrame{};
        log.push_back("end@" + std::to_string(Time::frameCount));
    }
    bool logLate = false;
    void LateUpdate() override {
        if (logLate) log.push_back("late@" + std::to_string(Time::frameCount));
    }
};

class CoreRoutines : public ::testing::Test {
protected:
    Engine engine;
    Timed* timed = GameObject::Create("T")->AddComponent<Timed>();
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so 0.18 gives 9 frames
        // even if the float division lands just under 9.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) engine.Frame(0.02f);
    }
};

TEST_F(CoreRoutines, WaitForSecondsFiresOnceAfterScaledTime) {
    timed->StartCoroutine(timed->WaitThenMark(0.2f, "done"));
    Run(0.18f);
    EXPECT_TRUE(timed->log.empty());
    Run(0.04f);
    EXPECT_EQ(timed->log, std::vector<std::string>{"done"});
    Run(1);
    EXPECT_EQ(timed->log.size(), 1u);
}

TEST_F(CoreRoutines, TimeScaleZeroStopsWaits) {
    timed->StartCoroutine(timed->WaitThenMark(0.1f, "done"));
    Time::timeScale = 0;
    // At scale 0 these 250 frames add nothing to the wait, so the 6 frames after the reset must
    // supply the whole 0.1 s.
    Run(5);
    EXPECT_TRUE(timed->log.empty());
    Time::timeScale = 1;
    Run(0.12f);
    EXPECT_EQ(timed->log, std::vector<std::string>{"done"});
}

TEST_F(CoreRoutines, NextFrameAndEndOfFrameOrder) {
    timed->logLate = true;
    engine.Frame(0.02f);  // frame 1
    // Drops what LateUpdate logged in frame 1, so the comparison covers frame 2 alone.
    timed->log.clear();
    timed->StartCoroutine(timed->TwoFrames());
    engine.Frame(0.02f);  // frame 2
    EXPECT_EQ(timed->log, (std::vector<std::string>{"begin", "next@2", "late@2", "end@2"}));
}

TEST_F(CoreRoutines, StopByNameAndOwnerLifetime) {
    timed->StartCoroutine(timed->WaitThenMark(0.1f, "a"), "A");
    timed->StartCoroutine(timed->WaitThenMark(0.1f, "b"), "B");
    timed->StopCoroutine("A");
    Run(0.2f);
    EXPECT_EQ(timed->log, std::vector<std::string>{"b"});

    timed->StartCoroutine(timed->WaitThenMark(0.1f, "hidden"));
    // Switching the object off ends the routine for good: after switching it on again, "hidden"
    // still does not appear.
    timed->gameObject->SetActive(false);
    timed->gameObject->SetActive(true);
    Run(0.2f);
    EXPECT_EQ(timed->log, std::vector<std::string>{"b"});

    timed->StartCoroutine(timed->WaitThenMark(0.1f, "gone"));
    Destroy(timed->gameObject);
    Run(0.2f);
    EXPECT_EQ(engine.RoutineCount(), 0);
}

TEST_F(CoreRoutines, InvokeCallsLater) {
    int calls = 0;
    // The lambda counts through a reference to a local, which works because the frames that call
    // it run inside this test.
    timed->Invoke([&] { ++calls; }, 1.0f, "ReleaseBrake");
    Run(0.9f);
    EXPECT_EQ(calls, 0);
    Run(0.2f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
