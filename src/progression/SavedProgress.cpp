/*
 * Parses and builds stage codes and reads the stars and scores stored under them. The sums gather
 * in 64 bits and are narrowed once at the end by Saturated, so huge stored values cannot wrap.
 */
#include "progression/SavedProgress.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/prefs/PlayerPrefs.h"

namespace sw::progress {
namespace {

// Stored values come from a file: sums saturate instead of overflowing.
int Saturated(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

std::optional<StageId> ParseStage(const std::string& code) {
    // The length test comes first, so back() and digits[0] have a character to read and stoi later
    // gets at most two digits.
    if (code.size() < 2 || code.size() > 3) return std::nullopt;
    const char l = code.back();
    if (l < 'A' || l > 'H') return std::nullopt;
    const std::string digits = code.substr(0, code.size() - 1);
    // Refuses a leading zero, so "01A" is not a second spelling of "1A".
    if (digits[0] < '1' || digits[0] > '9') return std::nullopt;
    for (char ch : digits)
        if (ch < '0' || ch > '9') return std::nullopt;
    const int map = std::stoi(digits);
    if (map < 1 || map > kMaps) return std::nullopt;
    return StageId{map, l - 'A'};
}

std::string StageCode(int map, int letter) {
    return std::to_string(map) + static_cast<char>('A' + letter);
}

std::string StageCode(StageId s) {
    return StageCode(s.map, s.letter);
}

std::optional<std::string> NextStageOf(const std::string& code) {
    auto s = ParseStage(code);
    // "1C" has letter 2 and gives "1D"; "1H" has letter 7, and 7 + 1 reaches kStagesPerMap, so
    // nothing follows it.
    if (!s || s->letter + 1 >= kStagesPerMap) return std::nullopt;
    return StageCode(s->map, s->letter + 1);
}

int StoredStars(const std::string& code) {
    return PlayerPrefs::GetInt(StarKey(code), 0);
}

int StoredBestScore(const std::string& code) {
    return PlayerPrefs::GetInt(ScoreKey(code), 0);
}

int MapScoreSum(int map) {
    int64_t sum = 0;
    for (int l = 0; l < kStagesPerMap; ++l) sum += StoredBestScore(StageCode(map, l));
    return Saturated(sum);
}

int OverallScoreSum() {
    int64_t sum = 0;
    // A map whose total was never written adds 0, even when its stages have stored scores.
    for (int m = 1; m <= kMaps; ++m) sum += PlayerPrefs::GetInt(MapTotalKey(m), 0);
    return Saturated(sum);
}

int TotalStars() {
    int64_t sum = 0;
    for (int m = 1; m <= kMaps; ++m)
        for (int l = 0; l < kStagesPerMap; ++l) sum += StoredStars(StageCode(m, l));
    return Saturated(sum);
}

}  // namespace sw::progress
