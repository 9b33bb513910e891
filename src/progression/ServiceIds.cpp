#include "progression/ServiceIds.h"

#include "progression/MapCatalog.h"
#include "progression/SavedProgress.h"

namespace sw::progress {

const std::array<std::string, 3> kAchievementTotalStars = {"achievement_stars_15", "achievement_stars_30",
                                                           "achievement_stars_45"};
const std::array<std::string, 4> kAchievementThreeStars = {
    "achievement_three_stars_5", "achievement_three_stars_10", "achievement_three_stars_15",
    "achievement_three_stars_all"};

std::string AchievementMapComplete(int map) {
    return "achievement_map_" + std::to_string(map);
}

std::string LeaderboardForMap(int map) {
    return "leaderboard_map_" + std::to_string(map);
}

GameServicesConfig ServicesConfig() {
    const int allStages = kMaps * kStagesPerMap;
    GameServicesConfig c;
    c.achievements.push_back({kAchievementFirstStage, "First Crossing", "Pass the first stage", 0});
    for (int m = 1; m <= kMaps; ++m)
        c.achievements.push_back({AchievementMapComplete(m), "Map " + std::to_string(m) + " Complete",
                                  "Pass every stage of " + MapCatalog::Get().Map(m).title, kStagesPerMap});
    c.achievements.push_back(
        {kAchievementAllMaps, "Master Builder", "Pass every stage of every map", allStages});
    const int stars[] = {15, 30, 45};
    for (int i = 0; i < 3; ++i)
        c.achievements.push_back({kAchievementTotalStars[i], std::to_string(stars[i]) + " Stars",
                                  "Collect " + std::to_string(stars[i]) + " stars", stars[i]});
    const int three[] = {5, 10, 15};
    for (int i = 0; i < 3; ++i)
        c.achievements.push_back({kAchievementThreeStars[i], "Three Stars x" + std::to_string(three[i]),
                                  "Pass " + std::to_string(three[i]) + " stages with three stars", three[i]});
    c.achievements.push_back(
        {kAchievementThreeStars[3], "Flawless", "Pass every stage with three stars", allStages});
    for (int m = 1; m <= kMaps; ++m)
        c.leaderboards.push_back(
            {LeaderboardForMap(m), "Map " + std::to_string(m) + ": " + MapCatalog::Get().Map(m).title});
    c.leaderboards.push_back({kLeaderboardTotal, "All Maps"});
    return c;
}

}  // namespace sw::progress
