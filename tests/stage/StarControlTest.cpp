/*
 * Checks how a bridge's cost turns into one, two or three stars. A test sets FinalCost on the
 * stage controller and runs frames; the star display then switches its two extra icons and the
 * rating appears in both CurrentStar and the controller's TotalStar. The band methods are also
 * called directly, without frames, to check the icons alone.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "progression/StarControl.h"
#include "stage/BridgeSetup.h"

namespace sw {
namespace {

// The stage controller with the automatic score references of a 10000 stage, and the star
// display with its two icons.
struct StarStage {
    test::Harness h;
    BridgeSetup* setup = nullptr;
    StarControl* stars = nullptr;
    GameObject* second = nullptr;
    GameObject* third = nullptr;

    // The icons are assigned before the scope closes and the first frame runs, so the display
    // never starts without them.
    StarStage() {
        {
            ConstructionScope scope;
            setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
            setup->AutoScore = true;
            setup->InputScore = 10000;
            GameObject* display = GameObject::Create("StarDisplay");
            stars = display->AddComponent<StarControl>();
            second = GameObject::Create("Star2", &display->transform);
            third = GameObject::Create("Star3", &display->transform);
            stars->StarObj1 = second;
            stars->StarObj2 = third;
        }
        h.Frames(1);
    }
};

struct Band {
    float cost;
    int stars;
};

class StarBands : public ::testing::TestWithParam<Band> {};

TEST_P(StarBands, CostPicksTheIconsShown) {
    const Band& b = GetParam();
    StarStage s;
    s.setup->FinalCost = b.cost;
    s.h.Frames(2);  // the bands read last frame's cost
    EXPECT_EQ(s.second->ActiveSelf(), b.stars >= 2);
    EXPECT_EQ(s.third->ActiveSelf(), b.stars >= 3);
    EXPECT_EQ(s.stars->CurrentStar(), b.stars);
    EXPECT_FLOAT_EQ(s.setup->TotalStar, static_cast<float>(b.stars));
}

// The costs sit on both sides of each edge: 9463.9 still earns three stars and 9464 two, 10500
// earns two and 10501 one. Even 30000, three times the input score, keeps one star.
INSTANTIATE_TEST_SUITE_P(Costs, StarBands,
                         ::testing::Values(Band{0, 3}, Band{9463, 3}, Band{9463.9f, 3}, Band{9464, 2}, Band{10500, 2},
                                           Band{10501, 1}, Band{30000, 1}));

// The order goes up from one to three and then down to two, so Star2 has to hide the third icon as
// well as show the second.
TEST(StarControl, EachCallShowsItsBandWhateverCameBefore) {
    StarStage s;
    s.stars->Star1();
    EXPECT_FALSE(s.second->ActiveSelf());
    EXPECT_FALSE(s.third->ActiveSelf());
    s.stars->Star3();
    EXPECT_TRUE(s.second->ActiveSelf());
    EXPECT_TRUE(s.third->ActiveSelf());
    s.stars->Star2();
    EXPECT_TRUE(s.second->ActiveSelf());
    EXPECT_FALSE(s.third->ActiveSelf());
    EXPECT_EQ(s.stars->CurrentStar(), 2);
}

}  // namespace
}  // namespace sw
