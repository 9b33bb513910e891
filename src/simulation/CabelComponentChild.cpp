#include "simulation/CabelComponentChild.h"

#include <cmath>

#include "stage/BridgeSetup.h"

namespace sw {

void CabelComponentChild::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>(true);
    // The template leaves this component disabled, so it first runs at the first InlineOn,
    // after the cable switch has set totalSegments for the drawn length.
    segments = totalSegments > 0 ? totalSegments : static_cast<int>(std::ceil(cableLength * segmentsPerUnit));
    built_ = true;
}

}  // namespace sw
