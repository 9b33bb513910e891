// The stage interface in a real window on a virtual display, at the five window shapes a player
// may have: the first stage is built from its hint with the real pointer on the real buttons,
// tested, passed, and the finish panel's Next opens the second. At each step a screenshot is
// saved (for people to look at: nothing here judges pixels) and the layout is checked: every
// button and block inside the window, none overlapping, text large enough. Run under xvfb-run
// by CTest.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "../../support/GameWindow.h"
#include "../HudChecks.h"
#include "camera/Lerper2.h"
#include "content/BridgeBuilder.h"
#include "content/GameRuntime.h"
#include "content/StageData.h"
#include "content/StageNavigation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/services/RemoteConfig.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreManager.h"
#include "progression/ServicesSetup.h"
#include "sharing/ShareButton.h"
#include "shell/Alternatif_CanvasDisp.h"
#include "shell/Localization.h"
#include "shell/StageGuide.h"
#include "stage/BridgeSetup.h"

namespace sw::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class HudWindow : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        std::random_device rd;
        data_ = std::filesystem::temp_directory_path() / ("spanwright-hud-" + std::to_string(rd()));
        std::filesystem::create_directories(data_);
        PlayerPrefs::Open(PlayerPrefs::FileIn(data_));
        // The remote switches as the game starts with them (the share button on).
        progress::ApplyRemoteSettings(BuiltInRemoteConfig(progress::BuiltInRemoteValues()));
        std::string error;
        ASSERT_TRUE(window_.Open(GetParam().width, GetParam().height, error)) << error;
        screens_ = std::filesystem::path(HUD_SCREENS_DIR);
        std::filesystem::create_directories(screens_);
    }
    void TearDown() override {
        window_.Close();
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    void Frame() { window_.Frame(); }
    void Frames(int n) { window_.Frames(n); }
    template <class Pred>
    bool FramesUntil(Pred done, int most) {
        return window_.FramesUntil(done, most);
    }
    void Shot(const std::string& step) {
        ScreenCapture::CaptureScreenshot(screens_ / (std::string(GetParam().name) + "-" + step + ".png"));
        Frame();
        for (const std::string& fault : LayoutFaults()) ADD_FAILURE() << step << ": " << fault;
    }
    void Press(const std::string& name) {
        GameObject* b = FindAny(name);
        ASSERT_TRUE(b && OnScreen(b)) << name << " is not on screen";
        PressButton(b, [this] { Frame(); });
    }

    std::filesystem::path data_, screens_;
    GameWindow window_;
};

