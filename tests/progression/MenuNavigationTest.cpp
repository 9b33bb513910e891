// Getting around: the menu's carousel (drag, fling, wheel, arrow keys, its buttons), a stage
// opened from the menu behind the loading screen, the finish panel's Next and map browser, the
// pause and failure panels' way back to the menu, and map 16's stages built from templates in
// the shared scene.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "GameSession.h"
#include "StageKit.h"
#include "content/BridgeBuilder.h"
#include "content/ProgressUi.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SwipeMenu.h"
#include "engine/ui/Text.h"
#include "progression/GameControl.h"
#include "progression/InstantiateNMap_prefab.h"
#include "progression/LevelLoad.h"
#include "progression/NewScriptBackNext.h"
#include "progression/ScoreManager.h"
#include "shell/Alternatif_CanvasDisp.h"
#include "stage/BridgeSetup.h"

namespace sw::test {
namespace {

SwipeMenu* Carousel() {
    return FindObjectOfType<SwipeMenu>();
}

std::string StageShown() {
    auto* score = FindObjectOfType<ScoreManager>();
    return score ? score->SceneName : "";
}

bool Settled(GameSession& s) {
    return s.WaitFor([] { return std::fabs(Carousel()->Position() - Carousel()->Selected()) < 0.001f; }, 3);
}

// The pointer pressed at `from` (screen pixels), moved to `to` over `frames` frames, released.
void Swipe(GameSession& s, Vec2 from, Vec2 to, int frames) {
    Input::FeedMouseMove(from);
    Input::FeedMouseButton(0, true);
    s.Frames(1);
    for (int i = 1; i <= frames; ++i) {
        Input::FeedMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        s.Frames(1);
    }
    Input::FeedMouseButton(0, false);
    s.Frames(1);
}

TEST(MenuCarousel, DragFlingWheelKeysAndButtonsComeToRestOnAMap) {
    GameSession s;
    s.Start("Menu");
    SwipeMenu* c = Carousel();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Count(), 16);
    EXPECT_EQ(c->Selected(), 0) << "a fresh installation opens on map 1";

    // A slow drag comes to rest on the nearest map, never between two.
    const float unit = 900 * Screen::height / 720.0f;  // canvas scale of the menu at 1280 x 720
    Swipe(s, {900, 360}, {900 - unit * 1.4f, 360}, 60);
    ASSERT_TRUE(Settled(s));
    EXPECT_EQ(c->Selected(), 1);
    // A short quick flick carries on to the next map.
    Swipe(s, {800, 360}, {800 - unit * 0.3f, 360}, 3);
    ASSERT_TRUE(Settled(s));
    EXPECT_EQ(c->Selected(), 2);
    // A swipe that starts on a stage button does not press it.
    const std::string before = s.ActiveScene();
    Swipe(s, {640, 420}, {640 + unit * 0.8f, 420}, 20);
    ASSERT_TRUE(Settled(s));
    EXPECT_EQ(c->Selected(), 1);
    EXPECT_EQ(s.ActiveScene(), before);

