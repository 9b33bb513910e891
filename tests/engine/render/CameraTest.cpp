#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"

namespace sw::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using RenderCamera = RenderFixture;

TEST_F(RenderCamera, RayThroughScreenCentreHitsTheOriginFromTheDefaultPose) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* cam = MakeCamera();
        cam->orthographic = ortho;
        Ray ray = cam->ScreenPointToRay({640, 360, 0});
        ExpectNear(ray.direction, {0, 0, 1});
        EXPECT_NEAR(ray.origin.z, -10 + cam->nearClipPlane, 1e-4f);  // starts on the near plane
        float enter = 0;
        ASSERT_TRUE(Plane({0, 0, -1}, {0, 0, 0}).Raycast(ray, enter));
        ExpectNear(ray.GetPoint(enter), {0, 0, 0});
        Destroy(cam->gameObject);
        engine.Frame(0.02f);
    }
}

TEST_F(RenderCamera, RayThroughAnOffCentrePixelMeetsThePlaneWhereThatPixelShowsIt) {
    Camera* cam = MakeCamera({1, 2, -10}, Quat::Euler(10, -15, 5));
    Vec3 target{2.5f, -1.25f, 0};
    Vec3 screen = cam->WorldToScreenPoint(target);
    Ray ray = cam->ScreenPointToRay(screen);
    float enter = 0;
    ASSERT_TRUE(Plane({0, 0, -1}, {0, 0, 0}).Raycast(ray, enter));
    ExpectNear(ray.GetPoint(enter), target);
}

TEST_F(RenderCamera, WorldToScreenAndBackIsTheSamePoint) {
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 euler;
        bool ortho;
        Vec3 world;
    };
    const Case cases[] = {
        {"default pose", {0, 0, -10}, {0, 0, 0}, false, {3, -2, 0}},
        {"turned and tilted", {4, 3, -12}, {20, -30, 10}, false, {-1, 2, 1.5f}},
        {"orthographic", {0, 0, -10}, {0, 0, 0}, true, {-4, 2.5f, 3}},
        {"orthographic rolled", {2, -1, -5}, {0, 0, 45}, true, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera(c.position, Quat::Euler(c.euler));
        cam->orthographic = c.ortho;
        Vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_GT(s.z, 0) << "the point is in front of the camera";
        ExpectNear(cam->ScreenToWorldPoint(s), c.world);
        Vec3 v = cam->WorldToViewportPoint(c.world);
        ExpectNear(cam->ViewportToWorldPoint(v), c.world);
        ExpectNear({v.x * Screen::width, v.y * Screen::height, v.z}, s);
        Destroy(cam->gameObject);
        engine.Frame(0.02f);
    }
}

TEST_F(RenderCamera, PlusXShowsRightAndPlusYShowsUp) {
    Camera* cam = MakeCamera();
    Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);  // distance in front of the camera
    Vec3 right = cam->WorldToScreenPoint({1, 0, 0});
    Vec3 up = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, centre.x + 10);
    EXPECT_NEAR(right.y, centre.y, 1e-3f);
    EXPECT_GT(up.y, centre.y + 10);
    EXPECT_NEAR(up.x, centre.x, 1e-3f);
    // Vertical field of view of 60 degrees: the top edge of the screen is tan(30) * 10 up.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 10 * std::tan(30 * kDeg2Rad), 0}).y, 720, 0.05f);
}

TEST_F(RenderCamera, ACameraTurnedToFaceBackSeesPlusXOnTheLeft) {
    Camera* cam = MakeCamera({0, 0, 10}, Quat::Euler(0, 180, 0));
    Vec3 right = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_LT(right.x, 640);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 360);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, 20}).z, 0) << "behind the camera";
}

TEST_F(RenderCamera, OrthographicSizeIsHalfTheVisibleHeight) {
    Camera* cam = MakeCamera();
    cam->orthographic = true;
    cam->orthographicSize = 4;
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-4 * 1280.0f / 720.0f, -4, 0});
    ExpectNear(cam->ScreenToWorldPoint({1280, 720, 10}), {4 * 1280.0f / 720.0f, 4, 0});
    // Distance does not change where a point shows.
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 1, 50}).x, cam->WorldToScreenPoint({1, 1, 0}).x, 1e-3f);
}

TEST_F(RenderCamera, GLMatricesAgreeWithTheScreenConversions) {
    struct Case {
        bool ortho;
        Vec3 euler;
    };
    for (Case c : {Case{false, {0, 0, 0}}, Case{false, {15, 25, -5}}, Case{true, {0, 0, 0}},
                   Case{true, {-10, 5, 30}}}) {
        SCOPED_TRACE(testing::Message() << "ortho " << c.ortho << " euler " << c.euler.x << "," << c.euler.y);
        Camera* cam = MakeCamera({1, -2, -8}, Quat::Euler(c.euler));
        cam->orthographic = c.ortho;
        Matrix4x4 vp = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 1, 3}, Vec3{-3, 2, -1}}) {
            float clip[4];
            vp.MultiplyPoint4(p, clip);
            ASSERT_GT(clip[3], 0) << "in front of the camera";
            Vec3 v = cam->WorldToViewportPoint(p);
            EXPECT_NEAR(clip[0] / clip[3], v.x * 2 - 1, 1e-4f);
            EXPECT_NEAR(clip[1] / clip[3], v.y * 2 - 1, 1e-4f);
            float ndcZ = clip[2] / clip[3];
            EXPECT_GT(ndcZ, -1);
            EXPECT_LT(ndcZ, 1);
        }
        Destroy(cam->gameObject);
        engine.Frame(0.02f);
    }
}

TEST_F(RenderCamera, NearerPointsGetSmallerDepth) {
    Camera* cam = MakeCamera();
    Matrix4x4 vp = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
    Vec3 nearP = vp.MultiplyPoint({0, 0, -5}), farP = vp.MultiplyPoint({0, 0, 5});
    EXPECT_LT(nearP.z, farP.z);  // GL's depth test keeps the smaller value
}

TEST_F(RenderCamera, AspectFollowsTheScreen) {
    Camera* cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam->Aspect(), 1280.0f / 720.0f);
    Screen::width = 600;
    Screen::height = 800;
    EXPECT_FLOAT_EQ(cam->Aspect(), 0.75f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 300, 1e-3f);
}

TEST_F(RenderCamera, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = MakeCamera({0, 0, -10}, Quat::Identity(), "Untagged");
    Camera* disabled = MakeCamera();
    disabled->SetEnabled(false);
    Camera* inactive = MakeCamera();
    inactive->gameObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::Main(), first);
    first->gameObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), disabled) << "made before the second";
    Destroy(disabled->gameObject);
    engine.Frame(0.02f);
    EXPECT_EQ(Camera::Main(), second);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);  // the untagged one and the second
    EXPECT_EQ(Camera::AllCameras().front(), untagged);
}

}  // namespace
}  // namespace sw::test
