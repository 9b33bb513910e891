#pragma once
// Bridges made from a stage rather than stored in it: the plain road deck across its gap, and a
// bridge with one material's beams swapped for steel. `spanwright verify` runs both to show that
// a stage asks for more than a deck, and that it needs what it says it needs.

#include <optional>
#include <string>

#include "content/StageData.h"

namespace sw {

// Road beams one grid step apart along the straight line between the deck anchors: the last
// anchor at the traffic's road height before the ground falls away, and the first one at the
// finish's height after it rises again. nullopt, with the reason in `why`, when the stage has
// no traffic, no gap or no such anchors.
std::optional<BridgePlan> PlainDeck(const StageData& stage, std::string& why);

// The steel that stands in for `material`: grade 1 for grade 2; for cables and rams the
// strongest steel the stage offers.
std::string SteelFor(const StageData& stage, const std::string& material);

// `plan` with every beam of `material` drawn in SteelFor(material) instead.
BridgePlan WithoutMaterial(const BridgePlan& plan, const StageData& stage, const std::string& material);

// Ground height at x, as the stage's terrain lays it out (the default valley when it has none).
float GroundHeight(const StageData& stage, float x);

}  // namespace sw
