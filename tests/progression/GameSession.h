#pragma once
// The whole game headless, as the window runs it: every scene registered, a settings file and
// game services in the test's folder, the menu (or a stage) opened through the scene registry,
// and short-hands to find and press the interface's buttons by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Harness.h"
#include "content/BridgeBuilder.h"
#include "content/GameScenes.h"
#include "content/PlayerBridge.h"
#include "content/StageScene.h"
#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "progression/ServicesSetup.h"
#include "stage/BridgeSetup.h"

namespace sw::test {

class GameSession : public Harness {
  public:
    // `before` runs once the settings are open, before any scene (to store earlier progress).
    // The data folder is the test's own unless one is given (a session after a "restart").
    explicit GameSession(const std::function<void()>& before = {}, bool warmUpDone = true,
                         std::filesystem::path dataDir = {})
        : Harness(1.0f / 60), dataDir_(std::move(dataDir)) {
        Open(before, warmUpDone);
    }
    ~GameSession() {
        PlayerPrefs::Close();
        Services::Reset();
        PlayerBridge::keepForPlayer = false;
    }
    const std::filesystem::path& DataDir() { return dataDir_.empty() ? TempDir() : dataDir_; }
    void Open(const std::function<void()>& before, bool warmUpDone) {
        PlayerPrefs::Open(PlayerPrefs::FileIn(DataDir()));
        progress::InstallServices(DataDir());
        // A launch after the first: the warm-up done and the first language chooser confirmed.
        if (warmUpDone) {
            PlayerPrefs::SetInt("WarmUp", 1);
            PlayerPrefs::SetInt("language", 1);
        }
        if (before) before();
        SceneManager::ClearRegistry();
        RegisterGameScenes();
    }
    void Start(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(3);
    }
    std::string ActiveScene() const {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name : "";
    }
    // Runs frames until `done` or `seconds` have passed; true when done.
    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }
    static GameObject* Find(const std::string& name) { return GameObject::Find(name); }
    static Button* ButtonNamed(const std::string& name) {
        return ComponentOf<Button>(GameObject::Find(name));
    }
    // Clicks a button the way the player's press and release on it do (only when it takes clicks).
    bool Press(const std::string& name) {
        Button* b = ButtonNamed(name);
        if (!b || !b->IsActiveAndEnabled() || !b->IsInteractable()) return false;
        b->OnPointerClick({});
        Frames(1);
        return true;
    }

    // What a player does after building: `plan` drawn by hand as the player's own bridge, then
    // Play, and the traffic started a second into the run.
    void DrawAndStartTraffic(BridgePlan plan) {
        plan.fromHint = false;
        BuildBridge(plan, [&] { Frames(1); });
        ASSERT_TRUE(Press("Play"));
        ASSERT_TRUE(WaitFor([] { return CurrentStage()->OnOff2; }, 5));
        Seconds(1);
        ASSERT_TRUE(Press("Run"));
    }

  private:
    std::filesystem::path dataDir_;
};

}  // namespace sw::test
