#pragma once
// The small button components that open the game-services screens, and the menu's sign-in.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class Text;

// The achievements screen (the menu's and the finish panel's buttons).
class ShowAchivement : public Component {
  public:
    void ShowAchiv();
};
class AchievDisplay : public Component {
  public:
    void ShowAchiv();
};

// The map leaderboards outside the finish panel.
class Leaderboard_PerMap : public Component {
  public:
    void ShowMap(int map);
    void _1LeaderboardShow() { ShowMap(1); }
    void _2LeaderboardShow() { ShowMap(2); }
    void _3LeaderboardShow() { ShowMap(3); }
    void _4LeaderboardShow() { ShowMap(4); }
};

// The all-maps leaderboard; signs the player in when it starts.
class TotalLeaderboard : public Component {
  public:
    void Start() override;
    void OnShowLeaderBoard();
};

// The menu's leaderboard button; signs the player in when the menu starts and shows how that went.
class LeaderboardMenu : public Component {
  public:
    std::string leaderboard;
    Ref<Text> Status;
    Ref<Text> StatusScore;

    void Start() override;
    void LogIn();
    void OnShowLeaderBoard();
};

}  // namespace sw
