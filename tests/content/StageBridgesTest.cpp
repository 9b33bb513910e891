// Bridges made from a stage: the plain road deck across its gap and a bridge with one material
// drawn in steel instead.

#include <gtest/gtest.h>

#include <cmath>

#include "content/StageBridges.h"
#include "content/StageData.h"

using namespace sw;

namespace {

// A stage that fails to load is reported here, and a default StageData comes back so the caller
// keeps running. EXPECT is used because gtest's ASSERT macros need a function that returns void,
// and this one returns a value.
StageData Shipped(const std::string& code) {
    std::string error;
    auto s = LoadStage(code, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : StageData{};
}

// The beams of a plan as "from>to" in drawing order.
std::vector<std::string> Path(const BridgePlan& plan) {
    std::vector<std::string> out;
    for (const StageBeam& b : plan.beams) {
        // A deck may hold nothing but road, so the material is checked on the way and left out of
        // the text.
        EXPECT_EQ(b.material, "road");
        char buf[64];
        // %g drops trailing zeros, so whole grid coordinates print as plain numbers: a beam from
        // (-4, 0) to (-3, 0) becomes "-4,0>-3,0". The expected lists depend on this form.
        std::snprintf(buf, sizeof buf, "%g,%g>%g,%g", b.from.x, b.from.y, b.to.x, b.to.y);
        out.push_back(buf);
    }
    return out;
}

TEST(PlainDeck, RunsAlongTheGridBetweenTheDeckAnchors) {
    // 1A has a spare anchor behind each deck anchor; 1D a rock under the road that the deck
    // does not reach.
    for (const char* code : {"1A", "1D"}) {
        SCOPED_TRACE(code);
        std::string why;
        auto deck = PlainDeck(Shipped(code), why);
        ASSERT_TRUE(deck) << why;
        EXPECT_TRUE(deck->fromHint) << "the stage's own bridge, not the player's";
        // Eight beams of one unit each carry the road from x = -4 to x = 4, listed left to right.
        // Order and direction count, since the lists are compared whole.
        const std::vector<std::string> want{"-4,0>-3,0", "-3,0>-2,0", "-2,0>-1,0", "-1,0>0,0",
                                            "0,0>1,0",   "1,0>2,0",   "2,0>3,0",   "3,0>4,0"};
        EXPECT_EQ(Path(*deck), want);
    }
}

TEST(PlainDeck, ClimbsAndFallsBetweenUnevenBanks) {
    // 3B climbs four units over twelve; 3G drops six over eighteen past two ledge anchors that
    // are not at road height.
    std::string why;
    auto up = PlainDeck(Shipped("3B"), why);
    ASSERT_TRUE(up) << why;
    // The expected heights follow the straight line between the banks, rounded to whole units.
    // After one unit the line is at 0.33, so y stays 0; after two it is at 0.67, so y becomes 1.
    // The climbs therefore fall on beams 2, 5, 8 and 11.
    const std::vector<std::string> climb{"-6,0>-5,0", "-5,0>-4,1", "-4,1>-3,1", "-3,1>-2,1",
                                         "-2,1>-1,2", "-1,2>0,2",  "0,2>1,2",   "1,2>2,3",
                                         "2,3>3,3",   "3,3>4,3",   "4,3>5,4",   "5,4>6,4"};
    EXPECT_EQ(Path(*up), climb);
    auto down = PlainDeck(Shipped("3G"), why);
    ASSERT_TRUE(down) << why;
    const std::vector<std::string> path = Path(*down);
    // The size has to hold before path[9] and the two ends are read, hence ASSERT.
    ASSERT_EQ(path.size(), 18u);
    EXPECT_EQ(path.front(), "-9,6>-8,6");
    // Beam 9 starts at -9 + 9 = 0, halfway down at height 3. One unit on, the line is at 2.67,
    // which still rounds to 3, so this beam is level.
    EXPECT_EQ(path[9], "0,3>1,3");
    EXPECT_EQ(path.back(), "8,0>9,0");
}

TEST(PlainDeck, SaysWhyThereIsNone) {
    struct Case {
        const char* name;
        void (*change)(StageData&);
        const char* why;
    };
    // Each change breaks one thing the deck needs, and the last column is the part of the reason
    // that must appear. In the far side case the only anchor across the gap is at height 1, not at
    // the road's 0; in the near side case the left anchor lies two units below the road.
    const Case cases[] = {
        {"no traffic", [](StageData& s) { s.vehicles.clear(); }, "no traffic"},
        {"no gap", [](StageData& s) { std::fill(s.terrainHeights.begin(), s.terrainHeights.end(), 0.0f); },
         "no gap"},
        {"no far anchor",
         [](StageData& s) {
             s.anchors = {{-5, 0}, {-4, 0}, {4, 1}};
         },
         "far side"},
        {"no near anchor",
         [](StageData& s) {
             s.anchors = {{-3, -2}, {4, 0}};
         },
         "near side"},
        {"finish behind",
         [](StageData& s) {
             s.finish = {-12, 0};
         },
         "not ahead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stage for each case keeps one change from leaking into the next.
        StageData s = Shipped("1A");
        c.change(s);
        std::string why;
        EXPECT_FALSE(PlainDeck(s, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST(WithoutMaterial, DrawsTheMaterialInTheStrongestOtherSteel) {
    struct Case {
        bool offersSteel2;
        const char* material;
        const char* steel;
    };
    // The replacement is steel2 where the stage offers it and steel1 otherwise. When steel2 is
    // itself the material to avoid, the answer is steel1 even though steel2 is on offer.
    const Case cases[] = {
        {true, "steel2", "steel1"},
        {false, "cable", "steel1"},
        {true, "cable", "steel2"},
        {true, "hydraulic", "steel2"},
        {false, "reversed-hydraulic", "steel1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.material) + (c.offersSteel2 ? " with steel2" : ""));
        StageData s = Shipped("1A");
        s.Beam2Map = c.offersSteel2;
        BridgePlan plan;
        // Only the middle beam has the material to replace. The road and the steel1 beam around it
        // show that other beams keep their material and place in the list, and its end height of 1
        // shows that the shape stays.
        plan.beams = {
            {"road", {-4, 0}, {-3, 0}}, {c.material, {-4, 0}, {-3, 1}}, {"steel1", {-3, 1}, {-3, 0}}};
        BridgePlan out = WithoutMaterial(plan, s, c.material);
        ASSERT_EQ(out.beams.size(), 3u);
        EXPECT_EQ(out.beams[0].material, "road");
        EXPECT_EQ(out.beams[1].material, c.steel);
        EXPECT_EQ(out.beams[1].to.y, 1);
        EXPECT_EQ(out.beams[2].material, "steel1");
    }
}

}  // namespace