TEST_P(HudWindow, FirstStageFromBuildingToTheNextStage) {
    ASSERT_TRUE(OpenStage("1A"));
    Frames(30);
    BridgeSetup* setup = FindObjectOfType<BridgeSetup>();
    ASSERT_NE(setup, nullptr);
    Shot("building");

    Press("Materials");
    Frames(45);
    Shot("materials");
    Press("Material_steel1");
    Frames(45);
    EXPECT_TRUE(setup->Steel1);

    // The hint's see-through bridge over the empty grid, then hidden again.
    Press("Hint");
    Frames(10);
    Shot("hint");
    Press("Hint");
    Frames(5);

    Press("Pause");
    Frames(10);
    Shot("pause");
    Press("PauseResume");
    Frames(10);

    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    BuildReport built = BuildBridge(stage->hintBridge, [this] { Frame(); });
    EXPECT_EQ(built.refused, 0);
    Frames(10);
    Shot("bridge");

    Press("Play");
    ASSERT_TRUE(FramesUntil([&] { return setup->OnOff2; }, 200));
    GameObject* run = FindAny("Run");
    ASSERT_TRUE(
        FramesUntil([&] { return OnScreen(run) && run->GetComponent<Button>()->IsInteractable(); }, 200));
    Frames(20);
    Press("Run");
    Frames(90);
    Shot("run");
    // The swing slider held a little left of the middle, then brought back.
    if (GameObject* area = FindAny("Handle Slide Area"); area && OnScreen(area)) {
        const Rect track = ScreenRectOf(area);
        const float y = track.y + track.height / 2;
        Input::FeedMouseMove({track.x + track.width * 0.3f, y});
        Frame();
        Input::FeedMouseButton(0, true);
        Frames(3);
        Shot("run-swing");
        Input::FeedMouseMove({track.x + track.width * 0.5f, y});
        Frame();
        Input::FeedMouseButton(0, false);
        Frames(2);
    }

    auto* panels = FindObjectOfType<Alternatif_CanvasDisp>();
    GameObject* finish = FindAny("FinishPanel");
    ASSERT_TRUE(FramesUntil([&] { return finish->ActiveInHierarchy(); }, 60 * 60))
        << "the finish panel never opened";
    // The stars on their way in from the finish, landing, and all in their slots.
    Frames(14);
    Shot("finish-flight");
    Frames(24);
    Shot("finish-landing");
    Frames(40);
    EXPECT_EQ(panels->ResultPanelsShown(), 1);
    Shot("finish");

    // Share: the picture goes to the pictures folder (here under a home of the test's own) and
    // the invitation to the window's clipboard.
    const char* oldHome = std::getenv("HOME");
    const std::string keepHome = oldHome ? oldHome : "";
    setenv("HOME", data_.c_str(), 1);
    Press("FinishShare");
    Frames(10);
    setenv("HOME", keepHome.c_str(), 1);
    const std::filesystem::path shared = data_ / "Pictures" / "Spanwright" / "bridge-1A-1.png";
    EXPECT_TRUE(std::filesystem::exists(shared)) << shared;
    if (char* clip = SDL_GetClipboardText()) {
        EXPECT_EQ(std::string(clip), ShareButton::ShareText());
        SDL_free(clip);
    }
    EXPECT_TRUE(OnScreen(FindAny("FinishOpenFolder")));
    Shot("shared");

    Press("FinishNext");
    // Next says it prepares the stage for a second, then loads it behind the loading screen.
    ASSERT_TRUE(FramesUntil(
        [] {
            auto* score = FindObjectOfType<ScoreManager>();
            return score && score->SceneName == "1B";
        },
        240));
    // The stage comes up behind its cover, which goes after a few seconds.
    ASSERT_TRUE(FramesUntil([] { return !OnScreen(FindAny("Cover")); }, 360));
    Frames(10);
    Shot("next");
}

// A new player's first steps through the guide: the welcome card, the material button left open
// with the arrow at it, the road button, and the first beam of the deck to draw.
TEST_P(HudWindow, FirstStageGuide) {
    StageGuide::playForNewPlayers = true;
    ASSERT_TRUE(OpenStage("1A"));
    Frames(30);
    ASSERT_NE(FindObjectOfType<StageGuide>(), nullptr);
    Shot("guide-1");
    Press("GuideNext");
    Frames(20);
    Shot("guide-2");
    Press("Materials");
    Frames(45);
    Shot("guide-3");
    Press("Material_road");
    Frames(45);
    Shot("guide-4");
    StageGuide::playForNewPlayers = false;
}

// The stage, its settings window and the language window in every shipped language, for people
// to look at (the windows over the pause panel cover it on purpose, so no layout check here).
TEST_P(HudWindow, TheStageAndItsWindowsInEveryLanguage) {
    if (std::string(GetParam().name) != "1280x720") GTEST_SKIP() << "one window shape is enough to read";
    ASSERT_TRUE(OpenStage("1A"));
    Frames(30);
    auto capture = [this](const std::string& step) {
        ScreenCapture::CaptureScreenshot(screens_ / ("language-" + step + ".png"));
        Frame();
    };
    for (const Language& lang : Localization::Languages()) {
        SCOPED_TRACE(lang.code);
        ASSERT_TRUE(Localization::Choose(lang.code));
        Frames(5);
        capture("stage-" + lang.code);
        Press("Pause");
        Frames(10);
        Press("PauseSettings");
        Frames(5);
        capture("settings-" + lang.code);
        Press("Languages");
        Frames(5);
        capture("window-" + lang.code);
        Press("CloseLanguages");
        Press("CloseSettings");
        Press("PauseResume");
        Frames(10);
    }
    Localization::Choose("en");
}

