#pragma once
// The result of a passed stage, on the finish panel's "Leader&Score": when the panel opens it
// saves the stage's best score, the map and overall totals, the stars and the tutorial flag,
// and posts the totals and the achievements the run earned, in that order, as one group of
// saved changes: a run killed at any moment leaves progress as before it or as after it.
// Stage codes are read by their whole map number ("12C" is on map 12), every map has its own
// total and leaderboard, and the overall total covers all sixteen maps.

#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace sw {

class ScoreManager;
class BridgeSetup;
class Text;
class LeaderboardMap;
class ProcessDataAchievements;

class TotalScoreMap : public Component {
  public:
    std::string CurrentMap;  // the stage code
    Ref<LeaderboardMap> leadermap;
    Ref<ScoreManager> NameStageNow;
    Ref<BridgeSetup> Setup;
    int LastScore = 0;
    int NowScore = 0;
    int TotalScoreThisMap = 0;
    int TotalScoreAllMap = 0;
    Ref<Text> lastScore;
    std::string NumberMap;  // the stage's whole map number, e.g. "12"
    int PenambahanStar = 0;
    bool Incr3StarCount = false;
    Ref<ProcessDataAchievements> AchievScript;
    Ref<Component> newScriptNext;

    // The result sequence; runs each time the finish panel opens.
    void Initilize();
    // The achievement reports alone.
    void IntializeDataAchievement();
    // How many times it ran.
    int RunCount() const { return runs_; }
    // Told the number of each step as it ends (1 .. 11, and 12 once the group is saved), so
    // the order can be watched; tests stop a run between steps.
    std::function<void(int step)> stepDone;

  private:
    void Done(int step) {
        if (stepDone) stepDone(step);
    }
    void FindPartners();
    int runs_ = 0;
};

}  // namespace sw
