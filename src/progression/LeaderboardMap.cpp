/*
 * Picks the board ids from LeaderMap and queues the two totals in the service outbox. LeaderMap
 * must be set before ExcuteLeaderboard runs, and that before a total is posted, since posting
 * reads the ids stored there.
 */
#include "progression/LeaderboardMap.h"

#include "engine/services/Services.h"
#include "progression/SavedProgress.h"
#include "progression/ServiceIds.h"
#include "progression/ServiceOutbox.h"

namespace sw {

void LeaderboardMap::ExcuteLeaderboard() {
    // A map number out of range leaves the board id as it was; if that is empty, the map total is
    // not posted.
    if (LeaderMap >= 1 && LeaderMap <= progress::kMaps)
        leaderboardID = progress::LeaderboardForMap(LeaderMap);
    leaderboardTotal = progress::kLeaderboardTotal;
    Services::Games().Activate(true);
}

void LeaderboardMap::OnAddScoreToLeaderBorad() {
    if (!Services::Games().IsAuthenticated() || leaderboardID.empty()) return;
    progress::ServiceOutbox::Add({progress::ServiceReport::Kind::Score, leaderboardID, CurrentScore});
}

void LeaderboardMap::OnAddScoreToLeaderBorad_Total() {
    if (!Services::Games().IsAuthenticated()) return;
    progress::ServiceOutbox::Add({progress::ServiceReport::Kind::Score, leaderboardTotal, TotalMapScore});
}

void LeaderboardMap::OnShowLeaderBoard() {
    Services::Games().ShowLeaderboardUI(leaderboardID);
}

void LeaderboardMap::ShowMapLeaderboard(int map) {
    // Works from the number given and leaves leaderboardID alone.
    if (map >= 1 && map <= progress::kMaps)
        Services::Games().ShowLeaderboardUI(progress::LeaderboardForMap(map));
}

}  // namespace sw
