#pragma once
// The finish panel's leaderboards: the map's own board and the all-maps board, chosen from the
// stage's map, and the two totals the result sequence posts to them (only while the player is
// signed in; a post made signed out is dropped).

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class LeaderboardMap : public Component {
  public:
    std::string leaderboardID;  // the map's board
    int LeaderMap = 0;          // the map whose board applies (set from the stage's map number)
    std::string leaderboardTotal;
    int CurrentScore = 0;   // the map total to post
    int TotalMapScore = 0;  // the overall total to post

    // Chooses the boards and gets the platform ready.
    void ExcuteLeaderboard();
    void OnAddScoreToLeaderBorad();
    void OnAddScoreToLeaderBorad_Total();
    void OnShowLeaderBoard();
    // The board of map 1..16.
    void ShowMapLeaderboard(int map);

    void Start() override { ExcuteLeaderboard(); }
};

}  // namespace sw
