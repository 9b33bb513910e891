// The game's reach outside itself on the command line: the online settings, stage packs in the
// headless command, and `spanwright pack`.

#include <iostream>

#include "app/AppRun.h"
#include "content/StagePack.h"

namespace sw {

// On false, `online` may already hold the file's values or an earlier option, so use it only after
// true.
bool ResolveOnline(const AppOptions& opts, OnlineSettings& online, std::string& error) {
    std::string fileError;
    if (!LoadOnlineSettings(OnlineSettingsFile(), online, fileError)) {
        std::cerr << "spanwright: " << fileError << "; it is left out\n";
        // Reset as a whole, so that nothing a failed load may have filled in is used.
        online = OnlineSettings{};
    }
    if (!opts.remoteConfig.empty()) {
        if (net::KindOf(opts.remoteConfig) == net::AddressKind::Refused) {
            error = "--remote-config must be a local path or an https:// address";
            return false;
        }
        online.remoteConfig = opts.remoteConfig;
    }
    if (!opts.stagePack.empty()) {
        if (net::KindOf(opts.stagePack) == net::AddressKind::Refused) {
            error = "--stage-pack must be a local path or an https:// address";
            return false;
        }
        // The checksum is required even for a local path, and its form is checked here, before the
        // pack is opened.
        if (!net::IsSha256Hex(opts.stagePackSha256)) {
            error = "--stage-pack needs --stage-pack-sha256 with the pack's SHA-256 (64 hex digits)";
            return false;
        }
        // The whole source is replaced, so nothing of a pack named in the settings file, its stage
        // included, carries over.
        online.stagePack = StagePackSource{opts.stagePack, opts.stagePackSha256, {}};
    } else if (!opts.stagePackSha256.empty()) {
        error = "--stage-pack-sha256 goes with --stage-pack";
        return false;
    }
    if (!online.stagePack.address.empty() && !opts.stage.empty()) {
        int map = 0, letter = 0;
        if (!ParseStageCode(opts.stage, map, letter)) {
            error = "--stage with --stage-pack must be a stage code of the pack (1A .. 16H)";
            return false;
        }
        online.stagePack.stage = opts.stage;
    }
    return true;
}

// The pack must be obtained before its stage can be read. Either step failing gives an empty
// result.
std::optional<StageData> StageFromPack(const OnlineSettings& online, std::string& error) {
    auto pack = ObtainStagePack(online.stagePack, online.limits, StagePacksDir(), {}, error);
    if (!pack) return std::nullopt;
    return LoadPackStage(*pack, online.stagePack.stage, error);
}

int RunPack(const AppOptions& opts) {
    std::string sha, error;
    if (!MakeStagePack(opts.packFolder, opts.packName, opts.packOut, sha, error)) {
        std::cerr << "spanwright pack: " << error << "\n";
        return 2;
    }
    // Digest, two spaces, then the path: the line layout that sha256sum prints and reads.
    std::cout << sha << "  " << opts.packOut.string() << std::endl;
    return 0;
}

}  // namespace sw
