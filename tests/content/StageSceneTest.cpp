#include <gtest/gtest.h>

#include "StageKit.h"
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

}  // namespace
