#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CameraStage.h"
#include "engine/render/Camera.h"
#include "vehicles/NewPower.h"

namespace sw {
namespace {

using test::CameraStage;
using test::ScreenSize;

struct Size {
    int w, h;
};
// 16:9 at two sizes, 4:3, 21:9, a phone held upright (1080 x 2340 at half size) and 600 x 700.
const Size kSizes[] = {{1280, 720}, {1920, 1080}, {800, 600}, {2560, 1080}, {540, 1170}, {600, 700}};

// Where a world point shows, in pixels; inside means within the window and clear of the
// interface's bands at its top and bottom.
struct Shown {
    Vec3 pixel;
    bool inside;
};
Shown Show(const CameraStage& s, Vec3 world) {
    Camera* cam = s.Cam()->GetComponent<Camera>();
    const Vec3 p = cam->WorldToScreenPoint(world);
    const CameraFraming* f = s.Framing();
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const bool inside =
        p.x >= 0 && p.x <= w && p.y >= h * f->InsetBottom - 0.5f && p.y <= h * (1 - f->InsetTop) + 0.5f;
    return {p, inside};
}

// The far ends of what each view must show: the waiting traffic and its platforms, both banks'
// anchors, the gap's floor, the finish, and in the run where the traffic stops.
std::vector<Vec3> MustSee(const StageData& d, bool run) {
    std::vector<Vec3> points;
    for (Transform* slab : GameObject::Find("LandasanMobil")->transform.Children()) {
        const Vec3 p = slab->Position(), sc = slab->LossyScale();
        points.push_back({p.x - sc.x / 2, p.y, 0});
        points.push_back({p.x + sc.x / 2, p.y, 0});
    }
    for (NewPower* v : FindObjectsOfType<NewPower>()) points.push_back(v->transform->Position());
    for (Vec2 a : d.anchors) points.push_back({a.x, a.y, 0});
    points.push_back({0, -5, 0});  // the floor of every map-1 gap
    points.push_back({d.finish.x, d.finish.y, 0});
    if (run) points.push_back({d.stopMarker.x + 1, d.stopMarker.y, 0});
    return points;
}

// At every window shape the building view and the test view show the whole crossing: the car,
// the gap and the finish are in view (at 600 x 700 the car used to be off to the left).
TEST(CameraFraming, BothViewsShowTheCrossingAtEveryWindowShape) {
    for (const char* code : {"1A", "1D", "1H"}) {
        for (Size size : kSizes) {
            ScreenSize screen(size.w, size.h);
            const StageData d = test::StageFile(code);
            CameraStage s(d);
            for (bool run : {false, true}) {
                if (run) s.FlyToTestView();
                for (Vec3 p : MustSee(d, run)) {
                    Shown shown = Show(s, p);
                    EXPECT_TRUE(shown.inside) << code << " at " << size.w << "x" << size.h
                                              << (run ? ", run" : ", building") << ": (" << p.x << ", " << p.y
                                              << ") shows at " << shown.pixel.x << ", " << shown.pixel.y;
                }
            }
            EXPECT_TRUE(s.Flight()->AtView(s.TestView()));
        }
    }
}

// The views use the window: the crossing fills its width or its height, not a corner of it.
TEST(CameraFraming, TheBuildingViewFillsTheWindow) {
    for (Size size : kSizes) {
        ScreenSize screen(size.w, size.h);
        const StageData d = test::StageFile("1A");
        CameraStage s(d);
        float left = 1e9f, right = -1e9f;
        for (Vec3 p : MustSee(d, false)) {
            left = std::min(left, Show(s, p).pixel.x);
            right = std::max(right, Show(s, p).pixel.x);
        }
        const float high = Show(s, {0, 4, 0}).pixel.y - Show(s, {0, -5, 0}).pixel.y;  // grid top to gap floor
        EXPECT_TRUE(right - left > 0.7f * size.w || high > 0.55f * size.h)
            << size.w << "x" << size.h << ": " << right - left << " wide, " << high << " high";
    }
}

// Resizing the window while the camera rests at the building view fits the view anew.
TEST(CameraFraming, AResizedWindowIsFramedAnew) {
    ScreenSize screen(1280, 720);
    const StageData d = test::StageFile("1A");
    CameraStage s(d);
    const Vec3 wide = s.CamAt();
    Screen::width = 600;
    Screen::height = 700;
    s.Frames(2);
    EXPECT_LT(s.CamAt().z, wide.z - 1) << "farther back for the narrower window";
    EXPECT_TRUE(s.Flight()->AtView(s.BuildView()));
    for (Vec3 p : MustSee(d, false)) EXPECT_TRUE(Show(s, p).inside) << p.x << ", " << p.y;
}

}  // namespace
}  // namespace sw
