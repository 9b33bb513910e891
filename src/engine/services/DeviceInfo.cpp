/*
 * Reports the machine's memory, trying an override, then sysconf, then /proc/meminfo, and asking
 * the system anew on each call.
 */
#include "engine/services/DeviceInfo.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace sw {
namespace {

std::optional<int64_t>& Override() {
    static std::optional<int64_t> o;
    return o;
}

int64_t FromMeminfo() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        std::istringstream fields(line.substr(9));
        int64_t kib = 0;
        // The field is in KiB: 16384000 gives 16000.
        if (fields >> kib && kib > 0) return kib / 1024;
    }
    return 0;
}

}  // namespace

int64_t DeviceInfo::MemoryMegabytes() {
    if (Override()) return *Override();
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Widened before multiplying, so a 32-bit long cannot overflow: 4194304 pages of 4096 bytes
    // give 16384.
    if (pages > 0 && pageSize > 0) return static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
    return FromMeminfo();
}

void DeviceInfo::OverrideMemoryMegabytes(std::optional<int64_t> megabytes) {
    Override() = megabytes;
}

}  // namespace sw
