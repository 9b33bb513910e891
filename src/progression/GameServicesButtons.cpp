/*
 * Passes button presses on to the games service and signs the player in for the two components
 * that do so on starting. Both activate the service before they authenticate through SignIn, which
 * logs the outcome and hands it to a status text.
 */
#include "progression/GameServicesButtons.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "progression/SavedProgress.h"
#include "progression/ServiceIds.h"
#include "progression/ServiceOutbox.h"
#include "shell/Localization.h"
#include "shell/LocalizedText.h"

namespace sw {

namespace {
// The callback keeps its own copy of the text reference, because the answer may come after this
// call has returned.
void SignIn(Ref<Text> status) {
    Services::Games().Authenticate([status](bool ok) {
        Translated line = ok ? Tr("Login Sucess") : Tr("Login failed");
        Log::Write(line.English());
        ShowPhrase(status, line);
    });
}
}  // namespace

void ShowAchivement::ShowAchiv() {
    Services::Games().ShowAchievementsUI();
}

void AchievDisplay::ShowAchiv() {
    Services::Games().ShowAchievementsUI();
}

void Leaderboard_PerMap::ShowMap(int map) {
    if (map >= 1 && map <= progress::kMaps)
        Services::Games().ShowLeaderboardUI(progress::LeaderboardForMap(map));
}

void TotalLeaderboard::Start() {
    Services::Games().Activate(true);
    // The empty reference stands for no status text: this component has none to offer.
    SignIn({});
}

void TotalLeaderboard::OnShowLeaderBoard() {
    Services::Games().ShowLeaderboardUI(progress::kLeaderboardTotal);
}

void LeaderboardMenu::Start() {
    Services::Games().Activate(true);
    LogIn();
    // Runs without waiting for the sign-in's answer, which arrives through the callback.
    progress::ServiceOutbox::Deliver();
}

void LeaderboardMenu::LogIn() {
    SignIn(Status);
}

void LeaderboardMenu::OnShowLeaderBoard() {
    Services::Games().ShowLeaderboardUI(leaderboard.empty() ? progress::kLeaderboardTotal : leaderboard);
}

}  // namespace sw
