#pragma once

#include "app/AppOptions.h"

namespace sw {

// Each returns the process exit code: 0 success, 1 a run that did not pass, 2 bad input.
int RunHeadless(const AppOptions& opts);
int RunWindow(const AppOptions& opts);
// Prints the saved progress of opts.dataDir as one JSON document.
int RunProgress(const AppOptions& opts);

}  // namespace sw
