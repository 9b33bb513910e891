// Getting around the game, timed on this machine: every stage with a file loaded the way the
// menu and Next load it (in the background, frames run back to back, from the request to the
// stage's first frame on screen), the menu's build with its sixteen map panels (preview pictures
// drawn from the stage files, then read back from their cache), and one preview drawn alone.
//
// The last line reads: load worst=<seconds of the slowest stage load> menu cold=<s> menu warm=<s>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/GameRuntime.h"
#include "content/GameScenes.h"
#include "content/ProgressUi.h"
#include "content/StageData.h"
#include "content/StagePreview.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "progression/MapCatalog.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

std::string StageShown() {
    auto* score = sw::FindObjectOfType<sw::ScoreManager>();
    return score ? score->SceneName : "";
}

// From the request to the first frame of the new scene; frames run back to back.
double TimedLoad(sw::Engine& engine, const std::string& scene, const std::string& until) {
    const auto t0 = Clock::now();
    auto op = sw::SceneManager::LoadSceneAsync(scene);
    if (!op) return -1;
    for (int i = 0; i < 1000; ++i) {
        engine.Frame(1.0f / 60);
        if (op->isDone && (until.empty() || StageShown() == until)) return Since(t0);
    }
    return -1;
}

}  // namespace

int main() {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("spanwright-bench-" + std::to_string(rd()));
    sw::PlayerPrefs::Open(sw::PlayerPrefs::FileIn(dir));
    sw::PlayerPrefs::SetInt("WarmUp", 1);
    sw::Engine engine;
    sw::AddGameSystems(engine, true);
    sw::RegisterGameScenes();

    const double menuCold = TimedLoad(engine, "Menu", "");
    const double menuWarm = TimedLoad(engine, "Menu", "");
    std::printf("menu: %.3f s with the previews drawn, %.3f s with them read from the cache\n", menuCold,
                menuWarm);

    double worst = 0, sum = 0;
    int n = 0;
    std::string worstCode;
    for (int m = 1; m <= sw::progress::kMaps; ++m)
        for (int l = 0; l < sw::progress::kStagesPerMap; ++l) {
            const std::string code = sw::progress::StageCode(m, l);
            if (!sw::StageFileExists(code)) continue;
            const double first = TimedLoad(engine, code, code);
            const double again = TimedLoad(engine, code, code);
            std::printf("stage %-3s loads in %.3f s (%.3f s again)\n", code.c_str(), first, again);
            if (first > worst) worst = first, worstCode = code;
            sum += first;
            ++n;
        }
    std::printf("%d stages: mean %.3f s, slowest %s %.3f s\n", n, n ? sum / n : 0.0, worstCode.c_str(),
                worst);

    std::string error;
    if (auto d = sw::LoadStage("1A", error)) {
        const auto& info = sw::progress::MapCatalog::Get().Map(1);
        const auto t0 = Clock::now();
        const int reps = 20;
        for (int i = 0; i < reps; ++i) sw::PaintStagePreview(*d, info.sky, info.ground);
        std::printf("one preview picture drawn in %.4f s\n", Since(t0) / reps);
    }
    std::printf("load worst=%.3f menu cold=%.3f menu warm=%.3f\n", worst, menuCold, menuWarm);
    sw::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    return 0;
}
