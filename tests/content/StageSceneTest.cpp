#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "StageKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "stage/SnapControl.h"
#include "vehicles/Adjust_Vehicle.h"

using namespace sw;

namespace {

// Vehicles take the stage's vehicle mass; a stage that names none uses its first vehicle's.
TEST(StageScene, VehicleMassComesFromTheStageOrItsFirstVehicle) {
    struct Case {
        float stageMass;
        float vehicleMass;
        float expected;
    };
    for (Case c : {Case{1500, 900, 1500}, Case{0, 900, 900}}) {
        StageData d = test::SmallStage();
        d.MassVehicle = c.stageMass;
        StageVehicle v;
        v.kind = "car";
        v.position = {-9, 0};
        v.mass = c.vehicleMass;
        d.vehicles = {v};
        d.finish = {7, 0};
        d.stopMarker = {9, 0};
        test::StageHarness h(d);
        h.Seconds(0.5f);  // the vehicle applies its set-up 0.25 s after the start
        auto vehicles = FindObjectsOfType<Adjust_Vehicle>(true);
        ASSERT_EQ(vehicles.size(), 1u);
        EXPECT_FLOAT_EQ(vehicles[0]->_Mass, c.expected) << c.stageMass;
    }
}

// The grid lays a node at every whole point inside a build area, except on an anchor, and none
// elsewhere: on every map-1 stage, and on the largest grid a stage file may ask for.
TEST(StageScene, GridNodesStandExactlyAtThePointsOfTheBuildAreas) {
    std::vector<StageData> stages;
    for (const char* code : {"1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H"}) {
        std::string error;
        auto d = LoadStage(code, error);
        ASSERT_TRUE(d) << error;
        stages.push_back(*d);
    }
    StageData largest = test::SmallStage();
    largest.gridWidth = largest.gridHeight = 60;
    largest.buildAreas = {{{-6.5f, -0.5f}, {6.5f, 4.5f}}, {{55.5f, 55.5f}, {60, 60}}};
    stages.push_back(largest);
    for (const StageData& d : stages) {
        std::set<std::pair<int, int>> expected;
        for (int y = -d.gridHeight; y <= d.gridHeight; ++y)
            for (int x = -d.gridWidth; x <= d.gridWidth; ++x) {
                bool inArea = false, onAnchor = false;
                for (const StageRect& r : d.buildAreas)
                    inArea |= x >= r.min.x && x <= r.max.x && y >= r.min.y && y <= r.max.y;
                for (Vec2 a : d.anchors) onAnchor |= std::fabs(a.x - x) < 0.1f && std::fabs(a.y - y) < 0.1f;
                if (inArea && !onAnchor) expected.insert({x, y});
            }
        test::StageHarness h(d);
        std::set<std::pair<int, int>> laid;
        for (SnapControl* node : FindObjectsOfType<SnapControl>(true)) {
            Vec3 p = node->transform->Position();
            laid.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
        }
        EXPECT_EQ(laid, expected) << d.code << " grid " << d.gridWidth << " x " << d.gridHeight;
    }
}

// With the silent output nothing asks for a sound's samples, so none are synthesised: not at
// loading, not while building, not in a test run with its engine and water sounds.
TEST(StageScene, ASilentSessionMakesNoSoundSamples) {
    std::string error;
    auto d = LoadStage("1B", error);
    ASSERT_TRUE(d) << error;
    test::StageHarness h(*d);
    h.Build(d->hintBridge);
    h.TestBridge();
    h.Seconds(2);
    int clips = 0;
    for (AudioSource* source : FindObjectsOfType<AudioSource>(true))
        if (source->clip) {
            ++clips;
            EXPECT_FALSE(source->clip->SamplesMade()) << source->clip->name << " on " << source->gameObject->name;
        }
    EXPECT_GE(clips, 3);
}

}  // namespace
