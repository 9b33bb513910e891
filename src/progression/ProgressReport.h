#pragma once
// The saved progress as one JSON document, for scripts and tests (`spanwright progress`):
// per stage its stars, best score, whether it has been passed, exists and is open; per map its
// stored total, stars and lock; the overall total and the star count.

#include <nlohmann/json.hpp>

#include "progression/StageLocks.h"

namespace sw::progress {

nlohmann::json ProgressDocument(const StageAvailable& available);

}  // namespace sw::progress
