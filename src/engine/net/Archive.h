#pragma once
// Archives from outside (tar, compressed or not, and zip), unpacked so that nothing can leave
// the folder they are unpacked into: only plain files and folders, names relative and without
// "..", no links, devices or other special entries, and limits on the entries and their size.
// Everything goes into a folder beside the destination first, which takes the destination's
// name only once every entry is good: a refused or broken archive leaves nothing behind.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sw::net {

struct UnpackLimits {
    std::uint64_t maxTotalBytes = 64u << 20;
    size_t maxEntries = 1000;
};

// `destination` must not exist yet. `files` gets the unpacked files' names (relative, with '/').
// On a fault returns false with `error` naming the entry and the fault.
bool UnpackArchive(std::string_view archive, const std::filesystem::path& destination,
                   const UnpackLimits& limits, std::vector<std::string>& files, std::string& error);

// The entry name as a relative path, or empty when the name could reach outside the folder.
std::string SafeEntryName(std::string_view name);

struct ArchiveFile {
    std::string name;  // relative, with '/'
    std::string bytes;
};
// A tar archive (ustar) of the files, for tools that make archives.
bool WriteTar(const std::vector<ArchiveFile>& files, std::string& archive, std::string& error);

}  // namespace sw::net