    Input::FeedMouseMove({640, 360});
    Input::FeedScroll({0, -1});
    s.Frames(1);
    EXPECT_EQ(c->Selected(), 2) << "the wheel steps one map";
    Input::FeedKey(KeyCode::LeftArrow, true);
    s.Frames(1);
    Input::FeedKey(KeyCode::LeftArrow, false);
    s.Frames(1);
    EXPECT_EQ(c->Selected(), 1);
    for (int i = 0; i < 20; ++i) s.Press("Next");
    EXPECT_EQ(c->Selected(), 15) << "the buttons reach map 16 and stop there";
    EXPECT_FALSE(GameObject::Find("Next")) << "Next is hidden on the last map";
    for (int i = 0; i < 20; ++i) s.Press("Prev");
    EXPECT_EQ(c->Selected(), 0);
    EXPECT_FALSE(GameObject::Find("Prev"));
}

TEST(MenuNavigation, AStageOpensFromTheMenuBehindItsLoadingScreen) {
    GameSession s;
    s.Start("Menu");
    ASSERT_TRUE(s.Press("Stage1A"));
    GameObject* loading = GameObject::Find("MenuLoadingScreen");
    ASSERT_NE(loading, nullptr) << "the loading screen shows";
    ASSERT_TRUE(s.WaitFor([&] { return s.ActiveScene() == "1A"; }, 2));
    EXPECT_TRUE(s.LogContains("1")) << "the load's progress went to the log";
    GameObject* cover = GameObject::Find("Cover");
    ASSERT_NE(cover, nullptr) << "a stage opened from the menu comes up behind its cover";
    s.Seconds(4);
    EXPECT_EQ(GameObject::Find("Cover"), nullptr);
    EXPECT_EQ(GameControl::Instance()->LastStage, "1A");
}

TEST(MenuNavigation, NextStageAndBackToTheMenuThroughThePanels) {
    GameSession s;
    s.Start("1A");
    s.Seconds(3);  // the panels find their partners
    // The player's own bridge (the stage's solution, drawn by hand), tested to the finish.
    ASSERT_NO_FATAL_FAILURE(s.DrawAndStartTraffic(ShippedStage("1A").hintBridge));
    GameObject* finish = ChildOf(GameObject::Find("D_CanvasDisp"), 3);
    ASSERT_TRUE(s.WaitFor([&] { return finish->ActiveInHierarchy(); }, 60))
        << "the finish panel never opened";
    s.Frames(30);
    EXPECT_GE(PlayerPrefs::GetInt("1A"), 1);
    Text* label = ComponentOf<Text>(GameObject::Find("FinishNext")->transform.Find("Label")->gameObject);
    ASSERT_NE(ComponentOf<NewScriptBackNext>(finish), nullptr);
    ASSERT_EQ(FindObjectOfType<Alternatif_CanvasDisp>()->finishPanel.get(), finish);
    ASSERT_TRUE(s.Press("FinishNext"));
    EXPECT_EQ(label->text, "Preparing Next Stage");
    EXPECT_EQ(StageShown(), "1A") << "Next waits a second while it says it prepares";
    ASSERT_TRUE(s.WaitFor([] { return StageShown() == "1B"; }, 2.5f));
    EXPECT_EQ(PlayerPrefs::GetInt("countReview"), 1);

    s.Frames(200);  // the building bar's partners are found after a moment
    ASSERT_TRUE(s.Press("Pause"));
    ASSERT_TRUE(s.Press("PauseMenu"));
    ASSERT_TRUE(s.WaitFor([&] { return s.ActiveScene() == "Menu"; }, 2));
    s.Frames(3);
    EXPECT_EQ(Carousel()->Selected(), 0) << "back on the map of the stage left";

    // The failure panel's menu button does the same.
    ASSERT_TRUE(s.Press("Stage1A"));
    ASSERT_TRUE(s.WaitFor([&] { return s.ActiveScene() == "1A"; }, 2));
    s.Seconds(4);
    FindObjectOfType<Alternatif_CanvasDisp>()->failed_Menu();
    EXPECT_TRUE(s.WaitFor([&] { return s.ActiveScene() == "Menu"; }, 2));
}

TEST(MenuNavigation, TheFinishPanelsBrowserShowsEveryMapAndOpensTheChosenStage) {
    GameSession s([] {
        PlayerPrefs::SetInt("Tutorial", 1);
        PlayerPrefs::SetInt("1A", 3);
        PlayerPrefs::SetInt("1B", 1);
    });
    s.Start("1B");
    s.Seconds(3);
    FindObjectOfType<Alternatif_CanvasDisp>()->finish_Map();
    s.Frames(1);
    auto* browser = FindObjectOfType<InstantiateNMap_prefab>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->NumberMap, 1);
    EXPECT_NE(GameObject::Find("Map1"), nullptr);
    for (int i = 0; i < 20; ++i) s.Press("MapNext");
    EXPECT_EQ(browser->NumberMap, 16);
    EXPECT_NE(GameObject::Find("Map16"), nullptr);
    EXPECT_EQ(GameObject::Find("MapNext"), nullptr);
    for (int i = 0; i < 20; ++i) s.Press("MapPrevious");
    EXPECT_EQ(browser->NumberMap, 1);
    EXPECT_EQ(GameObject::Find("MapPrevious"), nullptr);
    EXPECT_FALSE(s.Press("Stage1D")) << "1C holds no star: 1D is shut";
    ASSERT_TRUE(s.Press("Stage1C"));
    EXPECT_EQ(ComponentOf<LevelLoad>(GameObject::Find("MapSceneManager"))->MapLoad, "1C");
    EXPECT_TRUE(s.WaitFor([] { return StageShown() == "1C"; }, 2.5f));
}

// A stages folder holding 1A and two stages of map 16 made from it.
class TemplateStages : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/spanwright-stages-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::ifstream in(StagesDir() / "1A.json");
        std::stringstream text;
        text << in.rdbuf();
        const std::string first = text.str();
        std::ofstream(dir_ / "1A.json") << first;
        for (const char* code : {"16A", "16B"}) {
            std::string copy = first;
            copy.replace(copy.find("\"1A\""), 4, std::string("\"") + code + "\"");
            std::ofstream(dir_ / (std::string(code) + ".json")) << copy;
        }
        setenv("SPANWRIGHT_STAGES", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SPANWRIGHT_STAGES");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(TemplateStages, MapSixteensStagesAreBuiltInTheSharedScene) {
    GameSession s;
    s.Start("Menu");
    auto* loader = ComponentOf<LevelLoad>(GameObject::Find("LoadSceneManager"));
    ASSERT_NE(loader, nullptr);
    loader->MapLoad = "16A";
    loader->LoadLevel();
    ASSERT_TRUE(s.WaitFor([] { return StageShown() == "16A"; }, 2));
    EXPECT_EQ(s.ActiveScene(), "PrefMapInstantiate");
    EXPECT_EQ(GameControl::Instance()->KodeMap, "16A");
    // Next goes through the shared scene again; the menu button leaves it.
    auto* stageLoader = ComponentOf<LevelLoad>(GameObject::Find("MapSceneManager"));
    EXPECT_EQ(stageLoader->MapLoad, "16B");
    stageLoader->LoadLevel2();
    ASSERT_TRUE(s.WaitFor([] { return StageShown() == "16B"; }, 2));
    ComponentOf<LevelLoad>(GameObject::Find("MapSceneManager"))->LoadLevel();
    EXPECT_TRUE(s.WaitFor([&] { return s.ActiveScene() == "Menu"; }, 2));

    // A code the shared scene has no template for goes back to the menu.
    GameControl::Instance()->KodeMap = "16C";
    SceneManager::LoadScene("PrefMapInstantiate");
    EXPECT_TRUE(s.WaitFor([&] { return s.ActiveScene() == "Menu"; }, 1));
    EXPECT_TRUE(s.LogContains("has no template"));
}

}  // namespace
}  // namespace sw::test
