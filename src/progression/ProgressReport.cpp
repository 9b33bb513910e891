/*
 * Collects the saved progress into one JSON document. A single walk over the maps and their stages
 * fills an object keyed by stage code, a list of maps and a list of open stages, which are then
 * joined with the overall figures.
 */
#include "progression/ProgressReport.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progression/MapCatalog.h"
#include "progression/SavedProgress.h"

namespace sw::progress {

nlohmann::json ProgressDocument(const StageAvailable& available) {
    using nlohmann::json;
    const MapCatalog& maps = MapCatalog::Get();
    // Taken once before the loops, so all star locks are judged against the same total.
    const int totalStars = TotalStars();
    json stages = json::object();
    json mapList = json::array();
    json open = json::array();
    for (int m = 1; m <= kMaps; ++m) {
        int mapStars = 0;
        for (int l = 0; l < kStagesPerMap; ++l) {
            const std::string code = StageCode(m, l);
            const int stars = StoredStars(code);
            // An empty `available` function is allowed; the "available" field below then reads
            // true for every stage.
            const bool isOpen = StageOpen(m, l, totalStars, maps, available);
            mapStars += stars;
            stages[code] = {{"stars", stars},
                            {"best_score", StoredBestScore(code)},
                            {"passed", stars > 0},
                            {"three_stars", PlayerPrefs::GetInt(ThreeStarKey(code), 0) == 1},
                            {"available", !available || available(code)},
                            {"open", isOpen}};
            // The list keeps map order, while the default JSON object sorts its keys as text and
            // puts "10A" before "1A".
            if (isOpen) open.push_back(code);
        }
        // "total" is the stored figure and "best_scores_sum" comes from MapScoreSum, so any
        // difference between the two is visible.
        mapList.push_back({{"map", m},
                           {"title", maps.Map(m).title},
                           {"total", PlayerPrefs::GetInt(MapTotalKey(m), 0)},
                           {"best_scores_sum", MapScoreSum(m)},
                           {"stars", mapStars},
                           {"minimum_star", maps.Map(m).minimumStar},
                           {"star_lock_open", StarLockOpen(m, totalStars, maps)}});
    }
    return {{"stages", stages},
            {"maps", mapList},
            {"open_stages", open},
            {"overall_total", PlayerPrefs::GetInt(kOverallTotalKey, 0)},
            {"total_stars", totalStars},
            {"tutorial", PlayerPrefs::GetInt(kTutorialKey, 0) == 1},
            {"warm_up_done", PlayerPrefs::GetInt(kWarmUpKey, 0) == 1}};
}

}  // namespace sw::progress
