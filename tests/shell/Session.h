#pragma once
// A stage opened the way the game opens it, with saved settings in a fresh folder and frames of
// 1/60 s, for the interface tests.

#include <string>

#include "Harness.h"
#include "content/StageData.h"
#include "content/StageNavigation.h"
#include "content/StageScene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "progression/ScoreManager.h"
#include "shell/Alternatif_CanvasDisp.h"

namespace sw::test {

class Session : public Harness {
  public:
    Session() : Harness(1.0f / 60) { PlayerPrefs::Open(PlayerPrefs::FileIn(TempDir())); }
    ~Session() { PlayerPrefs::Close(); }
    // A stage by code, from its file.
    bool Open(const std::string& code) {
        if (!OpenStage(code)) return false;
        Frames(10);
        return true;
    }
    // A stage made in the test.
    void Open(const StageData& d) {
        RegisterStageScene(d);
        SceneManager::LoadScene(d.code);
        Frames(10);
    }
    std::string Stage() const {
        auto* score = FindObjectOfType<ScoreManager>();
        return score ? score->SceneName : "";
    }
    Alternatif_CanvasDisp* Panels() const { return FindObjectOfType<Alternatif_CanvasDisp>(); }
};

inline BridgePlan HintOf(const std::string& code) {
    std::string error;
    auto stage = LoadStage(code, error);
    BridgePlan plan = stage ? stage->hintBridge : BridgePlan{};
    plan.fromHint = false;  // drawn by the player's own hand here
    return plan;
}

}  // namespace sw::test
