#pragma once

#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "content/StageData.h"

namespace sw {

// Each returns the process exit code: 0 success, 1 a run that did not pass, 2 bad input.
int RunHeadless(const AppOptions& opts);
int RunWindow(const AppOptions& opts);
// Prints the saved progress of opts.dataDir as one JSON document.
int RunProgress(const AppOptions& opts);
int RunVerify(const AppOptions& opts);

// The bridge the options ask for on `stage` (--hint, --par, --plain-deck or --bridge, then
// --without): false with a message naming the file and the fault when it cannot be had; an
// empty `plan` when none was asked for.
bool ChooseBridge(const AppOptions& opts, const StageData& stage, std::optional<BridgePlan>& plan,
                  std::string& error);

}  // namespace sw
