// The menu's map panels on the real stage files: a fresh installation's locks, what passing 1A
// opens, a star lock opening at its minimum, locks that compare whole map numbers, stages
// without a file shown as coming soon, and the same rules in the progress document.

#include <gtest/gtest.h>

#include "GameSession.h"
#include "content/ProgressUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/MapCatalog.h"
#include "progression/MapPanel.h"
#include "progression/ProgressReport.h"
#include "progression/ScoreIconManager.h"

namespace sw::test {
namespace {

Button* StageButton(const std::string& code) {
    return GameSession::ButtonNamed("Stage" + code);
}

bool Open(const std::string& code) {
    Button* b = StageButton(code);
    return b && b->IsInteractable();
}

bool LockIconShown(const std::string& code) {
    GameObject* b = GameObject::Find("Stage" + code);
    return b && ChildOf(b, 1)->ActiveSelf();
}

// The star lock over map `m` (found also while the panel is off screen).
bool StarLockShown(int m) {
    for (GameObject* go : Engine::Current()->Objects())
        if (go->name == "Map" + std::to_string(m) && go->GetComponent<ButtonColor>())
            if (Transform* lock = go->transform.Find("StarLock")) return lock->gameObject->ActiveSelf();
    return false;
}

TEST(MenuLocks, AFreshInstallationOpensOnlyTheFirstStage) {
    GameSession s;
    s.Start("Menu");
    ASSERT_EQ(s.ActiveScene(), "Menu");
    EXPECT_TRUE(Open("1A"));
    EXPECT_FALSE(LockIconShown("1A"));
    for (const char* code : {"1B", "1C", "1D", "1E", "1F", "1G", "1H"}) {
        EXPECT_FALSE(Open(code)) << code;
        EXPECT_TRUE(LockIconShown(code)) << code;
        EXPECT_EQ(ComponentOf<Image>(GameObject::Find(std::string("Stage") + code))->color, kUnpassedColor);
    }
    for (int m = 2; m <= progress::kMaps; ++m) EXPECT_TRUE(StarLockShown(m)) << "map " << m;
    EXPECT_FALSE(StarLockShown(1));
    const auto doc = progress::ProgressDocument(StageFileExists);
    EXPECT_EQ(doc["open_stages"], nlohmann::json::array({"1A"}));
}

TEST(MenuLocks, PassingTheFirstStageOpensMapOnesSecondStage) {
    GameSession s([] {
        PlayerPrefs::SetInt("1A", 2);
        PlayerPrefs::SetInt("Tutorial", 1);
    });
    s.Start("Menu");
    EXPECT_TRUE(Open("1A"));
    EXPECT_TRUE(Open("1B"));
    EXPECT_FALSE(LockIconShown("1B"));
    EXPECT_FALSE(Open("1C")) << "1B holds no star yet";
    EXPECT_EQ(ComponentOf<Image>(GameObject::Find("Stage1A"))->color, kPassedColor);
    auto* icons = ComponentOf<ScoreIconManager>(ChildOf(GameObject::Find("Stage1A"), 3));
    ASSERT_NE(icons, nullptr);
    EXPECT_TRUE(icons->Star2->ActiveSelf());
    EXPECT_FALSE(icons->Star3->ActiveSelf());
    const auto doc = progress::ProgressDocument(StageFileExists);
    EXPECT_EQ(doc["open_stages"], nlohmann::json::array({"1A", "1B"}));
    EXPECT_EQ(doc["stages"]["1A"]["stars"], 2);
}

TEST(MenuLocks, AStarLockOpensAtItsMinimum) {
    const int minimum = progress::MapCatalog::Get().Map(2).minimumStar;
    ASSERT_GT(minimum, 1);
    for (int have : {minimum - 1, minimum}) {
        SCOPED_TRACE("stars " + std::to_string(have));
        GameSession s([have] {
            // Stars spread over map 1 and, past its 24, stages of later maps.
            for (int i = 0; i < have; ++i) {
                const std::string code = progress::StageCode(1 + i / 24, (i / 3) % 8);
                PlayerPrefs::SetInt(code, PlayerPrefs::GetInt(code) + 1);
            }
        });
        s.Start("Menu");
        EXPECT_EQ(StarLockShown(2), have < minimum);
        EXPECT_EQ(progress::ProgressDocument(StageFileExists)["maps"][1]["star_lock_open"], have >= minimum);
    }
}

TEST(MenuLocks, LocksCompareWholeMapNumbers) {
    GameSession s([] { PlayerPrefs::SetInt("10H", 3); });
    s.Start("Menu");
    // Stars on 10H open 11A's progress lock and nothing else.
    EXPECT_TRUE(progress::ProgressLockOpen(11, 0));
    EXPECT_FALSE(progress::ProgressLockOpen(1, 2));
    EXPECT_FALSE(progress::ProgressLockOpen(2, 0));
    EXPECT_FALSE(Open("1C"));
    EXPECT_EQ(progress::ProgressLockKey(11, 0), "10H");
    EXPECT_EQ(progress::ProgressLockKey(12, 3), "12C");
    EXPECT_EQ(progress::ProgressLockKey(1, 0), "");
}

TEST(MenuLocks, StagesWithoutAFileAreComingSoon) {
    GameSession s;
    s.Start("Menu");
    // Map 15 has no stage files in the repository's campaign yet at the time of writing; any
    // missing file shows the same way.
    for (int m = 1; m < progress::kMaps; ++m)
        for (int l = 0; l < 8; ++l) {
            const std::string code = progress::StageCode(m, l);
            if (StageFileExists(code)) continue;
            GameObject* b = nullptr;
            for (GameObject* go : Engine::Current()->Objects())
                if (go->name == "Stage" + code) b = go;
            ASSERT_NE(b, nullptr) << code;
            EXPECT_FALSE(b->GetComponent<Button>()->interactable) << code;
            EXPECT_NE(b->transform.Find("Preview")->Find("ComingSoon"), nullptr) << code;
            return;
        }
    GTEST_SKIP() << "every stage has a file";
}

}  // namespace
}  // namespace sw::test
