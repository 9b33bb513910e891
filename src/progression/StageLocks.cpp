/*
 * Decides whether a stage can be entered from stored stars, the tutorial flag and a star total
 * passed in by the caller. StageOpen needs all of its tests to pass; the progress test asks
 * ProgressLockKey which earlier stage has to hold a star. Nothing is cached here.
 */
#include "progression/StageLocks.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progression/MapCatalog.h"
#include "progression/SavedProgress.h"

namespace sw::progress {

std::string ProgressLockKey(int map, int letter) {
    // Letters count from 0: (3, 2) gives StageCode(3, 1), while (3, 0) falls back to the last
    // stage of map 2.
    if (letter > 0) return StageCode(map, letter - 1);
    if (map > 1) return StageCode(map - 1, kStagesPerMap - 1);
    return {};
}

bool ProgressLockOpen(int map, int letter) {
    const std::string key = ProgressLockKey(map, letter);
    return key.empty() || StoredStars(key) > 0;
}

bool TutorialLockOpen(int map, int letter) {
    return map != 1 || letter == 0 || PlayerPrefs::GetInt(kTutorialKey, 0) == 1;
}

bool StarLockOpen(int map, int totalStars, const MapCatalog& maps) {
    return totalStars >= maps.Map(map).minimumStar;
}

bool StageOpen(int map, int letter, int totalStars, const MapCatalog& maps, const StageAvailable& available) {
    const std::string code = StageCode(map, letter);
    return (!available || available(code)) && StarLockOpen(map, totalStars, maps) &&
           TutorialLockOpen(map, letter) && ProgressLockOpen(map, letter);
}

}  // namespace sw::progress
