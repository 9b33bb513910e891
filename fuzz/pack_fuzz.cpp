// libFuzzer target: a stage pack as the game receives it (checksum given, so the bytes reach the
// unpacker and the manifest and stage checks). Whatever the archive holds, nothing may be
// written outside the cache folder, a refusal must say why and leave the cache as it was, and a
// pack that is accepted must open every stage it lists.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/StagePack.h"
#include "engine/core/Log.h"
#include "engine/net/Fetch.h"

namespace {
std::filesystem::path root;

size_t EntriesUnder(const std::filesystem::path& p) {
    std::error_code ec;
    size_t n = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(p, ec); !ec && it != decltype(it)(); it.increment(ec))
        ++n;
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sw::Log::SetMemoryLimit(200);
    root = std::filesystem::temp_directory_path() / ("spanwright-pack-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "cache" / "packs");
    std::atexit([] { std::filesystem::remove_all(root); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path packs = root / "cache" / "packs";
    std::string error;
    auto pack = sw::InstallStagePack(bytes, sw::net::Sha256Hex(bytes), packs, error);
    if (!pack) {
        if (error.empty()) std::abort();
        if (EntriesUnder(packs) != 0) std::abort();  // a refused pack left something behind
    } else {
        for (const std::string& code : pack->codes)
            if (!sw::LoadPackStage(*pack, code, error)) std::abort();
        std::filesystem::remove_all(pack->dir);
    }
    // Nothing outside the cache: the folder holds only the cache.
    if (EntriesUnder(root) != EntriesUnder(root / "cache") + 1) std::abort();
    return 0;
}
