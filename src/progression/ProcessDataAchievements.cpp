/*
 * Turns the result of a finished stage into increment and unlock reports and adds them to
 * ServiceOutbox. ExcuteAllOreder runs the whole set and expects NameStage, penambahanStar and
 * Increas3StarCount to be filled in beforehand. A saved mark for each stage stops the map counts
 * from being reported again on a repeat.
 */
#include "progression/ProcessDataAchievements.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "progression/SavedProgress.h"
#include "progression/ServiceIds.h"
#include "progression/ServiceOutbox.h"

namespace sw {

namespace {
void Increment(const std::string& id, int steps) {
    // A step count of 0 is no progress and no report.
    if (steps > 0) progress::ServiceOutbox::Add({progress::ServiceReport::Kind::Increment, id, steps});
}
}  // namespace

void ProcessDataAchievements::Start() {
    Services::Games().Activate(true);
    LogIn();
    // Reports of an earlier run that the platform had not taken yet.
    progress::ServiceOutbox::Deliver();
}

void ProcessDataAchievements::LogIn() {
    // The answer arrives in a callback and is only logged; nothing in this class waits for it.
    Services::Games().Authenticate([](bool ok) { Log::Write(ok ? "Login Sucess" : "Login failed"); });
}

void ProcessDataAchievements::ExcuteAllOreder() {
    UpdateCompleteAllStageInMap();
    AchivGetTotalStar();
    UpdateTotalStageGet3Star();
    FirstStage();
    AchivFirstStage();
}

void ProcessDataAchievements::UpdateCompleteAllStageInMap() {
    if (PlayerPrefs::GetInt(progress::CompleteMapKey(NameStage), 0) != 0) return;
    // The whole map number: a stage of map 12 counts toward map 12, not map 1.
    if (auto stage = progress::ParseStage(NameStage)) {
        AchievCompleteMap(stage->map);
        AchievCompleteMapTotal();
    }
    CompleteThisMap();
}

void ProcessDataAchievements::CompleteThisMap() {
    // A watched replay leaves the stage unmarked, so the player's own first completion can still
    // count.
    if (progress::watchingReplay) return;
    PlayerPrefs::SetInt(progress::CompleteMapKey(NameStage), 1);
}

void ProcessDataAchievements::AchievCompleteMap(int map) {
    if (map >= 1 && map <= progress::kMaps) Increment(progress::AchievementMapComplete(map), 1);
}

void ProcessDataAchievements::AchievCompleteMapTotal() {
    Increment(progress::kAchievementAllMaps, 1);
}

void ProcessDataAchievements::AchivGetTotalStar() {
    // Every id receives the full gain: a run that adds 2 stars moves each of these achievements by
    // 2.
    for (const auto& id : progress::kAchievementTotalStars) Increment(id, penambahanStar);
}

void ProcessDataAchievements::UpdateTotalStageGet3Star() {
    if (Increas3StarCount) AchivGet3StarinStage();
}

void ProcessDataAchievements::AchivGet3StarinStage() {
    // Counts stages rather than stars, hence one step.
    for (const auto& id : progress::kAchievementThreeStars) Increment(id, 1);
}

void ProcessDataAchievements::FirstStage() {
    // Has to run before AchivFirstStage, which tests the value read here.
    CompleteFirstStage = PlayerPrefs::GetInt(progress::kTutorialKey, 0);
}

void ProcessDataAchievements::AchivFirstStage() {
    if (CompleteFirstStage == 1)
        progress::ServiceOutbox::Add(
            {progress::ServiceReport::Kind::Unlock, progress::kAchievementFirstStage, 0});
}

}  // namespace sw
