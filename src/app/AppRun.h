#pragma once

#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "content/OnlineSettings.h"
#include "content/StageData.h"

namespace sw {

// Each returns the process exit code: 0 success, 1 a run that did not pass, 2 bad input.
int RunHeadless(const AppOptions& opts);
int RunWindow(const AppOptions& opts);
// Prints the saved progress of opts.dataDir as one JSON document.
int RunProgress(const AppOptions& opts);
int RunVerify(const AppOptions& opts);
// Makes a stage pack of a folder of stage files and prints its SHA-256.
int RunPack(const AppOptions& opts);

// The online settings: the settings file, then the command line over it. A fault of the file
// is printed and the file left out; a fault of the command line is an error.
bool ResolveOnline(const AppOptions& opts, OnlineSettings& online, std::string& error);
// The stage the online settings name from their stage pack (fetched, or from the cache).
std::optional<StageData> StageFromPack(const OnlineSettings& online, std::string& error);

// The bridge the options ask for on `stage` (--hint, --par, --plain-deck or --bridge, then
// --without): false with a message naming the file and the fault when it cannot be had; an
// empty `plan` when none was asked for.
bool ChooseBridge(const AppOptions& opts, const StageData& stage, std::optional<BridgePlan>& plan,
                  std::string& error);

}  // namespace sw
