/*
 * Builds the achievements and leaderboards handed to the game services, with English titles and
 * descriptions. Each text passes through English(), which also remembers its translatable form in
 * a shared table keyed by the English string. ServiceText looks texts up there to show them in the
 * player's language, so ServicesConfig has to run before texts with filled-in numbers or map
 * titles can be found.
 */
#include "progression/ServiceIds.h"

#include <map>

#include "progression/MapCatalog.h"
#include "progression/SavedProgress.h"
#include "shell/Localization.h"

namespace sw::progress {

// The order matters: ServicesConfig pairs entry i with the step count at the same index.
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

namespace {

// The services keep their texts in English; the screens show them through ServiceText, which
// knows the ones built here from pieces.
std::map<std::string, Translated>& BuiltTexts() {
    // Created on first use, so the table exists whichever caller comes first.
    static std::map<std::string, Translated> texts;
    return texts;
}

std::string English(const Translated& t) {
    std::string english = t.English();
    // Replaces an existing entry, so building the configuration again does not grow the table; two
    // equal English texts share the later form.
    BuiltTexts().insert_or_assign(english, t);
    return english;
}

}  // namespace

GameServicesConfig ServicesConfig() {
    // 16 maps of 8 stages make 128 steps for the achievements that need every stage.
    const int allStages = kMaps * kStagesPerMap;
    auto mapTitle = [](int m) { return Tr(MapCatalog::Get().Map(m).title); };
    GameServicesConfig c;
    c.achievements.push_back(
        {kAchievementFirstStage, English(Tr("First Crossing")), English(Tr("Pass the first stage")), 0});
    for (int m = 1; m <= kMaps; ++m)
        c.achievements.push_back({AchievementMapComplete(m), English(Tr("Map {0} Complete", m)),
                                  English(Tr("Pass every stage of {0}", mapTitle(m))), kStagesPerMap});
    c.achievements.push_back({kAchievementAllMaps, English(Tr("Master Builder")),
                              English(Tr("Pass every stage of every map")), allStages});
    const int stars[] = {15, 30, 45};
    for (int i = 0; i < 3; ++i)
        c.achievements.push_back({kAchievementTotalStars[i], English(TrN("{0} Star", "{0} Stars", stars[i])),
                                  English(TrN("Collect {0} star", "Collect {0} stars", stars[i])), stars[i]});
    const int three[] = {5, 10, 15};
    // Covers the first three identifiers only; the fourth, for all stages, is added after the loop
    // with allStages as its step count.
    for (int i = 0; i < 3; ++i)
        c.achievements.push_back(
            {kAchievementThreeStars[i], English(Tr("Three Stars x{0}", three[i])),
             English(TrN("Pass {0} stage with three stars", "Pass {0} stages with three stars", three[i])),
             three[i]});
    c.achievements.push_back({kAchievementThreeStars[3], English(Tr("Flawless")),
                              English(Tr("Pass every stage with three stars")), allStages});
    for (int m = 1; m <= kMaps; ++m)
        c.leaderboards.push_back({LeaderboardForMap(m), English(Tr("Map {0}: {1}", m, mapTitle(m)))});
    c.leaderboards.push_back({kLeaderboardTotal, English(Tr("All Maps"))});
    return c;
}

std::string ServiceText(const std::string& english) {
    auto it = BuiltTexts().find(english);
    // A text not built by ServicesConfig is looked up directly as a plain phrase.
    return it != BuiltTexts().end() ? it->second.str() : Tr(english).str();
}

}  // namespace sw::progress
