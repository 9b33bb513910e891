// The whole game in a real window on a virtual display, the way a new player meets it: the
// first launch's warm-up, the menu, stage 1A opened from its button, built from its solution with
// the real pointer, tested and passed, the finish panel and its map browser, Next to 1B, and the
// pause panel's way back to the menu, where 1A now shows as passed and 1B as open; the
// achievements and leaderboard screens. A screenshot is saved at every step (for people to look
// at; nothing here judges pixels) and the interface's layout is checked. Run under xvfb-run by
// CTest.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "../../shell/HudChecks.h"
#include "../../support/GameWindow.h"
#include "content/BridgeBuilder.h"
#include "content/GameRuntime.h"
#include "content/GameScenes.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "progression/MapPanel.h"
#include "progression/ScoreManager.h"
#include "progression/ServicesSetup.h"
#include "shell/Alternatif_CanvasDisp.h"
#include "stage/BridgeSetup.h"

namespace sw::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class ProgressWindow : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        std::random_device rd;
        data_ = std::filesystem::temp_directory_path() / ("spanwright-progress-" + std::to_string(rd()));
        std::filesystem::create_directories(data_);
        PlayerPrefs::Open(PlayerPrefs::FileIn(data_));
        progress::InstallServices(data_);
        std::string error;
        ASSERT_TRUE(window_.Open(GetParam().width, GetParam().height, error)) << error;
        screens_ = std::filesystem::path(PROGRESS_SCREENS_DIR);
        std::filesystem::create_directories(screens_);
    }
    void TearDown() override {
        window_.Close();
        PlayerPrefs::Close();
        Services::Reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    void Frame() { window_.Frame(); }
    void Frames(int n) { window_.Frames(n); }
    template <class Pred>
    bool FramesUntil(Pred done, int most) {
        return window_.FramesUntil(done, most);
    }
    static std::string ActiveScene() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name : "";
    }
    static std::string Stage() {
        auto* score = FindObjectOfType<ScoreManager>();
        return score ? score->SceneName : "";
    }
    // A screenshot; with `layout` the stage interface's layout is checked too.
    void Shot(const std::string& step, bool layout = false) {
        ScreenCapture::CaptureScreenshot(screens_ / (std::string(GetParam().name) + "-" + step + ".png"));
        Frame();
        if (layout)
            for (const std::string& fault : LayoutFaults()) ADD_FAILURE() << step << ": " << fault;
    }
    void Press(const std::string& name) {
        GameObject* b = FindAny(name);
        ASSERT_TRUE(b && OnScreen(b)) << name << " is not on screen";
        ASSERT_TRUE(
            Inside(ScreenRectOf(b), static_cast<float>(Screen::width), static_cast<float>(Screen::height)))
            << name << " is outside the window";
        PressButton(b, [this] { Frame(); });
    }
    bool CoverGone() {
        return FramesUntil([] { return !OnScreen(FindAny("Cover")); }, 6 * 60);
    }

    std::filesystem::path data_, screens_;
    GameWindow window_;
};

TEST_P(ProgressWindow, FromTheFirstLaunchThroughTheFirstStageToTheNextAndBackToTheMenu) {
    RegisterGameScenes();
    SceneManager::LoadScene("Menu");
    Frames(20);
    Shot("warm-up");
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == kWarmUpStage; }, 120));
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "Menu" && !FindAny("WarmUpScreen"); }, 10 * 60))
        << "the warm-up never came back to the menu";
    EXPECT_EQ(PlayerPrefs::GetInt("WarmUp"), 1);
    Frames(30);
    // The first launch asks for the language once, over the menu.
    ASSERT_TRUE(OnScreen(FindAny("FirstLanguage")));
    Shot("language-chooser");
    Press("ConfirmLanguage");
    Frames(5);
    EXPECT_FALSE(OnScreen(FindAny("FirstLanguage")));
    EXPECT_EQ(PlayerPrefs::GetInt("language"), 1);
    Shot("menu");
    EXPECT_FALSE(FindAny("Stage1B")->GetComponent<Button>()->IsInteractable());

    Press("Stage1A");
    Frame();
    Shot("loading");
    ASSERT_TRUE(FramesUntil([] { return Stage() == "1A"; }, 120));
    Frames(5);
    Shot("stage-cover");
    ASSERT_TRUE(CoverGone());
    Frames(10);
    Shot("stage", true);

    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    BridgePlan plan = stage->hintBridge;
    plan.fromHint = false;  // drawn by the player's own hand
    EXPECT_EQ(BuildBridge(plan, [this] { Frame(); }).refused, 0);
    Frames(10);
    Press("Play");
    BridgeSetup* setup = CurrentStage();
    ASSERT_TRUE(FramesUntil([&] { return setup->OnOff2; }, 200));
    GameObject* run = FindAny("Run");
    ASSERT_TRUE(
        FramesUntil([&] { return OnScreen(run) && run->GetComponent<Button>()->IsInteractable(); }, 200));
    Frames(20);
    Press("Run");
    GameObject* finish = FindAny("FinishPanel");
    ASSERT_TRUE(FramesUntil([&] { return finish->ActiveInHierarchy(); }, 60 * 60)) << "no finish panel";
    Frames(40);
    Shot("finish", true);
    EXPECT_GE(PlayerPrefs::GetInt("1A"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);

    Press("FinishMap");
    Frames(5);
    Shot("map-browser", true);
    Press("MapClose");
    Frames(5);
    Press("FinishAchievements");
    Frames(5);
    Shot("achievements");
    Press("Close");
    Frames(5);

    Press("FinishNext");
    ASSERT_TRUE(FramesUntil([] { return Stage() == "1B"; }, 240));
    ASSERT_TRUE(CoverGone());
    Frames(10);
    Shot("next", true);

    Press("Pause");
    Frames(10);
    Press("PauseMenu");
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "Menu"; }, 240));
    Frames(30);
    Shot("menu-after");
    EXPECT_EQ(FindAny("Stage1A")->GetComponent<Image>()->color, kPassedColor);
    EXPECT_TRUE(FindAny("Stage1B")->GetComponent<Button>()->IsInteractable());
    Press("Leaderboard");
    Frames(5);
    Shot("leaderboard");
    Press("Close");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ProgressWindow,
                         ::testing::Values(Shape{"1280x720", 1280, 720}, Shape{"540x1170", 540, 1170}),
                         [](const auto& info) { return std::string("w") + info.param.name; });

}  // namespace
}  // namespace sw::test
