// The undo history on a real stage: beams placed by the player's gestures, taken back newest
// first, removed by the deletion tool or refused at release.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StageKit.h"
#include "stage/Destroyer.h"
#include "stage/Operations.h"
#include "stage/SnapControl.h"

namespace sw {
namespace {

using test::SmallStage;
using test::StageHarness;

// Finds the node by position, hidden ones included, and allows 0.01 for rounding. It returns null
// where no node lies, so pass grid points when the result is used unchecked.
SnapControl* EndNodeAt(Vec2 p) {
    for (auto* node : FindObjectsOfType<SnapControl>(true))
        if (Vec3::Distance(node->transform->Position(), {p.x, p.y, 0}) < 0.01f) return node;
    return nullptr;
}

// The history is static and outlives a stage, so it is cleared on both sides of a test; entries
// left behind would change the counts of the next one.
class UndoOnStage : public ::testing::Test {
  protected:
    void SetUp() override { Operations::commands.clear(); }
    void TearDown() override { Operations::commands.clear(); }
};

TEST_F(UndoOnStage, ThirtyBeamsThenUndoTakesBackTheLast25NewestFirst) {
    StageHarness h(SmallStage());
    // Unit beams, never touching one another: six a row on the five rows of the build area.
    BridgePlan plan;
    // Starts are two apart and beams one long, so no two beams share a node and each end node
    // counts a single beam.
    for (int y = 0; y <= 4; ++y)
        for (int x = -6; x <= 4; x += 2)
            plan.beams.push_back({"steel1", {float(x), float(y)}, {float(x + 1), float(y)}});
    ASSERT_EQ(plan.beams.size(), 30u);
    std::vector<Ref<GameObject>> placed;
    // Beams are built one at a time so that LastBeam is known to be the one just drawn, which
    // makes the index in placed the order of creation.
    for (const StageBeam& b : plan.beams) {
        BridgePlan one;
        one.beams.push_back(b);
        h.Build(one);
        ASSERT_TRUE(h.LastBeam()) << b.from.x << "," << b.from.y;
        placed.emplace_back(h.LastBeam()->gameObject);
    }
    ASSERT_EQ(h.BeamCount(), 30);
    // Thirty creations leave 25 entries: the history is capped, and the five oldest beams can no
    // longer be undone.
    ASSERT_EQ(Operations::commandsNum(), 25);
    SnapControl* lastEnd = EndNodeAt({5, 4});
    ASSERT_TRUE(lastEnd);
    EXPECT_EQ(lastEnd->Count, 1);

    // The first undo removes beam 29 and must leave 28; the last removes beam 5 and must leave 4.
    for (int k = 1; k <= 25; ++k) {
        Operations::Undo();
        h.Frames(1);
        ASSERT_EQ(h.BeamCount(), 30 - k);
        EXPECT_FALSE(placed[30 - k]) << "undo " << k << " should remove beam " << 30 - k;
        EXPECT_TRUE(placed[29 - k]) << "undo " << k << " removed more than the newest beam";
    }
    EXPECT_EQ(Operations::commandsNum(), 0);
    EXPECT_EQ(lastEnd->Count, 0);  // its end was counted off at the node
    // The five beams left cost 100 each.
    EXPECT_NEAR(h.setup()->FinalCost, 500, 0.01f);

    Operations::Undo();  // nothing left to take back
    h.Frames(1);
    EXPECT_EQ(h.BeamCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(placed[i]) << i;
}

TEST_F(UndoOnStage, UndoAfterTheDeletionToolChangesNothingAndEmptiesTheHistory) {
    StageHarness h(SmallStage());
    h.DrawBeam("steel1", {0, 1}, {1, 1});
    ASSERT_EQ(h.BeamCount(), 1);
    ASSERT_EQ(Operations::commandsNum(), 1);
    h.LastBeam()->GetComponent<Destroyer>()->DestroyObject();
    h.Frames(1);
    ASSERT_EQ(h.BeamCount(), 0);
    EXPECT_EQ(Operations::commandsNum(), 1);  // the creation stays until undone
    // Cost and node count are read after the deletion, which has already taken the beam off both.
    // An undo that subtracted it again would show up below.
    float cost = h.setup()->FinalCost;
    int count = EndNodeAt({0, 1})->Count;

    Operations::Undo();
    h.Frames(1);
    EXPECT_EQ(Operations::commandsNum(), 0);
    EXPECT_EQ(h.BeamCount(), 0);
    EXPECT_EQ(h.setup()->FinalCost, cost);
    EXPECT_EQ(EndNodeAt({0, 1})->Count, count);
}

TEST_F(UndoOnStage, ARefusedBeamLeavesTheHistoryAsItWas) {
    struct Case {
        const char* why;
        Vec2 from, to;
    } cases[] = {
        {"end outside every build area", {6, 2}, {7, 2}},
        {"released on its start point", {2, 2}, {2, 2}},
        {"over the stage's cost ceiling", {-2, 3}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // SetUp runs once for the whole test, not once per case, so each case has to empty the
        // history itself.
        Operations::commands.clear();
        StageData d = SmallStage();
        // The other two cases stay below the ceiling, at 200 at most, so they are refused for
        // their own reasons.
        d.MaxScore = 350;  // the first beam (100) fits, a 4-unit one (400) does not
        StageHarness h(d);
        h.DrawBeam("steel1", {0, 1}, {1, 1});
        ASSERT_EQ(h.BeamCount(), 1);
        // The copy holds the same shared pointers, so the comparison below asks for the very same
        // commands in the same order, not just as many.
        std::vector<std::shared_ptr<ICommand>> before = Operations::commands;
        std::string text = Operations::GetCommandsDescription();

        h.DrawBeam("steel1", c.from, c.to);
        EXPECT_EQ(h.BeamCount(), 1);
        EXPECT_EQ(Operations::commands, before);
        EXPECT_EQ(Operations::GetCommandsDescription(), text);
        EXPECT_NEAR(h.setup()->FinalCost, 100, 0.01f);
    }
}

TEST_F(UndoOnStage, DescriptionOfTwoBeamsNamesTheirUndoChildren) {
    StageHarness h(SmallStage());
    h.DrawBeam("steel1", {0, 1}, {1, 1});
    h.DrawBeam("road", {-2, 0}, {-1, 0});
    ASSERT_EQ(h.BeamCount(), 2);
    // Steps are numbered from 0, oldest first, and each line ends in \r\n, the last one included.
    // The two lines differ only in their number, although the beams are of different materials.
    EXPECT_EQ(Operations::GetCommandsDescription(),
              "第0步： 创建了物体 UndoTrig\r\n"
              "第1步： 创建了物体 UndoTrig\r\n");
}

}  // namespace
}  // namespace sw
