// The interface at the window shapes players have: at each, in every state of a stage, every
// button and block lies inside the window, none overlaps another, and all text is readable.

#include <gtest/gtest.h>

#include "HudPlayer.h"
#include "Session.h"
#include "engine/core/Screen.h"
#include "shell/HudLayout.h"

namespace sw {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class Layout : public testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        Screen::width = GetParam().width;
        Screen::height = GetParam().height;
    }
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
    }
};

void ExpectClean(const char* state) {
    for (const std::string& fault : test::LayoutFaults()) ADD_FAILURE() << state << ": " << fault;
}

TEST_P(Layout, EveryStateFitsTheWindow) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    ExpectClean("building");
    ASSERT_TRUE(p.Press("Materials"));
    ASSERT_TRUE(p.ToolsAtRest());
    ExpectClean("materials");
    ASSERT_TRUE(p.Press("CloseMaterials"));
    ASSERT_TRUE(p.ToolsAtRest());
    ASSERT_TRUE(p.Press("DeleteMode"));
    ASSERT_TRUE(p.ToolsAtRest());
    ExpectClean("delete mode");
    ASSERT_TRUE(p.Press("ClearAll"));
    ExpectClean("clear all?");
    ASSERT_TRUE(p.Press("ClearNo"));
    ASSERT_TRUE(p.Press("DoneDelete"));
    ASSERT_TRUE(p.ToolsAtRest());
    ASSERT_TRUE(p.Press("Pause"));
    ExpectClean("pause");
    ASSERT_TRUE(p.Press("PauseResume"));
    s.Frames(30);

    p.Build(test::HintOf("1A"));
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    s.Seconds(1);
    ExpectClean("run");
    ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FinishPanel"); }, 60));
    s.Frames(30);
    ExpectClean("finish");
    ASSERT_TRUE(p.Press("FinishMap"));
    s.Frames(2);
    ExpectClean("map browser");
    ASSERT_TRUE(p.Press("MapNext"));
    ExpectClean("map browser, map 2");
    ASSERT_TRUE(p.Press("MapClose"));
    EXPECT_TRUE(p.Shown("FinishPanel"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Layout,
                         testing::Values(Shape{"w1280x720", 1280, 720}, Shape{"w1920x1080", 1920, 1080},
                                         Shape{"w800x600", 800, 600}, Shape{"w2560x1080", 2560, 1080},
                                         Shape{"w540x1170", 540, 1170}, Shape{"w600x700", 600, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

// The interface grows with the window's pixel density: twice the pixels, twice the scale, so a
// high-density window shows the same layout as sharply at the same size on the desk.
TEST(LayoutScale, FollowsThePixelsAndTurnsWithTheWindow) {
    EXPECT_FLOAT_EQ(HudLayout::ScaleFor(2560, 1440), 2 * HudLayout::ScaleFor(1280, 720));
    EXPECT_FLOAT_EQ(HudLayout::ScaleFor(1080, 2340), 2 * HudLayout::ScaleFor(540, 1170));
    EXPECT_FLOAT_EQ(HudLayout::ScaleFor(540, 1170), HudLayout::ScaleFor(1170, 540))
        << "portrait turned round";
    EXPECT_FLOAT_EQ(HudLayout::ScaleFor(1280, 720), 1.2f);
    EXPECT_GT(HudLayout::ScaleFor(600, 700) * 12, 9.9f)
        << "the smallest text stays readable in a squarish window";
}

// A portrait window has no room for the building bar between the title and the cost: it takes
// a row of its own below them.
TEST(LayoutScale, APortraitWindowPutsTheBarOnASecondRow) {
    for (Shape shape : {Shape{"landscape", 1280, 720}, Shape{"portrait", 540, 1170}}) {
        SCOPED_TRACE(shape.name);
        Screen::width = shape.width;
        Screen::height = shape.height;
        test::Session s;
        ASSERT_TRUE(s.Open("1A"));
        const Rect bar = test::ScreenRectOf(test::FindAny("Bar"));
        const Rect title = test::ScreenRectOf(test::FindAny("TitleBlock"));
        if (shape.width > shape.height)
            EXPECT_NEAR(bar.y + bar.height, title.y + title.height, 1) << "one row";
        else
            EXPECT_LT(bar.y + bar.height, title.y) << "below the title";
    }
    Screen::width = 1280;
    Screen::height = 720;
}

}  // namespace
}  // namespace sw