// The panels a player meets, in each language longer than English, for people to look at:
// the guide, the materials, the bridge files, and at 800 x 600 a failed run and a passed one.
TEST_P(HudWindow, ThePanelsInTheLongerLanguages) {
    const std::string shape = GetParam().name;
    if (shape != "1280x720" && shape != "800x600") GTEST_SKIP() << "the two common window sizes";
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    BridgePlan deck;
    for (int x = -4; x < 4; ++x)
        deck.beams.push_back({"road", {static_cast<float>(x), 0}, {static_cast<float>(x + 1), 0}});
    for (const char* code : {"de", "es", "ru"}) {
        SCOPED_TRACE(code);
        const std::string lang = code;
        ASSERT_TRUE(Localization::Choose(lang));
        // A new player each time: the guide comes up again.
        PlayerPrefs::SetInt(progress::kTutorialKey, 0);
        StageGuide::playForNewPlayers = true;
        ASSERT_TRUE(OpenStage("1A"));
        Frames(30);
        auto capture = [&](const std::string& step) {
            ScreenCapture::CaptureScreenshot(screens_ / (shape + "-" + lang + "-" + step + ".png"));
            Frame();
        };
        capture("guide");
        Press("GuideSkip");
        StageGuide::playForNewPlayers = false;
        Frames(5);
        Press("Materials");
        Frames(45);
        capture("materials");
        Press("CloseMaterials");
        Frames(45);
        Press("BridgeFiles");
        Frames(5);
        capture("bridge-files");
        Press("BridgeFilesClose");
        Frames(5);
        // The result panels at the tighter size only (the headless text check covers both).
        if (shape != "800x600") continue;

        BridgeSetup* setup = FindObjectOfType<BridgeSetup>();
        auto run = [&] {
            Press("Play");
            ASSERT_TRUE(FramesUntil([&] { return setup->OnOff2; }, 200));
            GameObject* start = FindAny("Run");
            ASSERT_TRUE(FramesUntil(
                [&] { return OnScreen(start) && start->GetComponent<Button>()->IsInteractable(); }, 200));
            Press("Run");
        };
        BuildBridge(deck, [this] { Frame(); });
        ASSERT_NO_FATAL_FAILURE(run());
        GameObject* failed = FindAny("FailedPanel");
        ASSERT_TRUE(FramesUntil([&] { return failed->ActiveInHierarchy(); }, 60 * 30));
        Frames(10);
        capture("failed");
        Press("FailResume");
        ASSERT_TRUE(FramesUntil([&] { return !setup->OnOff2; }, 200));
        Frames(90);
        BuildBridge(stage->hintBridge, [this] { Frame(); });
        ASSERT_NO_FATAL_FAILURE(run());
        GameObject* finish = FindAny("FinishPanel");
        ASSERT_TRUE(FramesUntil([&] { return finish->ActiveInHierarchy(); }, 60 * 60));
        Frames(80);
        capture("finish");
    }
    Localization::Choose("en");
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudWindow,
                         ::testing::Values(Shape{"1280x720", 1280, 720}, Shape{"1920x1080", 1920, 1080},
                                           Shape{"800x600", 800, 600}, Shape{"2560x1080", 2560, 1080},
                                           Shape{"540x1170", 540, 1170}),
                         [](const auto& info) { return std::string("w") + info.param.name; });

}  // namespace
}  // namespace sw::test
