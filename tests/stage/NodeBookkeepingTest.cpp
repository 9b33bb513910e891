// The grid nodes' bookkeeping on a real stage: every way a beam leaves the bridge (undo, a cost
// refusal, a placement refusal, a zero-length tap, deletion) leaves the nodes at its ends as if
// it had never been drawn, and the next test run shows only the nodes that hold beam ends,
// over any number of build and run cycles.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "StageKit.h"
#include "engine/input/Input.h"
#include "simulation/DestroyFixed.h"
#include "simulation/NullFixed.h"
#include "stage/AnchorControl.h"
#include "stage/SnapControl.h"
#include "stage/SnapOff2.h"

namespace sw {
namespace {

using test::StageHarness;

using Cell = std::pair<int, int>;

// What a node shows and counts. An occupied node's tag while building follows whichever of its
// two components spoke last (the return to building re-tags every node it brings back), and
// the run decides by the count, so the tag is compared for free nodes only.
struct NodeState {
    int count = 0, right = 0, left = 0, contacts = 0, bodyContacts = 0;
    bool marker = false, unlocked = false;
    std::string tag, rightTag, leftTag;

    bool Free() const { return count == 0; }
    bool operator==(const NodeState& o) const {
        auto core = [](const NodeState& s) {
            return std::tie(s.count, s.right, s.left, s.contacts, s.bodyContacts, s.marker, s.unlocked,
                            s.rightTag, s.leftTag);
        };
        return core(*this) == core(o) && (!Free() || tag == o.tag);
    }
};

std::ostream& operator<<(std::ostream& os, const NodeState& s) {
    return os << "count " << s.count << " (right " << s.right << ", left " << s.left << ") contacts "
              << s.contacts << " body contacts " << s.bodyContacts << " marker " << s.marker << " unlocked "
              << s.unlocked << " tags " << s.tag << "/" << s.rightTag << "/" << s.leftTag;
}

Cell CellOf(const GameObject* go) {
    Vec3 p = go->transform.Position();
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

std::map<Cell, NodeState> Nodes() {
    std::map<Cell, NodeState> out;
    for (SnapControl* n : FindObjectsOfType<SnapControl>(true)) {
        NodeState s;
        s.count = n->Count;
        s.right = n->JumlahKananConnect;
        s.left = n->JumlahKiriConnect;
        if (auto* o = n->GetComponent<SnapOff2>()) s.contacts = o->inTrigger;
        if (auto* f = ComponentOf<DestroyFixed>(n->Kiri)) s.bodyContacts = f->inTrigger;
        s.marker = n->Snap1 && n->Snap1->ActiveSelf();
        s.unlocked = n->RedOn || (n->RedObj && n->RedObj->GetComponent<NullFixed>()->mark);
        s.tag = n->gameObject->tag;
        s.rightTag = n->Kanan->tag;
        s.leftTag = n->Kiri->tag;
        out[CellOf(n->gameObject)] = s;
    }
    return out;
}

std::map<Cell, int> AnchorCounts() {
    std::map<Cell, int> out;
    for (GameObject* a : GameObject::FindGameObjectsWithTag("AnchorDelete"))
        out[CellOf(a)] = a->GetComponent<AnchorControl>()->Count;
    return out;
}

void ExpectSameNodes(const std::map<Cell, NodeState>& now, const std::map<Cell, NodeState>& before,
                     const std::string& after) {
    ASSERT_EQ(now.size(), before.size()) << after;
    for (const auto& [cell, state] : before)
        EXPECT_EQ(now.at(cell), state)
            << "node (" << cell.first << ", " << cell.second << ") after " << after;
}

void Key(StageHarness& h, KeyCode k, bool ctrl) {
    if (ctrl) Input::FeedKey(KeyCode::LeftControl, true);
    Input::FeedKey(k, true);
    h.Frames(1);
    Input::FeedKey(k, false);
    if (ctrl) Input::FeedKey(KeyCode::LeftControl, false);
    h.Frames(1);
}

void CtrlTap(StageHarness& h, Vec2 at) {
    Input::FeedKey(KeyCode::LeftControl, true);
    h.Tap({at.x, at.y, 0});
    Input::FeedKey(KeyCode::LeftControl, false);
    h.Frames(1);
}

struct Way {
    const char* name;
    void (*act)(StageHarness&);
};

// Each way touches free nodes and nodes that hold the kept bridge's ends; each beam is gone
// again when the way is done.
const Way kNodeWays[] = {
    {"undo",
     [](StageHarness& h) {
         h.DrawBeam("steel1", {0, 0}, {1, 1});
         ASSERT_EQ(h.BeamCount(), 11);
         Key(h, KeyCode::Z, true);
     }},
    {"a cost refusal",
     [](StageHarness& h) {
         h.DrawBeam("steel1", {1, 0}, {1, 4});
     }},
    {"an end outside the build area",
     [](StageHarness& h) {
         h.DrawBeam("steel1", {2, 4}, {2, 7});
     }},
    {"a crossing",
     [](StageHarness& h) {
         h.DrawBeam("steel1", {-3, 1}, {-2, 0});
     }},
    {"a tap on a free node",
     [](StageHarness& h) {
         h.DrawBeam("steel1", {3, 2}, {3, 2});
     }},
    {"a tap on a held node",
     [](StageHarness& h) {
         h.DrawBeam("road", {0, 0}, {0, 0});
     }},
    {"the delete tool",
     [](StageHarness& h) {
         h.DrawBeam("steel1", {2, 0}, {3, 1});
         ASSERT_EQ(h.BeamCount(), 11);
         h.setup()->DeleteBeamON();
         h.Tap({2.5f, 0.5f, 0});
         h.setup()->DeleteBeamOFF();
     }},
    {"ctrl and a press on a deck",
     [](StageHarness& h) {
         h.DrawBeam("road", {3, 1}, {4, 1});
         ASSERT_EQ(h.BeamCount(), 11);
         CtrlTap(h, {3.5f, 1});
     }},
};

TEST(NodeBookkeeping, EveryWayABeamLeavesLeavesItsNodesAsIfItHadNeverBeenDrawn) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    // A lower ceiling (1305) than the stage's, so that one 4-unit beam is over it.
    stage->InputScore = 900;
    StageHarness h(*stage);
    BridgePlan kept;
    kept.beams.assign(stage->hintBridge.beams.begin(), stage->hintBridge.beams.begin() + 8);  // the deck
    kept.beams.push_back({"steel1", {-3, 0}, {-2, 1}});
    kept.beams.push_back({"steel1", {-2, 1}, {-1, 0}});
    h.Build(kept);
    ASSERT_EQ(h.BeamCount(), 10);
    const float keptCost = h.setup()->FinalCost;
    const std::map<Cell, int> anchors = AnchorCounts();
    std::map<Cell, NodeState> baseline = Nodes();
    std::map<Cell, NodeState> firstReturn;

    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        for (const Way& way : kNodeWays) {
            way.act(h);
            h.Frames(2);
            EXPECT_EQ(h.BeamCount(), 10) << way.name;
            EXPECT_NEAR(h.setup()->FinalCost, keptCost, 0.01f) << way.name;
            ExpectSameNodes(Nodes(), baseline, way.name);
            EXPECT_EQ(AnchorCounts(), anchors) << way.name;
        }

        h.TestBridge();
        h.Seconds(2);
        for (SnapControl* n : FindObjectsOfType<SnapControl>(true)) {
            Cell c = CellOf(n->gameObject);
            bool holdsEnds = !baseline.at(c).Free();
            // Only the nodes that carry the bridge take part; a stray one's pin would drop.
            EXPECT_EQ(n->gameObject->ActiveInHierarchy(), holdsEnds)
                << "node (" << c.first << ", " << c.second << ")";
            if (holdsEnds) {
                EXPECT_LT(Vec3::Distance(n->Kanan->transform.Position(), n->transform->Position()), 0.5f)
                    << "node (" << c.first << ", " << c.second << ")";
            }
        }
        h.BackToDraw();
        h.Seconds(0.5f);
        baseline = Nodes();
        if (cycle == 1) firstReturn = baseline;
        ExpectSameNodes(baseline, firstReturn, "a return to building");
        const NodeState untouched{0, 0, 0, 0, 0, false, false, "NonSnap", "DetectPoint1", "DetectPoint"};
        for (const auto& [c, s] : baseline) {
            if (s.Free()) {
                EXPECT_EQ(s, untouched) << "node (" << c.first << ", " << c.second << ")";
            }
        }
    }
}

}  // namespace
}  // namespace sw
