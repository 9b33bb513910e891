#pragma once
// Stage packs: stages published outside a release. A pack is a tar or zip archive holding
// manifest.json ({"name": "...", "stages": ["5A", ...]}) and one stage file <code>.json per
// listed stage, at an address (a local path or https) with a SHA-256 that whoever hands out the
// address publishes beside it. A pack is checked against that SHA-256 before anything is
// unpacked, unpacked so that nothing can leave its folder, and every stage file is read as a
// shipped one is; only then is it put in the cache, under its checksum, in one rename. A
// refused pack leaves the cache as it was. Format: docs/stage-packs.md.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/StageData.h"
#include "engine/net/Fetch.h"

namespace sw {

inline constexpr std::uint64_t kMaxStagePackBytes = 16u << 20;
inline constexpr std::uint64_t kMaxStagePackUnpackedBytes = 64u << 20;
inline constexpr size_t kMaxStagePackStages = 128;

struct StagePackSource {
    std::string address;
    std::string sha256;
    std::string stage;  // the stage to open from it; empty: its first
};

struct StagePack {
    std::filesystem::path dir;
    std::string name;
    std::vector<std::string> codes;  // in the manifest's order
    std::filesystem::path StageFile(const std::string& code) const { return dir / (code + ".json"); }
    bool Holds(const std::string& code) const;
};

// $XDG_CACHE_HOME/spanwright/packs
std::filesystem::path StagePacksDir();

// Reads a pack already in `packsDir` under that checksum (nullopt when there is none or it is
// not a good pack).
std::optional<StagePack> CachedStagePack(const std::string& sha256, const std::filesystem::path& packsDir,
                                         std::string& error);
// Checks the bytes against the checksum, unpacks and validates them, and puts the pack in
// `packsDir`. On a fault returns nullopt with one line saying why; nothing is left behind.
std::optional<StagePack> InstallStagePack(std::string_view bytes, const std::string& sha256,
                                          const std::filesystem::path& packsDir, std::string& error);

// The cached pack when there is one, else fetches and installs it (on this thread).
std::optional<StagePack> ObtainStagePack(const StagePackSource& source, const net::FetchLimits& limits,
                                         const std::filesystem::path& packsDir,
                                         const std::function<bool(double)>& progress, std::string& error);

// The stage the source asks for, from the pack: its file loaded as a shipped stage is.
std::optional<StageData> LoadPackStage(const StagePack& pack, const std::string& wanted, std::string& error);

// Makes a pack of the stage files in `folder` (every <code>.json), named `name`: each stage
// is read first, and a file with a fault stops it. Writes the archive and gives its SHA-256.
bool MakeStagePack(const std::filesystem::path& folder, const std::string& name,
                   const std::filesystem::path& out, std::string& sha256, std::string& error);

}  // namespace sw
