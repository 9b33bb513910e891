/*
 * Checks where canvas widgets land on screen, in pixels from the bottom left, for given anchors,
 * pivots, sizes and parents. The tests build a small tree under a fixture canvas, change the
 * screen size or a transform, and read the result straight back, with no frame run in between. The
 * last ones also follow an image into the draw queue, where y counts from the top, and a canvas
 * tied to a world position.
 */
#include <cmath>

#include "UiTestFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTree.h"

namespace sw::test {
namespace {

// Compares field by field, so a failure names the side that is off; the tolerance absorbs rounding
// from scales such as the square root of 2.
void ExpectRectNear(const Rect& got, const Rect& want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.width, want.width, tol);
    EXPECT_NEAR(got.height, want.height, tol);
}

struct LayoutCase {
    const char* name;
    // Anchors and pivot are fractions, of the parent and of the rect itself; position and size are
    // in canvas units, which equal pixels at scale 1.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect at1280x720;    // screen pixels, origin bottom left
    Rect at2560x1440;
};

using UiLayout = UiFixture;

// Size is the anchor span plus sizeDelta, and the pivot sits at the anchor plus anchoredPosition.
// For the top right corner at 1280x720 the pivot lands on (1270, 710), and taking off the full
// 100x50 gives (1170, 660).
TEST_F(UiLayout, AnchorsAndPivotPlaceRectsAtTwoScreenSizes) {
    const LayoutCase cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {540, 310, 200, 100}, {1080, 620, 400, 200}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20},
         {10, 10, 1260, 700}, {20, 20, 2520, 1400}},
        {"top right corner, pivot on its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
         {1170, 660, 100, 50}, {2340, 1320, 200, 100}},
        {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40},
         {0, 5, 1280, 40}, {0, 10, 2560, 80}},
        {"left half, offset pivot", {0, 0}, {0.5f, 1}, {0, 0.5f}, {30, 0}, {0, 0},
         {30, 0, 640, 720}, {60, 0, 1280, 1440}},
    };
    GameObject* canvas = MakeCanvas("Canvas");
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name, &canvas->transform);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        Screen::width = 1280;
        Screen::height = 720;
        ExpectRectNear(rt->ScreenRect(), c.at1280x720);
        // Only the screen changes here, so a rect kept from the first size would fail.
        Screen::width = 2560;
        Screen::height = 1440;
        ExpectRectNear(rt->ScreenRect(), c.at2560x1440);
    }
}

TEST_F(UiLayout, ScaleMixesWidthAndHeightRatios) {
    struct ScaleCase {
        int w, h;
        float match;
        float scale;
    };
    const ScaleCase cases[] = {
        {1280, 720, 0.5f, 1},
        {640, 360, 0.5f, 0.5f},
        {2560, 720, 0.0f, 2},
        {2560, 720, 1.0f, 1},
        {2560, 720, 0.5f, std::sqrt(2.0f)},
        {1280, 1440, 0.5f, std::sqrt(2.0f)},
    };
    auto* canvas = MakeCanvas("Canvas")->GetComponent<Canvas>();
    for (const ScaleCase& c : cases) {
        Screen::width = c.w;
        Screen::height = c.h;
        canvas->matchWidthOrHeight = c.match;
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " match " << c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        UiSpace s = canvas->Space();
        EXPECT_NEAR(s.rect.width * c.scale, static_cast<float>(c.w), 0.01f);  // the canvas covers the screen
        EXPECT_NEAR(s.rect.height * c.scale, static_cast<float>(c.h), 0.01f);
    }
    // The screen is still 1280x1440 with match 0.5, which would scale by about 1.414, so 1.5 shows
    // that the screen no longer counts.
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
}

TEST_F(UiLayout, NonUniformScreenKeepsCentredWidgetCentred) {
    Screen::width = 1280;
    Screen::height = 1440;
    GameObject* canvas = MakeCanvas("Canvas");
    auto* rt = GameObject::Create("Panel", &canvas->transform)->AddComponent<RectTransform>();
    // Anchors and pivot keep their defaults, so the expected centre relies on those being the
    // middle.
    rt->sizeDelta = {200, 100};
    float s = std::sqrt(2.0f);
    ExpectRectNear(rt->ScreenRect(), {640 - 100 * s, 720 - 50 * s, 200 * s, 100 * s}, 0.02f);
}

