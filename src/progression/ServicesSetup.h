#pragma once
// Puts the game's outside services in place for a session: the local game services (their own
// SQLite file in the data folder, or memory), and remote configuration answering from the
// values built into the game, whose fetch handler keeps the switches the game reads from the
// saved settings ("sorry", "share_Button", "IAP_Rate").

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/services/RemoteConfig.h"

namespace sw::progress {

// An empty folder keeps the game services in memory. Remote configuration answers from
// `remote` when given (one that fetches from an address), else from the built-in values.
void InstallServices(const std::filesystem::path& dataDir, std::unique_ptr<RemoteConfig> remote = nullptr);
std::filesystem::path ServicesFileIn(const std::filesystem::path& dataDir);

// "WarmUp", "Share_OnOff", "InAppRate", "NewSorryInt" as the game ships them.
std::map<std::string, RemoteValue> BuiltInRemoteValues();
// Copies the fetched switches into the saved settings (only the ones that changed).
void ApplyRemoteSettings(const RemoteConfig& config);

}  // namespace sw::progress
