#pragma once
// The game's achievements and leaderboards as the game-services platform knows them: their
// identifiers, titles and step counts. Every map has its own completion achievement and its
// own leaderboard; the all-maps achievement counts the stages of every map.

#include <array>
#include <string>

#include "engine/services/LocalGameServices.h"

namespace sw::progress {

inline constexpr const char* kAchievementFirstStage = "achievement_first_stage";
inline constexpr const char* kAchievementAllMaps = "achievement_all_maps";
std::string AchievementMapComplete(int map);
// Named in the game for 15, 30 and 45 stars.
extern const std::array<std::string, 3> kAchievementTotalStars;
// Named in the game for 5, 10 and 15 stages with three stars, and for all stages.
extern const std::array<std::string, 4> kAchievementThreeStars;

inline constexpr const char* kLeaderboardTotal = "leaderboard_all_maps";
std::string LeaderboardForMap(int map);

// Titles, descriptions and step counts of all of them, for the provider.
GameServicesConfig ServicesConfig();
// A text of the services' screens in the player's language: the names and descriptions made by
// ServicesConfig (kept in English) and any other text through the look-up.
std::string ServiceText(const std::string& english);

}  // namespace sw::progress
