#pragma once
// The result of a passed stage, on the finish panel's "Leader&Score": when the panel opens it
// saves the stage's best score, the map and overall totals and the stars. Posting the totals to
// the leaderboards and reporting achievements come with the online services.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class ScoreManager;
class BridgeSetup;
class Text;

class TotalScoreMap : public Component {
public:
    std::string CurrentMap;  // the stage code
    Ref<Component> leadermap;
    Ref<ScoreManager> NameStageNow;
    Ref<BridgeSetup> Setup;
    int LastScore = 0;
    int NowScore = 0;
    int TotalScoreThisMap = 0;
    int TotalScoreAllMap = 0;
    Ref<Text> lastScore;
    std::string NumberMap;  // first character of the stage code
    int PenambahanStar = 0;
    bool Incr3StarCount = false;
    Ref<Component> AchievScript;
    Ref<Component> newScriptNext;

    // The result sequence; runs each time the finish panel opens.
    void Initilize();
    // How many times it ran.
    int RunCount() const { return runs_; }

private:
    int runs_ = 0;
};

}  // namespace sw
