/*
 * Lists the stage files on disk in playing order and opens stages as scenes. The folder is read
 * afresh on each call, so a file added while the program runs counts from the next call on.
 * NextStageCode walks that sorted list, while OpenStage loads one stage by its code.
 */
#include "content/StageNavigation.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"

namespace sw {

std::vector<std::string> StageCodesWithFiles() {
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(StagesDir(), ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string code = entry.path().stem().string();
        int map = 0, letter = 0;
        // Keyed by number, eight letters to a map, because as text 10A would sort before 2A.
        if (ParseStageCode(code, map, letter)) found.emplace_back(map * 8 + letter, code);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> codes;
    for (auto& f : found) codes.push_back(f.second);
    return codes;
}

std::string NextStageCode(const std::string& code) {
    int map = 0, letter = 0;
    if (!ParseStageCode(code, map, letter)) return "";
    for (const std::string& c : StageCodesWithFiles()) {
        int m = 0, l = 0;
        ParseStageCode(c, m, l);
        // Compares positions, so `code` itself needs no file: after 2C, with 2D missing, 2E is
        // found.
        if (m * 8 + l > map * 8 + letter) return c;
    }
    return "";
}

bool OpenStage(const std::string& code) {
    std::string error;
    std::optional<StageData> stage = LoadStage(code, error);
    if (!stage) {
        Log::Warning(error);
        return false;
    }
    RegisterStageScene(*stage);
    return SceneManager::LoadScene(stage->code);
}

}  // namespace sw
