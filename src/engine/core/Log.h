#pragma once
// The engine log: the game's diagnostic lines, kept in memory (tests read them) and, when a
// file is set, appended to the log file as well.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Log {
public:
    static void Write(std::string_view line);
    // Also prints warnings and errors to stderr, so a player running from a terminal sees them.
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view fragment);
    static int Count(std::string_view fragment);
    static void Clear();

    // Appends every later line to this file (created with its folder if needed). Empty path: none.
    static void SetFile(const std::filesystem::path& file);
    // Keeps the in-memory copy bounded in long sessions.
    static void SetMemoryLimit(size_t lines);
};

// The local time as YYYYmmdd-HHMMSS, for file names (a file set aside, a picture).
std::string LocalTimestamp();

// Number text as the game prints it: shortest form that reads back the same value,
// no exponent for ordinary magnitudes ("12.5", "100000", "0.25").
std::string FormatFloat(float v);

}  // namespace sw
