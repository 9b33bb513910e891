#include "app/AppRun.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "app/WindowMode.h"
#include "content/BridgeScript.h"
#include "content/GameRuntime.h"
#include "content/GameScenes.h"
#include "content/PlayerBridge.h"
#include "content/ProgressUi.h"
#include "content/SaveStatusNotice.h"
#include "content/StageData.h"
#include "content/StagePackLoader.h"
#include "content/StageScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/AddressRemoteConfig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/DeviceInfo.h"
#include "progression/GameControl.h"
#include "progression/LevelLoad.h"
#include "progression/ProgressReport.h"
#include "progression/ServicesSetup.h"
#include "shell/StageGuide.h"
#include "shell/Localization.h"
#include "stage/BridgeBuilderGUI.h"

namespace sw {

int RunWindow(const AppOptions& opts) {
    PlayerPrefs::Open(PlayerPrefs::FileIn(opts.dataDir));
    Log::SetFile(opts.dataDir / "spanwright.log");
    OnlineSettings online;
    {
        std::string error;
        if (!ResolveOnline(opts, online, error)) {
            std::cerr << "spanwright: " << error << "\n";
            return 2;
        }
    }
    progress::InstallServices(opts.dataDir, online.remoteConfig.empty()
                                                ? nullptr
                                                : std::make_unique<net::AddressRemoteConfig>(
                                                      online.remoteConfig, progress::BuiltInRemoteValues(),
                                                      online.limits));
    Localization::ApplySaved();
    if (!opts.language.empty()) Localization::SetLanguage(opts.language);
    if (opts.deviceMemory > 0) DeviceInfo::OverrideMemoryMegabytes(opts.deviceMemory);
    // A stage pack opens behind its loader's screen; the command line's bridge options are the
    // headless command's there.
    const bool fromPack = !online.stagePack.address.empty() && (opts.stage.empty() || !opts.stagePack.empty());
    if (fromPack && (opts.hint || opts.par || opts.plainDeck || !opts.bridge.empty() || opts.run)) {
        std::cerr << "spanwright: a stage from a stage pack opens in the window without a bridge; use "
                     "--headless to build and run one\n";
        return 2;
    }
    // Without a stage the game starts in the menu (with the warm-up on the first launch).
    std::optional<StageData> stage;
    if (!opts.stage.empty() && !fromPack) {
        std::string error;
        stage = LoadStage(opts.stage, error);
        if (!stage) {
            std::cerr << "spanwright: " << error << "\n";
            return 2;
        }
    }
    std::optional<BridgePlan> plan;
    if (stage) {
        std::string error;
        if (!ChooseBridge(opts, *stage, plan, error)) {
            std::cerr << "spanwright: " << error << "\n";
            return 2;
        }
    }
    BridgeBuilderGUI::showOverlay = opts.dev;
    // The player's bridge is kept and brought back, unless the command line draws one itself.
    PlayerBridge::keepForPlayer = !plan;
    // A new player at the window is guided; an unattended picture or a bridge from the command
    // line has no player to guide.
    StageGuide::playForNewPlayers = !plan && opts.screenshot.empty();
    WindowOptions w;
    w.screenshotPath = opts.screenshot;
    w.frames = opts.frames;
    w.width = opts.windowWidth;
    w.height = opts.windowHeight;
    w.addSystems = [](Engine& e) { AddGameSystems(e, false); };
    const int exitCode = RunWindowed(w, [&](Engine& e) {
        AddSaveStatusNotice(e);
        RegisterGameScenes();
        if (fromPack) {
            RegisterStagePackScene(online.stagePack, online.limits);
            SceneManager::LoadScene("StagePack");
            return;
        }
        if (!stage) {
            SceneManager::LoadScene("Menu");
            return;
        }
        // Map 16's stages come from their templates in the shared scene; a stage file named on
        // the command line is opened as it is.
        if (LevelLoad::BuiltFromTemplate(opts.stage)) {
            GameControl::Instance()->KodeMap = stage->code;
            SceneManager::LoadScene("PrefMapInstantiate");
        } else {
            RegisterLoadedStage(*stage);
            SceneManager::LoadScene(stage->code);
        }
        if (plan) {
            // Draw the given bridge once the stage is up, the way a player would.
            GameObject* driver = GameObject::Create("BridgeScript");
            e.DontDestroyOnLoad(driver);
            auto* script = driver->AddComponent<BridgeScript>();
            script->plan = *plan;
            script->runWhenDone = opts.run;
        }
    });
    // One last try for changes the file did not take; what still cannot be saved is logged.
    PlayerPrefs::Close();
    return exitCode;
}

int RunProgress(const AppOptions& opts) {
    const auto file = PlayerPrefs::FileIn(opts.dataDir);
    // Read past the store: looking at progress changes nothing on disk, makes no file where
    // there is none and sets no faulty file aside (the game does that when it starts).
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        const PrefsDatabase::ReadResult read = PrefsDatabase::ReadFile(file);
        if (read.verdict != PrefsDatabase::Verdict::Ours) {
            std::cerr << "spanwright: settings file " << file.string() << " " << read.fault << "\n";
            return 2;
        }
        for (const auto& [key, value] : read.values) {
            if (const int* i = std::get_if<int>(&value)) PlayerPrefs::SetInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) PlayerPrefs::SetFloat(key, *f);
            if (const std::string* t = std::get_if<std::string>(&value)) PlayerPrefs::SetString(key, *t);
        }
    }
    std::cout << progress::ProgressDocument(StageFileExists).dump(2) << std::endl;
    return 0;
}

}  // namespace sw
