#pragma once
// Facts about the machine the game runs on.

#include <cstdint>
#include <optional>

namespace sw {

class DeviceInfo {
  public:
    // The machine's memory in megabytes (MiB), from the system (sysconf, else /proc/meminfo);
    // 0 when neither tells. An override (a test, or the command line's --device-memory) wins.
    static int64_t MemoryMegabytes();
    static void OverrideMemoryMegabytes(std::optional<int64_t> megabytes);
};

}  // namespace sw
