#pragma once
// Every scene of the game, registered by name: "Menu", one scene per stage code that has a
// stage file (read and checked when it loads, in steps, so the loading bar moves), the shared
// scene "PrefMapInstantiate" that builds map 16's stages from their templates, and the warm-up
// stage "WarmUpStage".

#include <string>

namespace sw {

struct StageData;

void RegisterGameScenes();
// Registers one game scene by name ("Menu", a stage code, "PrefMapInstantiate", the warm-up
// stage); false for a name that is none of them, or a stage without a file.
bool RegisterGameScene(const std::string& name);
// Registers one stage scene by code (false when it has no file).
bool RegisterStage(const std::string& code);
// The stage scene's build steps for a stage already read (the window's --stage).
void RegisterLoadedStage(const StageData& data);

inline constexpr const char* kWarmUpStage = "WarmUpStage";

}  // namespace sw
