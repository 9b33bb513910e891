/*
 * Turns a pack archive into a checked folder in the cache, and a folder of stage files into such
 * an archive. ObtainStagePack tries the cache first, then fetches and hands the bytes to
 * InstallStagePack, which compares the checksum, unpacks into a staging folder and renames that
 * into place once ReadPack accepts it. ReadPack runs on cached packs too, so a damaged copy is
 * noticed when it is next used. Faults come back as nullopt or false with one line in `error`.
 */
#include "content/StagePack.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/net/Archive.h"

namespace sw {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kManifest = "manifest.json";

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Reads and checks an unpacked pack's manifest and stages.
std::optional<StagePack> ReadPack(const fs::path& dir, std::string& error) {
    const fs::path manifestFile = dir / kManifest;
    std::ifstream in(manifestFile, std::ios::binary);
    if (!in) {
        error = "the pack has no manifest.json";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON gives a discarded value instead of throwing, so it
    // is reported like any other manifest fault.
    json m = json::parse(text.str(), nullptr, false);
    if (m.is_discarded() || !m.is_object()) {
        error = "manifest.json: must hold an object";
        return std::nullopt;
    }
    StagePack pack;
    pack.dir = dir;
    if (!m.contains("name") || !m["name"].is_string() || m["name"].get_ref<const std::string&>().empty() ||
        m["name"].get_ref<const std::string&>().size() > 100) {
        error = "manifest.json: \"name\" must be a text of 1 to 100 characters";
        return std::nullopt;
    }
    pack.name = m["name"].get<std::string>();
    if (!m.contains("stages") || !m["stages"].is_array() || m["stages"].empty() ||
        m["stages"].size() > kMaxStagePackStages) {
        error = "manifest.json: \"stages\" must list 1 to " + std::to_string(kMaxStagePackStages) +
                " stage codes";
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (const json& s : m["stages"]) {
        int map = 0, letter = 0;
        if (!s.is_string() || !ParseStageCode(s.get<std::string>(), map, letter)) {
            error = "manifest.json: \"stages\" holds " + s.dump() + ", not a stage code (1A .. 16H)";
            return std::nullopt;
        }
        const std::string code = s.get<std::string>();
        // insert().second is false for a code already seen, so `codes` holds no duplicates.
        if (!seen.insert(code).second) {
            error = "manifest.json: stage " + code + " is listed twice";
            return std::nullopt;
        }
        std::string stageError;
        // The code has passed ParseStageCode by now, so the file name is not built from arbitrary
        // manifest text.
        auto stage = LoadStageFile(pack.StageFile(code), stageError);
        if (!stage) {
            std::error_code ec;
            // A missing file gets its own message, since the fault then lies in the manifest's
            // list rather than in a stage file.
            error = fs::exists(pack.StageFile(code), ec)
                        ? stageError
                        : "manifest.json lists " + code + ", but the pack has no " + code + ".json";
            return std::nullopt;
        }
        // The file name and the code inside must agree, because scenes are registered and loaded
        // by the stage's code.
        if (stage->code != code) {
            error = code + ".json: its \"code\" is " + stage->code + ", not " + code;
            return std::nullopt;
        }
        pack.codes.push_back(code);
    }
    return pack;
}

}  // namespace

bool StagePack::Holds(const std::string& code) const {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

fs::path StagePacksDir() {
    return net::CacheDir() / "packs";
}

std::optional<StagePack> CachedStagePack(const std::string& sha256, const fs::path& packsDir,
                                         std::string& error) {
    if (!net::IsSha256Hex(sha256)) {
        error = "the pack's SHA-256 must be 64 hex digits";
        return std::nullopt;
    }
    const fs::path dir = packsDir / Lower(sha256);
    std::error_code ec;
    // `error` stays untouched here: nullopt without a message means there is no such pack, while a
    // message from ReadPack means there is one but it is bad.
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    return ReadPack(dir, error);
}

std::optional<StagePack> InstallStagePack(std::string_view bytes, const std::string& sha256,
                                          const fs::path& packsDir, std::string& error) {
    if (!net::IsSha256Hex(sha256)) {
        error = "the pack's SHA-256 must be 64 hex digits";
        return std::nullopt;
    }
    // Lowered once for both the comparison and the folder name, so a checksum given in capitals
    // leads to the same cache folder.
    const std::string want = Lower(sha256);
    const std::string got = net::Sha256Hex(bytes);
    if (got != want) {
        error = "the pack's SHA-256 is " + got + ", not the " + want + " it should have: it is refused";
        return std::nullopt;
    }
    // A good copy already in place is returned without unpacking. Otherwise any message about a
    // bad copy is cleared below, as the copy is about to be replaced.
    if (auto cached = CachedStagePack(want, packsDir, error)) return cached;
    error.clear();
    std::error_code ec;
    fs::create_directories(packsDir, ec);
    // Unpacked beside the cache and checked there: only a good pack takes its place.
    const fs::path staging = packsDir / (".check-" + want);
    // An earlier run that stopped halfway may have left files here, and they must not mix with
    // this pack's.
    fs::remove_all(staging, ec);
    std::vector<std::string> files;
    net::UnpackLimits limits;
    limits.maxTotalBytes = kMaxStagePackUnpackedBytes;
    // Room for 128 * 2 + 8 = 264 entries: the stage files and the manifest, with some to spare for
    // folders and the like.
    limits.maxEntries = kMaxStagePackStages * 2 + 8;
    if (!net::UnpackArchive(bytes, staging, limits, files, error)) return std::nullopt;
    auto pack = ReadPack(staging, error);
    if (!pack) {
        fs::remove_all(staging, ec);
        return std::nullopt;
    }
    const fs::path dir = packsDir / want;
    // Only a copy that CachedStagePack turned down can still be here. It has to go first, since a
    // folder cannot be renamed onto one that holds files.
    fs::remove_all(dir, ec);
    fs::rename(staging, dir, ec);
    if (ec) {
        error = dir.string() + ": the pack cannot be put in the cache (" + ec.message() + ")";
        fs::remove_all(staging, ec);
        return std::nullopt;
    }
    // ReadPack recorded the staging folder, which is gone after the rename, and StageFile builds
    // its paths from `dir`.
    pack->dir = dir;
    return pack;
}

std::optional<StagePack> ObtainStagePack(const StagePackSource& source, const net::FetchLimits& limits,
                                         const fs::path& packsDir,
                                         const std::function<bool(double)>& progress, std::string& error) {
    // Checked before the cache and the network are touched, so an address without a usable
    // checksum causes no download.
    if (!net::IsSha256Hex(source.sha256)) {
        error = "stage pack " + net::ShownAddress(source.address) +
                ": its SHA-256 (64 hex digits) must be given with it; a pack is never opened unchecked";
        return std::nullopt;
    }
    if (auto cached = CachedStagePack(source.sha256, packsDir, error)) return cached;
    error.clear();
    net::FetchLimits l = limits;
    // The caller can lower the download limit but not raise it above kMaxStagePackBytes.
    l.maxBytes = std::min<std::uint64_t>(l.maxBytes, kMaxStagePackBytes);
    const net::FetchResult got = net::Fetch(source.address, l, progress);
    if (!got.ok) {
        error = "stage pack " + got.error;
        return std::nullopt;
    }
    auto pack = InstallStagePack(got.body, source.sha256, packsDir, error);
    if (!pack) error = "stage pack " + net::ShownAddress(source.address) + ": " + error;
    return pack;
}

std::optional<StageData> LoadPackStage(const StagePack& pack, const std::string& wanted, std::string& error) {
    // front() needs a stage to be there, which ReadPack ensures by refusing an empty list.
    const std::string code = wanted.empty() ? pack.codes.front() : wanted;
    if (!pack.Holds(code)) {
        error = "stage pack " + pack.name + " has no stage " + code;
        return std::nullopt;
    }
    return LoadStageFile(pack.StageFile(code), error);
}

bool MakeStagePack(const fs::path& folder, const std::string& name, const fs::path& out, std::string& sha256,
                   std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = folder.string() + ": not a folder";
        return false;
    }
    std::vector<std::pair<std::string, fs::path>> stages;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        int map = 0, letter = 0;
        if (!ParseStageCode(stem, map, letter)) continue;
        stages.emplace_back(stem, entry.path());
    }
    if (stages.empty()) {
        error = folder.string() + ": holds no stage file (<code>.json, e.g. 5A.json)";
        return false;
    }
    if (stages.size() > kMaxStagePackStages) {
        error = folder.string() + ": holds more than " + std::to_string(kMaxStagePackStages) + " stages";
        return false;
    }
    // Sorted by map and then letter, as text order would put 10A before 2A. The first entry
    // matters: it is the stage opened when none is asked for.
    std::sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) {
        int am = 0, al = 0, bm = 0, bl = 0;
        ParseStageCode(a.first, am, al);
        ParseStageCode(b.first, bm, bl);
        return std::tie(am, al) < std::tie(bm, bl);
    });
    std::vector<net::ArchiveFile> files;
    json manifest = {{"name", name}, {"stages", json::array()}};
    for (const auto& [code, file] : stages) {
        // Each file meets the same checks ReadPack makes on the other side, so a stage that would
        // get the pack refused stops it here.
        auto stage = LoadStageFile(file, error);
        if (!stage) return false;
        if (stage->code != code) {
            error = file.string() + ": its \"code\" is " + stage->code + ", not " + code;
            return false;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The file's own bytes go in, not a rewritten form of the parsed stage.
        files.push_back({code + ".json", bytes.str()});
        manifest["stages"].push_back(code);
    }
    if (name.empty() || name.size() > 100) {
        error = "the pack's name must be 1 to 100 characters";
        return false;
    }
    // Added last because the list of codes is complete only now, but placed at the front of the
    // archive.
    files.insert(files.begin(), {kManifest, manifest.dump(2) + "\n"});
    std::string archive;
    if (!net::WriteTar(files, archive, error)) return false;
    if (archive.size() > kMaxStagePackBytes) {
        error = "the pack would be " + std::to_string(archive.size()) + " bytes, over the limit of " +
                std::to_string(kMaxStagePackBytes);
        return false;
    }
    // `sha256` is set only after the write succeeds, and from the same bytes that were written.
    if (!net::WriteFileAtomically(out, archive, error)) return false;
    sha256 = net::Sha256Hex(archive);
    return true;
}

}  // namespace sw
