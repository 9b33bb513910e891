// The first launch's warm-up: its screen over the menu while a stage loads once, then back to the
// menu; on a machine with less than 3000 MB the countdown and the quit; later launches skip it;
// the remote switch takes its screen, and the warm-up with it, away.

#include <gtest/gtest.h>

#include "GameSession.h"
#include "engine/services/Application.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/WarmUp.h"

namespace sw::test {
namespace {

class WarmUpSession : public GameSession {
  public:
    explicit WarmUpSession(int64_t megabytes) : GameSession({}, false) {
        DeviceInfo::OverrideMemoryMegabytes(megabytes);
        Application::ResetQuit();
    }
    ~WarmUpSession() {
        DeviceInfo::OverrideMemoryMegabytes(std::nullopt);
        Application::ResetQuit();
    }
    std::string Message() const {
        GameObject* t = Find("Message");
        return t ? t->GetComponent<Text>()->text : "";
    }
};

TEST(WarmUp, ALaterLaunchRemovesTheScreenAtOnceAndLoadsNothing) {
    GameSession s;  // "WarmUp" is 1
    s.Start("Menu");
    EXPECT_EQ(GameSession::Find("WarmUpScreen"), nullptr);
    s.Seconds(2);
    EXPECT_EQ(s.ActiveScene(), "Menu");
}

TEST(WarmUp, TheFirstLaunchLoadsAStageBehindItsScreenAndComesBackToTheMenu) {
    WarmUpSession s(3000);
    s.Start("Menu");
    GameObject* screen = GameSession::Find("WarmUpScreen");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.WaitFor([&] { return s.ActiveScene() == kWarmUpStage; }, 1));
    ASSERT_NE(GameSession::Find("WarmUpScreen"), nullptr) << "the screen outlives the change of scene";
    auto* bar =
        ComponentOf<Slider>(GameSession::Find("WarmUpScreen")->transform.Find("Progress")->gameObject);
    s.Seconds(3);
    EXPECT_NEAR(bar->Value(), 0.5f, 0.05f) << "the bar goes from 0 to 1 over six seconds";
    EXPECT_EQ(PlayerPrefs::GetInt("WarmUp"), 0);
    ASSERT_TRUE(s.WaitFor([&] { return s.ActiveScene() == "Menu"; }, 5));
    EXPECT_EQ(PlayerPrefs::GetInt("WarmUp"), 1);
    s.Frames(2);
    EXPECT_EQ(GameSession::Find("WarmUpScreen"), nullptr);
    EXPECT_FALSE(Application::QuitRequested());
}

TEST(WarmUp, ALowMemoryMachineCountsDownAndQuits) {
    WarmUpSession s(2999);
    s.Start("Menu");
    ASSERT_TRUE(s.WaitFor([&] { return s.ActiveScene() == kWarmUpStage; }, 1));
    ASSERT_TRUE(s.WaitFor([&] { return s.Message() == "Loading Data Completed..."; }, 6.5f));
    const char* countdown[] = {
        "Automatically quit the app in 5 second.", "Automatically quit the app in 4 second..",
        "Automatically quit the app in 3 second...", "Automatically quit the app in 2 second....",
        "Automatically quit the app in 1 second....."};
    for (const char* line : countdown) {
        s.Seconds(0.9f);
        EXPECT_NE(s.Message(), line) << "one second apart";
        ASSERT_TRUE(s.WaitFor([&] { return s.Message() == line; }, 0.2f)) << line;
    }
    EXPECT_EQ(GameSession::Find("Reopen")->GetComponent<Text>()->text,
              "Please REOPEN this game after quit automatically");
    // Quitting before the end leaves the warm-up to run again next time.
    EXPECT_EQ(PlayerPrefs::GetInt("WarmUp"), 0);
    EXPECT_FALSE(Application::QuitRequested());
    ASSERT_TRUE(s.WaitFor([] { return Application::QuitRequested(); }, 1.2f));
    EXPECT_EQ(PlayerPrefs::GetInt("WarmUp"), 1);
    EXPECT_EQ(s.ActiveScene(), kWarmUpStage) << "it quits instead of going back to the menu";
}

TEST(WarmUp, TheRemoteSwitchTakesItAway) {
    WarmUpSession s(8000);
    Services::SetRemote(
        std::make_unique<BuiltInRemoteConfig>(std::map<std::string, RemoteValue>{{"WarmUp", false}}));
    s.Start("Menu");
    GameObject* screen = nullptr;
    for (GameObject* go : Engine::Current()->Objects())
        if (go->name == "WarmUpScreen") screen = go;
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->ActiveSelf());
    // With its screen goes the warm-up: the menu stays, and a later switch can still offer it.
    s.Seconds(2);
    EXPECT_EQ(s.ActiveScene(), "Menu");
    EXPECT_EQ(PlayerPrefs::GetInt("WarmUp"), 0);
}

}  // namespace
}  // namespace sw::test
