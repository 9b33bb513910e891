/*
 * Derives simple bridges from a stage's data. PlainDeck samples GroundHeight along the road to
 * find the gap, takes the closest road-height anchor on each side and joins them with road beams,
 * or returns no plan and a reason. WithoutMaterial copies a plan with one material replaced by the
 * steel SteelFor picks.
 */
#include "content/StageBridges.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stage/TerrainGenerator.h"

namespace sw {

namespace {

constexpr float kSameHeight = 0.01f;
// Ground this far below the road is a gap a vehicle falls into.
constexpr float kGapDrop = 0.5f;
constexpr float kLongestBeam = 4;

}  // namespace

float GroundHeight(const StageData& stage, float x) {
    const std::vector<float> heights =
        stage.terrainHeights.empty() ? TerrainGenerator::DefaultHeights() : stage.terrainHeights;
    const float spacing = stage.terrainSeparation.x;
    const int n = static_cast<int>(heights.size());
    // Written as a negation so that a NaN spacing is refused too. Minus infinity makes missing
    // ground count as a gap in PlainDeck.
    if (n == 0 || !(spacing > 0)) return -std::numeric_limits<float>::infinity();
    // Columns as the terrain lays them out: x_i = (i - n/2) * spacing, straight between them.
    const float u = x / spacing + static_cast<float>(n) / 2.0f;
    if (u < 0 || u > static_cast<float>(n - 1)) return -std::numeric_limits<float>::infinity();
    if (n == 1) return heights[0];
    // On the last column u is n - 1; holding i at n - 2 makes t 1 and avoids reading past the end.
    // With 4 columns 2 apart, x = 1 gives u = 2.5, halfway between heights 2 and 3.
    const int i = std::min(static_cast<int>(std::floor(u)), n - 2);
    const float t = u - static_cast<float>(i);
    return heights[i] + (heights[i + 1] - heights[i]) * t;
}

std::optional<BridgePlan> PlainDeck(const StageData& stage, std::string& why) {
    if (stage.vehicles.empty()) {
        why = "the stage has no traffic";
        return std::nullopt;
    }
    const Vec2 start = stage.vehicles.front().position;
    const Vec2 finish = stage.finish;
    if (!(finish.x > start.x)) {
        why = "the finish is not ahead of the traffic";
        return std::nullopt;
    }
    // Where the ground first falls away ahead of the traffic and where it last is low before
    // the finish.
    const float low = std::min(start.y, finish.y) - kGapDrop;
    // NaN stands for no gap found yet.
    float gapStart = std::numeric_limits<float>::quiet_NaN(), gapEnd = gapStart;
    // Low stretches merge: ground low at 3 to 5 and again at 8 to 9 gives one gap from 3 to 9,
    // bridged in a single span.
    for (float x = start.x; x <= finish.x; x += 0.25f) {
        if (GroundHeight(stage, x) < low) {
            if (std::isnan(gapStart)) gapStart = x;
            gapEnd = x;
        }
    }
    if (std::isnan(gapStart)) {
        why = "the ground has no gap between the traffic and the finish";
        return std::nullopt;
    }
    const Vec2* left = nullptr;
    const Vec2* right = nullptr;
    for (const Vec2& a : stage.anchors) {
        if (std::fabs(a.y - start.y) <= kSameHeight && a.x <= gapStart && (!left || a.x > left->x)) left = &a;
        if (std::fabs(a.y - finish.y) <= kSameHeight && a.x >= gapEnd && (!right || a.x < right->x))
            right = &a;
    }
    if (!left || !right) {
        why = std::string("no anchor at road height on the ") + (!left ? "near" : "far") + " side of the gap";
        return std::nullopt;
    }
    BridgePlan deck;
    deck.fromHint = true;
    // About one beam per unit of width, at least one. Inner joints are rounded to whole
    // coordinates while the last is the anchor itself: from (-3, 0) to (3, 1), joint 4 of 6 lands
    // on (1, 1).
    const int steps = std::max(1, static_cast<int>(std::lround(right->x - left->x)));
    Vec2 from = *left;
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        Vec2 to = k == steps ? *right
                             : Vec2{std::nearbyint(left->x + (right->x - left->x) * t),
                                    std::nearbyint(left->y + (right->y - left->y) * t)};
        // A rise of 10 over a width of 2 needs beams about 5.1 long and is refused.
        if (std::hypot(to.x - from.x, to.y - from.y) > kLongestBeam) {
            why = "the deck line is too steep for the grid";
            return std::nullopt;
        }
        deck.beams.push_back({"road", from, to});
        from = to;
    }
    return deck;
}

// Picks steel2 where the stage has Beam2Map, unless steel2 is the material being replaced.
std::string SteelFor(const StageData& stage, const std::string& material) {
    if (material == "steel2" || !stage.Beam2Map) return "steel1";
    return "steel2";
}

BridgePlan WithoutMaterial(const BridgePlan& plan, const StageData& stage, const std::string& material) {
    BridgePlan out = plan;
    const std::string steel = SteelFor(stage, material);
    for (StageBeam& b : out.beams)
        if (b.material == material) b.material = steel;
    return out;
}

}  // namespace sw
