/*
 * Writes the break force to the log and changes nothing else.
 */
#include "simulation/ReportBreak.h"

#include "engine/core/Log.h"

namespace sw {

void ReportBreak::OnJointBreak(float breakForce) {
    Log::Write("Breakforce:" + FormatFloat(breakForce));
}

}  // namespace sw
