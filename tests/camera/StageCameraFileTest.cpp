#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "CameraStage.h"

namespace sw {
namespace {

using nlohmann::json;

// The first stage's own file with its "camera" object replaced.
std::filesystem::path WithCamera(test::Harness& h, const json& camera, const std::string& name) {
    std::ifstream in(StagesDir() / "1A.json");
    json stage = json::parse(in);
    stage["camera"] = camera;
    auto p = h.TempDir() / (name + ".json");
    std::ofstream(p) << stage.dump();
    return p;
}

TEST(StageCameraFile, FaultsNameTheFieldAndStopTheStage) {
    test::Harness h;
    struct Case {
        const char* name;
        json camera;
        const char* field;
    };
    const Case cases[] = {
        {"fov", {{"fieldOfView", 5}}, "camera.fieldOfView"},
        {"fovType", {{"fieldOfView", "wide"}}, "camera.fieldOfView"},
        {"nearest", {{"nearest", 0}}, "camera.nearest"},
        {"farthest", {{"nearest", 8}, {"farthest", 6}}, "camera.farthest"},
        {"huge", {{"farthest", 1e39}}, "camera.farthest"},  // no float holds it
        {"rectOrder", {{"buildView", {{"min", {3, 0}}, {"max", {-3, 4}}}}}, "camera.buildView"},
        {"rectFlat", {{"testView", {{"min", {-3, 1}}, {"max", {3, 1.2}}}}}, "camera.testView"},
        {"rectFar", {{"panArea", {{"min", {-3, 0}}, {"max", {1e38, 4}}}}}, "camera.panArea"},
        {"rectType", {{"panArea", {1, 2}}}, "camera.panArea"},
        {"rectPoint", {{"testView", {{"min", {-3}}, {"max", {3, 4}}}}}, "camera.testView.min"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto file = WithCamera(h, c.camera, c.name);
        EXPECT_FALSE(LoadStageFile(file, error)) << c.name;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
    }
}

// The stage's own views and limits replace the ones from its geometry.
TEST(StageCameraFile, GivenViewsAndLimitsAreUsed) {
    test::Harness h;
    json camera = {{"fieldOfView", 50},
                   {"buildView", {{"min", {-6, -1}}, {"max", {6, 5}}}},
                   {"testView", {{"min", {-14, -4}}, {"max", {14, 5}}}},
                   {"nearest", 8},
                   {"farthest", 60}};
    std::string error;
    auto d = LoadStageFile(WithCamera(h, camera, "given"), error);
    ASSERT_TRUE(d) << error;
    EXPECT_FLOAT_EQ(d->cameraFieldOfView, 50);
    ASSERT_TRUE(d->buildView && d->testView);
    EXPECT_FALSE(d->panArea);

    test::ScreenSize screen(1280, 720);
    test::CameraStage s(*d);
    CameraFraming* f = s.Framing();
    EXPECT_EQ(f->BuildView.min, (Vec2{-6, -1})) << "not widened to the platforms";
    EXPECT_EQ(f->TestView.max, (Vec2{14, 5}));
    EXPECT_FLOAT_EQ(s.Pan()->zoomOutMax, -8);
    EXPECT_FLOAT_EQ(s.Pan()->zoomOutMin, -60);
    EXPECT_FLOAT_EQ(s.Cam()->GetComponent<Camera>()->fieldOfView, 50);
    // The building view of a 12-wide rectangle is closer than the test view of a 28-wide one.
    EXPECT_GT(s.BuildView()->transform.Position().z, s.TestView()->transform.Position().z);
}

// The map-1 files give no camera figures but the field of view: their views and limits come
// from their geometry, and a camera object without fields is fine.
TEST(StageCameraFile, WithoutFiguresTheGeometryDecides) {
    test::Harness h;
    std::string error;
    auto d = LoadStageFile(WithCamera(h, json::object(), "empty"), error);
    ASSERT_TRUE(d) << error;
    EXPECT_FALSE(d->buildView || d->testView || d->panArea);
    EXPECT_FLOAT_EQ(d->cameraNearest, 5);
    EXPECT_FLOAT_EQ(d->cameraFarthest, 0);
    EXPECT_FLOAT_EQ(d->cameraFieldOfView, 60);
}

}  // namespace
}  // namespace sw
