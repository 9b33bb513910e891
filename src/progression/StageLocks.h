#pragma once
// What opens a stage, as the menu's buttons and the in-stage browser decide it: the stage must
// exist, its map's star lock must be open (stars over all stages at least the map's minimum),
// stages B to H of map 1 wait for the tutorial flag, and every stage but 1A waits for a star on
// the stage before it (stage A of map N: stage H of map N - 1). Maps are compared by number.

#include <functional>
#include <string>

namespace sw::progress {

class MapCatalog;

// The key whose stored stars open the stage's progress lock; empty for 1A, which has none.
std::string ProgressLockKey(int map, int letter);
bool ProgressLockOpen(int map, int letter);
bool TutorialLockOpen(int map, int letter);
bool StarLockOpen(int map, int totalStars, const MapCatalog& maps);

// Whether the stage file exists (the menu shows a stage without one as coming soon).
using StageAvailable = std::function<bool(const std::string& code)>;

bool StageOpen(int map, int letter, int totalStars, const MapCatalog& maps, const StageAvailable& available);

}  // namespace sw::progress
