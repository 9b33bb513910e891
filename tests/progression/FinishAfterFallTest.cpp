// A run in which a vehicle has fallen has failed, whatever the rest of the traffic does: on 1C
// (two cars) with its three-star bridge, the rear car falls early and the front car still
// crosses; the finish neither opens its panel nor saves anything. Without the fall the same
// bridge earns the stage.

#include <gtest/gtest.h>

#include "GameSession.h"
#include "StageKit.h"
#include "content/BridgeBuilder.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "outcome/RunOutcome.h"
#include "stage/BridgeSetup.h"
#include "vehicles/NewPower.h"

namespace sw::test {
namespace {

TEST(FinishAfterFall, AFinishAfterAFallSavesNothing) {
    for (bool fall : {true, false}) {
        SCOPED_TRACE(fall ? "the rear car fell" : "no fall");
        GameSession s;
        s.Start("1C");
        s.Seconds(3);
        ASSERT_NO_FATAL_FAILURE(s.DrawAndStartTraffic(ShippedStage("1C").parBridge));
        s.Seconds(0.5f);
        if (fall)
            for (NewPower* p : FindObjectsOfType<NewPower>())
                if (!p->Front) p->EnterFall();
        GameObject* finish = ChildOf(GameObject::Find("D_CanvasDisp"), 3);
        const bool opened = s.WaitFor([&] { return finish->ActiveInHierarchy(); }, 25);
        s.Frames(30);
        EXPECT_EQ(CurrentRunResult(), fall ? RunResult::Failed : RunResult::Passed);
        EXPECT_EQ(opened, !fall);
        EXPECT_EQ(PlayerPrefs::GetInt("1C", 0), fall ? 0 : 3);
    }
}

}  // namespace
}  // namespace sw::test
