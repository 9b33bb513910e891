/*
 * Loads a board's scores and then, in a second request, the names for their user ids; it also
 * reports scores packed with a picture index. Both load callbacks hold a Ref to the component and
 * drop the answer if it has gone.
 */
#include "progression/LeaderboardManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace sw {

void LeaderboardManager::AttemptToDisplayLeaderboard() {
    GameServices& g = Services::Games();
    if (g.IsAuthenticated()) {
        DisplayLeaderboard();
        return;
    }
    Ref<LeaderboardManager> self(this);
    // A failed sign-in ends the attempt, leaving the scores loaded earlier in place.
    g.Authenticate([self](bool ok) {
        if (ok && self) self->DisplayLeaderboard();
    });
}

void LeaderboardManager::DisplayLeaderboard() {
    Ref<LeaderboardManager> self(this);
    Services::Games().LoadScores(leaderboardID, leaderboardStart, scoresToDisplay, leaderboardType,
                                 leaderboardTimeSpan, [self](bool ok, std::vector<ScoreEntry> rows) {
                                     if (!self || !ok) return;
                                     // Stored before the names are requested, so until that second
                                     // answer comes userNames still holds the previous load's
                                     // names.
                                     self->scores = rows;
                                     std::vector<std::string> ids;
                                     for (const auto& r : rows) ids.push_back(r.userId);
                                     Services::Games().LoadUsers(ids, [self](std::vector<UserProfile> users) {
                                         if (!self) return;
                                         self->userNames.clear();
                                         for (const auto& u : users) self->userNames[u.id] = u.name;
                                     });
                                 });
}

void LeaderboardManager::ReportScoreToLeaderboard(float score, float imageIndex) {
    // With imageIndexMax 1000, score 42 and picture 7 give 42007. The two stay separable only for
    // whole scores and an index from 0 to below imageIndexMax. The product is taken in double,
    // which keeps digits a float would lose.
    const double value = static_cast<double>(imageIndexMax) * score + imageIndex;
    // The limit lies just under 2^63, about 9.22e18, because converting a larger value or a NaN to
    // int64_t is undefined.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) {
        Log::Warning("Leaderboard: score " + FormatFloat(score) + " with picture " + FormatFloat(imageIndex) +
                     " is out of range; not reported");
        return;
    }
    Services::Games().ReportScore(static_cast<int64_t>(value), leaderboardID,
                                  [](bool) { Log::Write("Success!"); });
}

}  // namespace sw