TEST_F(UiLayout, ChildrenFollowTheParentRectAndItsScale) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeWidget(canvas, "Panel", {100, 100, 400, 200});
    auto* child = GameObject::Create("Fill", &panel->transform)->AddComponent<RectTransform>();
    child->StretchToParent();
    ExpectRectNear(child->ScreenRect(), {100, 100, 400, 200});

    auto* corner = GameObject::Create("Corner", &panel->transform)->AddComponent<RectTransform>();
    corner->anchorMin = corner->anchorMax = {1, 1};
    corner->pivot = {1, 1};
    corner->sizeDelta = {40, 20};
    // The panel's top right corner is (500, 300); the 40x20 child hangs inward from it.
    ExpectRectNear(corner->ScreenRect(), {460, 280, 40, 20});

    // Half scale about the panel's pivot (its bottom-left corner) shrinks the whole branch.
    panel->transform.SetLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(panel->GetComponent<RectTransform>()->ScreenRect(), {100, 100, 200, 100});
    ExpectRectNear(child->ScreenRect(), {100, 100, 200, 100});
    // The panel now ends at (300, 200), and the corner's size halves to 20x10 before it is taken
    // off.
    ExpectRectNear(corner->ScreenRect(), {280, 190, 20, 10});
}

TEST_F(UiLayout, ObjectWithoutRectTransformSpansItsParent) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeWidget(canvas, "Panel", {50, 60, 300, 100});
    GameObject* group = GameObject::Create("Group", &panel->transform);
    GameObject* inner = MakeWidget(group, "Inner", {10, 10, 20, 20});
    // The group has no rect of its own, so Inner counts from the panel's corner: 50 + 10 and 60 +
    // 10.
    ExpectRectNear(inner->GetComponent<RectTransform>()->ScreenRect(), {60, 70, 20, 20});
}

TEST_F(UiLayout, DrawRectCountsFromTheTop) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeWidget(canvas, "Corner", {0, 0, 100, 50});
    go->AddComponent<Image>();
    // The top edge is 50 above the bottom, so y from the top is 720 - 50 = 670.
    EXPECT_EQ(go->GetComponent<RectTransform>()->DrawRect(), Rect(0, 670, 100, 50));
    FrameAndDraw();
    std::vector<Quad2D> quads = PlainQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].pixels, Rect(0, 670, 100, 50));
}

TEST_F(UiLayout, AWorldCanvasSitsWhereItsObjectAppearsAndHidesBehindTheCamera) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform.SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    GameObject* label = MakeCanvas("Label");
    Canvas* canvas = label->GetComponent<Canvas>();
    canvas->followWorld = true;
    canvas->worldAreaSize = {80, 20};
    GameObject* text = MakeWidget(label, "Box", {0, 0, 80, 20});
    text->AddComponent<Image>();
    for (Vec3 at : {Vec3{0, 0, 0}, Vec3{3, -2, 0}, Vec3{-4, 1, 5}}) {
        label->transform.SetPosition(at);
        Vec3 s = cam->WorldToScreenPoint(at);
        // The 80x20 area is centred on the projected point, and its pixel size stays the same at
        // depth 5 as at depth 0.
        ExpectRectNear(text->GetComponent<RectTransform>()->ScreenRect(), {s.x - 40, s.y - 10, 80, 20});
        EXPECT_EQ(UiTree::RootCanvases().size(), 1u);
    }
    label->transform.SetPosition({0, 0, -20});  // behind the camera
    EXPECT_TRUE(UiTree::RootCanvases().empty());
    FrameAndDraw();
    EXPECT_TRUE(PlainQuads().empty());
    camGo->SetActive(false);  // no camera: nowhere to be
    // The label was visible at this spot earlier, so only the inactive camera can explain the
    // empty list.
    label->transform.SetPosition({0, 0, 0});
    EXPECT_TRUE(UiTree::RootCanvases().empty());
}

}  // namespace
}  // namespace sw::test
