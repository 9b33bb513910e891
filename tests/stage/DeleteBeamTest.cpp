// Deleting beams on a real stage: in delete mode (the delete button, or Ctrl held) a press
// anywhere along a placed beam removes that beam, decks and 1-unit beams included, gives its
// price back and frees its nodes; and the undo history passes over entries whose beam is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "presentation/AudioManager.h"
#include "stage/Operations.h"
#include "stage/SnapControl.h"
#include "stage/SnapOff2.h"

namespace sw {
namespace {

using test::StageHarness;

StageData Stage1A() {
    Operations::commands.clear();  // the history outlives stages
    std::string error;
    auto stage = LoadStage("1A", error);
    EXPECT_TRUE(stage) << error;
    return stage ? *stage : StageData{};
}

SnapControl* NodeAt(Vec2 p) {
    for (auto* node : FindObjectsOfType<SnapControl>(true))
        if (Vec3::Distance(node->transform->Position(), {p.x, p.y, 0}) < 0.01f) return node;
    return nullptr;
}

bool NodeFree(Vec2 p) {
    SnapControl* n = NodeAt(p);
    return n && n->Count == 0 && n->GetComponent<SnapOff2>()->inTrigger == 0 && !n->Snap1->ActiveSelf() &&
           n->gameObject->tag == "NonSnap";
}

enum class Mode { Button, Ctrl };

void PressInDeleteMode(StageHarness& h, Mode mode, Vec2 at) {
    if (mode == Mode::Button) {
        h.setup()->DeleteBeamON();
        h.Tap({at.x, at.y, 0});
        h.setup()->DeleteBeamOFF();
    } else {
        Input::FeedKey(KeyCode::LeftControl, true);
        h.Tap({at.x, at.y, 0});
        Input::FeedKey(KeyCode::LeftControl, false);
    }
    h.Frames(1);
}

struct DeleteCase {
    const char* what;
    const char* material;
    Vec2 from, to, press;
};

const DeleteCase kCases[] = {
    {"a 1-unit deck in its middle", "road", {-1, 0}, {0, 0}, {-0.5f, 0}},
    {"a 3-unit deck near its end", "road", {0, 0}, {3, 0}, {2.8f, 0.1f}},
    {"a 1-unit steel beam a little off its line", "steel1", {0, 1}, {1, 1}, {0.4f, 1.15f}},
    {"a diagonal at a quarter of its length", "steel1", {-3, 1}, {0, 4}, {-2.2f, 1.8f}},
    {"a beam pressed right at one of its ends", "steel1", {2, 2}, {3, 3}, {3, 3}},
};

class DeleteAlongTheBeam : public ::testing::TestWithParam<Mode> {};

TEST_P(DeleteAlongTheBeam, APressAnywhereAlongItRemovesItAndFreesItsNodes) {
    for (const DeleteCase& c : kCases) {
        SCOPED_TRACE(c.what);
        StageHarness h(Stage1A());
        h.DrawBeam("steel1", {4, 1}, {5, 1});  // another beam, which stays
        ASSERT_EQ(h.BeamCount(), 1);
        const float before = h.setup()->FinalCost;
        h.DrawBeam(c.material, c.from, c.to);
        ASSERT_EQ(h.BeamCount(), 2);
        ASSERT_GT(h.setup()->FinalCost, before);
        const int history = Operations::commandsNum();
        auto* sound = ComponentOf<AudioManager>(GameObject::Find("Audio"));
        ASSERT_TRUE(sound);

        PressInDeleteMode(h, GetParam(), c.press);
        EXPECT_EQ(h.BeamCount(), 1);
        EXPECT_NEAR(h.setup()->FinalCost, before, 0.01f);
        EXPECT_TRUE(NodeFree(c.from));
        EXPECT_TRUE(NodeFree(c.to));
        EXPECT_FALSE(NodeFree({4, 1}));
        EXPECT_EQ(sound->Audio->clip, sound->Delete);
        EXPECT_EQ(Operations::commandsNum(), history);  // the creation entry stays
    }
}

TEST_P(DeleteAlongTheBeam, APressBesideEveryBeamOrOnAFreeNodeChangesNothing) {
    StageHarness h(Stage1A());
    h.DrawBeam("road", {-1, 0}, {0, 0});
    h.DrawBeam("steel1", {0, 1}, {1, 2});
    ASSERT_EQ(h.BeamCount(), 2);
    const float cost = h.setup()->FinalCost;
    for (Vec2 press : {Vec2{-0.5f, 0.4f}, Vec2{2, 1}, Vec2{3, 3}}) {
        PressInDeleteMode(h, GetParam(), press);
        EXPECT_EQ(h.BeamCount(), 2) << press.x << "," << press.y;  // nor a new beam on the free node
        EXPECT_FLOAT_EQ(h.setup()->FinalCost, cost);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DeleteAlongTheBeam, ::testing::Values(Mode::Button, Mode::Ctrl),
                         [](const ::testing::TestParamInfo<Mode>& i) {
                             return std::string(i.param == Mode::Button ? "DeleteButton" : "CtrlHeld");
                         });

TEST(DeleteBeam, WhereTwoBeamsMeetTheNewerGoesAndTheNodeKeepsTheOther) {
    StageHarness h(Stage1A());
    h.DrawBeam("road", {-1, 0}, {0, 0});
    BridgeBeam* older = h.LastBeam();
    h.DrawBeam("steel1", {0, 0}, {1, 1});
    PressInDeleteMode(h, Mode::Button, {0.05f, 0.02f});
    ASSERT_EQ(h.BeamCount(), 1);
    EXPECT_EQ(h.LastBeam(), older);
    SnapControl* shared = NodeAt({0, 0});
    EXPECT_EQ(shared->Count, 1);
    EXPECT_EQ(shared->GetComponent<SnapOff2>()->inTrigger, 1);
    EXPECT_TRUE(NodeFree({1, 1}));
}

TEST(DeleteBeam, NothingIsDeletedThroughAHeldPanelButtonOrDuringATestRun) {
    StageHarness h(Stage1A());
    h.DrawBeam("road", {-4, 0}, {-3, 0});
    h.setup()->ButtonHold = true;  // the press belongs to a button of the building panel
    PressInDeleteMode(h, Mode::Button, {-3.5f, 0});
    EXPECT_EQ(h.BeamCount(), 1);
    h.setup()->ButtonHold = false;
    h.TestBridge();
    h.Frames(2);
    PressInDeleteMode(h, Mode::Ctrl, {-3.5f, 0});
    EXPECT_EQ(h.BeamCount(), 1);
}

// An undo always takes back a beam that is there: the entry of a deleted beam is passed over.
TEST(DeleteBeam, UndoAfterADeletionTakesBackTheNewestBeamStillStanding) {
    StageHarness h(Stage1A());
    std::vector<Ref<GameObject>> beams;
    for (int x = -3; x <= 1; x += 2) {
        h.DrawBeam("steel1", {float(x), 1}, {float(x + 1), 1});
        beams.emplace_back(h.LastBeam()->gameObject);
    }
    ASSERT_EQ(h.BeamCount(), 3);
    PressInDeleteMode(h, Mode::Button, {-0.5f, 1});  // the middle one
    ASSERT_FALSE(beams[1]);
    EXPECT_EQ(Operations::commandsNum(), 3);

    Operations::Undo();
    h.Frames(1);
    EXPECT_FALSE(beams[2]) << "the newest beam is taken back";
    EXPECT_TRUE(beams[0]);
    Operations::Undo();  // the deleted beam's entry must not swallow this one
    h.Frames(2);
    EXPECT_FALSE(beams[0]);
    EXPECT_EQ(h.BeamCount(), 0);
    EXPECT_EQ(Operations::commandsNum(), 0);
    EXPECT_NEAR(h.setup()->FinalCost, 0, 0.01f);
    for (Vec2 p : {Vec2{-3, 1}, Vec2{-2, 1}, Vec2{1, 1}, Vec2{2, 1}}) EXPECT_TRUE(NodeFree(p)) << p.x;
}

// A beam refused at release takes only its own entry off the history, even when the entry
// before it belongs to a beam already deleted.
TEST(DeleteBeam, ARefusedBeamAfterADeletionLeavesTheOtherEntriesAlone) {
    StageHarness h(Stage1A());
    h.DrawBeam("steel1", {-3, 1}, {-2, 1});
    Ref<GameObject> first = h.LastBeam()->gameObject;
    h.DrawBeam("steel1", {0, 1}, {1, 1});
    PressInDeleteMode(h, Mode::Button, {0.5f, 1});
    const auto before = Operations::commands;
    h.DrawBeam("steel1", {2, 4}, {2, 7});  // its end outside the build area
    EXPECT_EQ(Operations::commands, before);
    EXPECT_TRUE(first);
    EXPECT_EQ(h.BeamCount(), 1);
}

}  // namespace
}  // namespace sw
