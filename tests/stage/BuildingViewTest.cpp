// What the player sees of the bridge and the grid: the building view after any number of test
// runs, one look per phase for every beam whatever the order they were drawn in, and the grid
// points and anchors lighting up under the pointer.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "StageKit.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ColliderPointer.h"
#include "stage/SnapPoint.h"

using namespace sw;

namespace {

std::string PathUnder(GameObject* go, GameObject* root) {
    std::string path = go->name;
    for (Transform* t = go->transform.Parent(); t && t->gameObject != root; t = t->Parent())
        path = t->gameObject->name + "/" + path;
    return path;
}

// Every renderer that draws under the grid and the bridge, named by its place.
std::multiset<std::string> DrawnView(BridgeSetup* s) {
    std::multiset<std::string> out;
    for (GameObject* root : {s->snapPoints.get(), s->bridgeBeams.get()})
        for (auto* r : root->GetComponentsInChildren<Renderer>(true))
            if (r->ShouldDraw()) {
                Vec3 p = r->transform->Position();
                out.insert(PathUnder(r->gameObject, root) + " @" + std::to_string(std::lround(p.x * 10)) +
                           "," + std::to_string(std::lround(p.y * 10)));
            }
    return out;
}

// The renderers one beam draws, named below the beam.
std::set<std::string> Look(BridgeBeam* b) {
    std::set<std::string> out;
    for (auto* r : b->gameObject->GetComponentsInChildren<Renderer>(true))
        if (r->ShouldDraw()) out.insert(PathUnder(r->gameObject, b->gameObject));
    return out;
}

std::string Describe(const std::multiset<std::string>& missing, const std::multiset<std::string>& extra) {
    std::string s;
    for (const auto& m : missing) s += "  gone: " + m + "\n";
    for (const auto& e : extra) s += "  new: " + e + "\n";
    return s;
}

StageData Stage1A() {
    return test::ShippedStage("1A");
}

TEST(BuildingView, LooksAsBeforeTheFirstRunAfterAnyNumberOfRuns) {
    StageData stage = Stage1A();
    test::StageHarness h(stage);
    h.Build(stage.hintBridge);
    h.Frames(2);
    const auto before = DrawnView(h.setup());
    ASSERT_FALSE(before.empty());
    for (int run = 1; run <= 3; ++run) {
        h.TestBridge();
        h.Seconds(1);
        h.BackToDraw();
        h.Seconds(0.5f);
        auto after = DrawnView(h.setup());
        std::multiset<std::string> missing, extra;
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                            std::inserter(missing, missing.end()));
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::inserter(extra, extra.end()));
        EXPECT_TRUE(missing.empty() && extra.empty()) << "after run " << run << ":\n"
                                                      << Describe(missing, extra);
    }
}

TEST(BuildingView, EveryBeamOfAKindAndLengthLooksTheSameInEachPhase) {
    StageData stage = Stage1A();
    test::StageHarness h(stage);
    // Half the bridge before a run, the rest after it.
    BridgePlan first = stage.hintBridge, second = stage.hintBridge;
    first.beams.resize(first.beams.size() / 2);
    second.beams.erase(second.beams.begin(), second.beams.begin() + static_cast<long>(first.beams.size()));
    h.Build(first);
    h.TestBridge();
    h.Seconds(1);
    h.BackToDraw();
    h.Seconds(0.5f);
    h.Build(second);
    ASSERT_EQ(h.BeamCount(), static_cast<int>(stage.hintBridge.beams.size()));

    auto checkOneLook = [&](const char* phase) {
        std::map<std::string, std::set<std::string>> lookOf;  // by kind and length
        std::map<std::string, std::string> firstBeam;
        for (auto* b : h.setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true)) {
            std::string key =
                b->gameObject->name + " of length " + std::to_string(std::lround(b->Length * 100));
            auto look = Look(b);
            EXPECT_FALSE(look.empty()) << phase << ": " << key << " draws nothing";
            auto [it, fresh] = lookOf.emplace(key, look);
            if (fresh) continue;
            EXPECT_EQ(look, it->second) << phase << ": two " << key << " look different";
        }
        EXPECT_GE(lookOf.size(), 3u) << "decks, upright and slanting steel";
    };
    checkOneLook("building");
    h.TestBridge();
    h.Frames(3);
    checkOneLook("run");
    h.BackToDraw();
    h.Frames(3);
    checkOneLook("building again");
}

// The renderer a hovered snap point lights up, and whether it draws the highlight.
struct Hover {
    SnapPoint* point = nullptr;
    bool lit = false;
};

Hover Hovering(test::StageHarness& h) {
    auto* pointer = h.engine().GetSystem<ColliderPointerSystem>();
    GameObject* under = pointer ? pointer->Hovered() : nullptr;
    Hover hv;
    hv.point = ComponentOf<SnapPoint>(under);
    if (!hv.point) return hv;
    auto* r = under->GetComponent<Renderer>();
    hv.lit = r && r->ShouldDraw() && r->material && r->InstanceMaterial()->color == hv.point->highlightColor;
    return hv;
}

TEST(BuildingView, GridPointsAndAnchorsLightUpUnderThePointerWhileBuilding) {
    StageData stage = Stage1A();
    test::StageHarness h(stage);
    struct Case {
        const char* what;
        Vec3 at;
        int runsBefore;
    };
    for (Case c :
         {Case{"grid point", {0, 2, 0}, 0}, Case{"anchor", {-5, 0, 0}, 0},
          Case{"grid point after two runs", {0, 2, 0}, 2}, Case{"anchor after a run", {-5, 0, 0}, 1}}) {
        SCOPED_TRACE(c.what);
        for (int run = 0; run < c.runsBefore; ++run) {
            h.TestBridge();
            h.Seconds(0.5f);
            h.BackToDraw();
            h.Seconds(0.5f);
        }
        h.MoveTo(c.at);
        h.Frames(2);
        Hover on = Hovering(h);
        ASSERT_TRUE(on.point) << "the pointer reaches the point's tap collider";
        EXPECT_TRUE(on.point->isBase);
        EXPECT_TRUE(on.lit);
        Renderer* lamp = on.point->GetComponent<Renderer>();
        // Off the grid: the point goes back to how it looked.
        h.MoveTo({c.at.x + 0.5f, c.at.y + 0.5f, 0});
        h.Frames(2);
        ASSERT_TRUE(lamp);
        EXPECT_EQ(lamp->InstanceMaterial()->color, on.point->originalColor);
        EXPECT_NE(on.point->originalColor, on.point->highlightColor);
    }

    // In the run the points are not for drawing: nothing lights up.
    h.MoveTo({-5, 0, 0});
    h.Frames(1);
    h.TestBridge();
    h.Frames(2);
    h.MoveTo({-5.5f, 0.5f, 0});
    h.Frames(2);
    h.MoveTo({-5, 0, 0});
    h.Frames(2);
    Hover inRun = Hovering(h);
    ASSERT_TRUE(inRun.point);
    EXPECT_FALSE(inRun.lit);
}

}  // namespace
