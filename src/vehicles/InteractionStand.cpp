/*
 * Advances the regime index, wrapping to 0 after the last, and mirrors it in AnimatorRegime.
 */
#include "vehicles/InteractionStand.h"

namespace sw {

void InteractionStand::SetNextRegime() {
    CurrentRegimeIndex = CurrentRegimeIndex + 1 >= RegimesCount ? 0 : CurrentRegimeIndex + 1;
    AnimatorRegime = CurrentRegimeIndex;
}

}  // namespace sw
