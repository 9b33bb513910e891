/*
 * Creates the game services and the remote configuration, registers both, and copies fetched
 * switches into the saved settings. The listener is attached before Fetch is called, so an
 * immediate answer is not missed.
 */
#include "progression/ServicesSetup.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/Services.h"
#include "progression/SavedProgress.h"
#include "progression/ServiceIds.h"

namespace sw::progress {

namespace {
void Keep(const char* key, int value) {
    // A key not yet stored is written whatever the value; an unchanged one causes no write.
    if (!PlayerPrefs::HasKey(key) || PlayerPrefs::GetInt(key, -1) != value) PlayerPrefs::SetInt(key, value);
}
}  // namespace

std::filesystem::path ServicesFileIn(const std::filesystem::path& dataDir) {
    return dataDir / "services.db";
}

std::map<std::string, RemoteValue> BuiltInRemoteValues() {
    return {{"WarmUp", true}, {"Share_OnOff", true}, {"InAppRate", 1LL}, {"NewSorryInt", 0LL}};
}

void ApplyRemoteSettings(const RemoteConfig& c) {
    // Anything but 1 is stored as 0, so a fetched 2 leaves this switch off.
    Keep(kSorryKey, static_cast<int>(c.GetInt("NewSorryInt", 0) == 1 ? 1 : 0));
    Keep(kShareButtonKey, c.GetBool("Share_OnOff", false) ? 1 : 0);
    Keep(kInAppRateKey, c.GetInt("InAppRate", 0) == 1 ? 1 : 0);
}

void InstallServices(const std::filesystem::path& dataDir, std::unique_ptr<RemoteConfig> remote) {
    auto games = std::make_unique<LocalGameServices>(
        dataDir.empty() ? std::filesystem::path() : ServicesFileIn(dataDir), ServicesConfig());
    games->SetTextLookup(ServiceText);
    Services::SetGames(std::move(games));
    if (!remote) remote = std::make_unique<BuiltInRemoteConfig>(BuiltInRemoteValues());
    // Moving the unique_ptr below hands over ownership but leaves the object in place, so r still
    // points to it.
    RemoteConfig* r = remote.get();
    remote->AddFetchCompletedListener([r](bool) { ApplyRemoteSettings(*r); });
    Services::SetRemote(std::move(remote));
    Services::Remote().Fetch();
}

}  // namespace sw::progress
