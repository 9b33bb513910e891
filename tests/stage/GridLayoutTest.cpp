// Laying out the grid of nodes and the anchors removing the nodes they sit on.

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

#include "GridNodeFixture.h"
#include "Harness.h"
#include "stage/DestroySnap.h"
#include "stage/InstantiateSnap.h"

namespace sw::test {
namespace {

// Every call builds a complete node at the origin and hands back only its root object. The side
// bodies, markers and models come along as its children, so the grid only has to place the root.
Prefab NodePrefab() {
    return Prefab{"SnapPoint", [] { return MakeGridNode({0, 0, 0}).node; }};
}

// Looks at direct children only and keeps those with a SnapControl, in child order. The layout
// test relies on that order as well as on the positions.
std::vector<Vec3> NodePositions(GameObject* container) {
    std::vector<Vec3> out;
    for (Transform* t : container->transform.Children())
        if (t->gameObject->GetComponent<SnapControl>()) out.push_back(t->Position());
    return out;
}

// The prefab and sizes are filled in after AddComponent, so callers run a frame before they read
// any nodes.
GameObject* MakeGridContainer(int width, int height) {
    GameObject* go = GameObject::Create("SnapPointsContainer");
    auto* grid = go->AddComponent<InstantiateSnap>();
    grid->SnapointPrefabs = NodePrefab();
    grid->width = width;
    grid->height = height;
    return go;
}

void AddAnchorAt(Vec3 at) { MakeAnchor(at).root->AddComponent<DestroySnap>(); }

// The sizes count nodes to each side of the centre: width 2 gives columns -2 to 2 and height 1
// gives rows -1 to 1, so 5 * 3 = 15.
TEST(GridLayout, WidthTwoHeightOneGivesFifteenNodesRowByRow) {
    Harness h;
    GameObject* container = MakeGridContainer(2, 1);
    h.Frames(1);

    std::vector<Vec3> got = NodePositions(container);
    std::vector<Vec3> want;
    // The vectors are compared element by element, so the order matters: the bottom row comes
    // first, each row from left to right, starting at (-2,-1).
    for (int row = -1; row <= 1; ++row)
        for (int col = -2; col <= 2; ++col) want.push_back({static_cast<float>(col), static_cast<float>(row), 0});
    EXPECT_EQ(got, want);
    for (Transform* t : container->transform.Children()) EXPECT_EQ(t->gameObject->tag, "NonSnap");
}

struct AnchorCase {
    std::vector<Vec3> anchors;
    std::vector<Vec3> removed;
};
std::ostream& operator<<(std::ostream& os, const AnchorCase& c) {
    os << "anchors";
    for (Vec3 a : c.anchors) os << " (" << a.x << "," << a.y << ")";
    return os << " remove " << c.removed.size();
}

class GridAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(GridAnchors, AnchorsRemoveTheNodesWithinATenth) {
    Harness h;
    // The anchors stand in the scene before the grid's first frame, so a single frame covers both
    // the layout and the removals.
    for (Vec3 a : GetParam().anchors) AddAnchorAt(a);
    GameObject* container = MakeGridContainer(2, 1);
    h.Frames(1);

    std::vector<Vec3> left = NodePositions(container);
    // The count and the positions are needed together: the count shows that no extra node went,
    // the loop below that the right ones did. Two corner anchors leave 13.
    EXPECT_EQ(left.size(), 15u - GetParam().removed.size());
    for (Vec3 r : GetParam().removed) EXPECT_EQ(std::count(left.begin(), left.end(), r), 0) << r.x << "," << r.y;
    // Each anchor's remover has done its work and is gone.
    for (GameObject* a : GameObject::FindGameObjectsWithTag("AnchorDelete")) EXPECT_EQ(a->GetComponent<DestroySnap>(), nullptr);
    auto* grid = container->GetComponent<InstantiateSnap>();
    // The grid lists each anchor, even one that removed no node, such as the one at (0.5, 0.5).
    EXPECT_EQ(grid->Anchor.size(), GetParam().anchors.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridAnchors,
    ::testing::Values(AnchorCase{{{0, 0, 0}}, {{0, 0, 0}}},              // the centre node goes: 14 left
                      AnchorCase{{{1, 0.1f, 0}}, {{1, 0, 0}}},           // exactly a tenth away still counts
                      AnchorCase{{{0.5f, 0.5f, 0}}, {}},                 // between nodes: nothing goes
                      AnchorCase{{{-2, -1, 0}, {2, 1, 0}}, {{-2, -1, 0}, {2, 1, 0}}}));

}  // namespace
}  // namespace sw::test
