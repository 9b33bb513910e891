#pragma once
// A real stage for the progression tests: the stage file's scene as the game builds it, with a
// settings file and game services of its own in the test's folder, and short-hands to finish a
// run with a given score and star count and to read what the game services hold.

#include <gtest/gtest.h>

#include <string>

#include "StageKit.h"
#include "content/StageData.h"
#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/Services.h"
#include "progression/ScoreManager.h"
#include "progression/ServicesSetup.h"
#include "progression/TotalScoreMap.h"

namespace sw::test {

inline StageData RealStage(const std::string& code) {
    std::string error;
    auto data = LoadStage(code, error);
    EXPECT_TRUE(data) << error;
    return data ? *data : StageData{};
}

// The same stage under another code: the real templates, placed as a stage of another map.
inline StageData StageAs(const std::string& from, const std::string& code) {
    StageData d = RealStage(from);
    d.code = code;
    int letter = 0;
    ParseStageCode(code, d.map, letter);
    return d;
}

// The settings and services are in place before the stage opens, so the stage reads what a
// test stored beforehand (`before`).
class ProgressStage : public Harness {
  public:
    explicit ProgressStage(const StageData& data, const std::function<void()>& before = {},
                           bool signIn = true) {
        PlayerPrefs::Open(PlayerPrefs::FileIn(TempDir()));
        progress::InstallServices(TempDir());
        if (signIn) Services::Games().Authenticate({});
        if (before) before();
        RegisterStageScene(data);
        SceneManager::LoadScene(data.code);
        Frames(5);
    }
    ~ProgressStage() {
        PlayerPrefs::Close();
        Services::Reset();
    }
    BridgeSetup* setup() const { return CurrentStage(); }

    ScoreManager* Score() const { return ComponentOf<ScoreManager>(GameObject::Find("MapSceneManager")); }
    TotalScoreMap* Result() const {
        GameObject* panel = ChildOf(GameObject::Find("D_CanvasDisp"), 3);
        Transform* t = panel ? panel->transform.Find("Leader&Score") : nullptr;
        return t ? t->gameObject->GetComponent<TotalScoreMap>() : nullptr;
    }
    // The finish panel opening on a run worth `stars` with score `score`.
    void Finish(int score, int stars) {
        setup()->ScoreDisp = static_cast<float>(score);
        Score()->CurrentStar = stars;
        Result()->Initilize();
    }
    LocalGameServices& Games() const { return static_cast<LocalGameServices&>(Services::Games()); }
    int Steps(const std::string& achievement) const {
        int steps = -1;
        Games().LoadAchievements([&](bool, std::vector<AchievementState> list) {
            for (auto& a : list)
                if (a.id == achievement) steps = a.unlocked && a.totalSteps == 0 ? 1 : a.currentSteps;
        });
        return steps;
    }
    int64_t Best(const std::string& board) const {
        int64_t best = -1;
        Games().LoadScores(board, LeaderboardStart::TopScores, 5, LeaderboardCollection::Public,
                           LeaderboardTimeSpan::AllTime, [&](bool, std::vector<ScoreEntry> rows) {
                               if (!rows.empty()) best = rows[0].value;
                           });
        return best;
    }
};

}  // namespace sw::test
