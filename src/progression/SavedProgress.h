#pragma once
// The saved-progress keys and the stage codes that name them. Every key the game keeps is
// listed, with its type, writer, reader and default, in docs/saved-progress.md; the names here
// are the ones stored, so they never change.
//
// A stage code is the map number in decimal (1 to 16) and a letter A to H: "1A" .. "16H". The
// map of a stage is always the whole number before the letter ("12C" is on map 12).

#include <optional>
#include <string>

namespace sw::progress {

// While a replay is watched its run is not the player's: no stars, scores, unlocks,
// achievements or kept bridge are saved, and the result panels stay shut.
inline bool watchingReplay = false;

constexpr int kMaps = 16;
constexpr int kStagesPerMap = 8;

struct StageId {
    int map = 0;     // 1..16
    int letter = 0;  // 0..7 for A..H
};

// Reads "1A" .. "16H"; anything else (no leading zero, nothing around it) is nullopt.
std::optional<StageId> ParseStage(const std::string& code);
std::string StageCode(int map, int letter);
std::string StageCode(StageId s);
// The next stage of the same map; nullopt after H.
std::optional<std::string> NextStageOf(const std::string& code);

// Keys built from pieces, concatenated with no separator.
inline std::string StarKey(const std::string& code) {
    return code;
}
inline std::string ScoreKey(const std::string& code) {
    return "score" + code;
}
inline std::string MapTotalKey(int map) {
    return "scoremap" + std::to_string(map);
}
inline std::string ThreeStarKey(const std::string& code) {
    return "3star" + code;
}
inline std::string CompleteMapKey(const std::string& code) {
    return "completemap" + code;
}

inline constexpr const char* kOverallTotalKey = "totalscoremap";
inline constexpr const char* kTutorialKey = "Tutorial";
inline constexpr const char* kWarmUpKey = "WarmUp";
inline constexpr const char* kSorryKey = "sorry";
inline constexpr const char* kShareButtonKey = "share_Button";
inline constexpr const char* kInAppRateKey = "IAP_Rate";
inline constexpr const char* kCountReviewKey = "countReview";
inline constexpr const char* kRatedKey = "Rated";
inline constexpr const char* kCountAdsInterKey = "countAdsInter";
inline constexpr const char* kMaxCountAdsInterKey = "MaxCount_AdsInter";
// Game-services reports of finished runs not yet taken by the provider (a JSON list), and the
// number of the last finished run that queued any.
inline constexpr const char* kServicesOutboxKey = "servicesOutbox";
inline constexpr const char* kServicesRunKey = "servicesRun";

// Stored values, with the defaults of a fresh installation.
int StoredStars(const std::string& code);
int StoredBestScore(const std::string& code);
// The sum of the stored best scores of the map's eight stages.
int MapScoreSum(int map);
// The sum of the stored map totals "scoremap1" .. "scoremap16".
int OverallScoreSum();
// The sum of the stored stars over all 128 stages, each read once.
int TotalStars();

}  // namespace sw::progress
