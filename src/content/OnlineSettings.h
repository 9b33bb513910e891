#pragma once
// Where the game looks outside itself: the address of its remote configuration and a stage pack
// to open. Read from $XDG_CONFIG_HOME/spanwright/online.json (docs/stage-packs.md); the command
// line's --remote-config and --stage-pack take the place of the file's values.

#include <filesystem>
#include <string>

#include "content/StagePack.h"
#include "engine/net/Fetch.h"

namespace sw {

struct OnlineSettings {
    std::string remoteConfig;   // empty: the built-in values only
    StagePackSource stagePack;  // address empty: none
    net::FetchLimits limits;    // its caFile and timeout come from the file
};

std::filesystem::path OnlineSettingsFile();

// A missing file gives the defaults. False with `error` naming the file and the field on a fault.
bool LoadOnlineSettings(const std::filesystem::path& file, OnlineSettings& settings, std::string& error);

}  // namespace sw
