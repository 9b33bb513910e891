#pragma once
// A general leaderboard reader: loads a board's scores and the names of their players (signing
// the player in first when needed), and reports a score with a picture index folded in.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/GameServices.h"

namespace sw {

class LeaderboardManager : public Component {
  public:
    std::string leaderboardID;
    LeaderboardStart leaderboardStart = LeaderboardStart::TopScores;
    int scoresToDisplay = 100;
    LeaderboardCollection leaderboardType = LeaderboardCollection::Public;
    LeaderboardTimeSpan leaderboardTimeSpan = LeaderboardTimeSpan::AllTime;
    float imageIndexMax = 1000;

    // What the last DisplayLeaderboard loaded.
    std::vector<ScoreEntry> scores;
    std::map<std::string, std::string> userNames;

    void AttemptToDisplayLeaderboard();
    void DisplayLeaderboard();
    // Reports imageIndexMax x score + imageIndex; a value that is not a finite number within
    // the 64-bit range is not reported.
    void ReportScoreToLeaderboard(float score, float imageIndex);
    void SetInteractionEnabled(bool) {}
};

}  // namespace sw
