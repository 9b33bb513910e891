// Progress comes from bridges the player built: a passing run of the stage's own hint bridge,
// drawn by the headless command or by the window's --hint, saves nothing; the same bridge drawn
// by the player saves its stars and score.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StageKit.h"
#include "content/BridgeScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "outcome/RunOutcome.h"
#include "shell/SingleBar.h"
#include "stage/Operations.h"

namespace sw {
namespace {

using test::StageHarness;

const char* kProgressKeys[] = {"1A", "score1A", "scoremap1", "totalscoremap", "3star1A", "Tutorial"};

struct Built {
    const char* how;
    bool saves;
    void (*build)(StageHarness& h, const BridgePlan& hint);
};

void DrawnByThePlayer(StageHarness& h, const BridgePlan& hint) {
    BridgePlan own = hint;
    own.fromHint = false;
    h.Build(own);
}

void ByTheWindowScript(StageHarness& h, const BridgePlan& hint) {
    auto* script = GameObject::Create("BridgeScript")->AddComponent<BridgeScript>();
    script->plan = hint;
    for (int i = 0; i < 2000 && !script->Done(); ++i) h.Frames(1);
    ASSERT_TRUE(script->Done());
}

// The player takes the hint's last beam back and draws it again: the rest is still the hint's.
void HintTouchedUp(StageHarness& h, const BridgePlan& hint) {
    h.Build(hint);
    Operations::Undo();
    h.Frames(2);
    BridgePlan last;
    last.beams.push_back(hint.beams.back());
    h.Build(last);
}

const Built kWays[] = {
    {"the hint, by the headless command", false,
     [](StageHarness& h, const BridgePlan& hint) { h.Build(hint); }},
    {"the hint, by the window", false, ByTheWindowScript},
    {"the hint with one beam redrawn", false, HintTouchedUp},
    {"the same bridge drawn by the player", true, DrawnByThePlayer},
};

TEST(HintProgress, OnlyABridgeThePlayerBuiltSavesProgress) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    ASSERT_TRUE(stage->hintBridge.fromHint);
    for (const Built& way : kWays) {
        SCOPED_TRACE(way.how);
        Operations::commands.clear();
        StageHarness h(*stage);
        const auto file = h.TempDir() / "settings.db";
        ASSERT_TRUE(PlayerPrefs::Open(file));
        way.build(h, stage->hintBridge);
        ASSERT_EQ(h.BeamCount(), static_cast<int>(stage->hintBridge.beams.size()));

        h.TestBridge();
        h.Frames(1);
        GameObject::Find("2N_RealButton2")
            ->transform.GetChild(3)
            ->gameObject->GetComponent<SingleBar>()
            ->Switch(true);
        while (CurrentRunResult() == RunResult::Running && Time::time < 30) h.Frames(1);
        ASSERT_EQ(CurrentRunResult(), RunResult::Passed);
        h.Seconds(4);  // the finish sequence opens the result panel, which saves
        ASSERT_TRUE(GameObject::Find("D_CanvasDisp")->transform.GetChild(3)->gameObject->ActiveSelf());
        const int score = static_cast<int>(h.setup()->ScoreDisp);

        // What the settings store holds, read back from the file.
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        if (!way.saves) {
            for (const char* key : kProgressKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        } else {
            EXPECT_GE(PlayerPrefs::GetInt("1A"), 1);
            EXPECT_EQ(PlayerPrefs::GetInt("score1A"), score);
            EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
        }
        PlayerPrefs::Close();
    }
}

}  // namespace
}  // namespace sw
