#pragma once
// File helpers for the settings tests: raw bytes, and SQLite access that bypasses PlayerPrefs so
// the tests can build other programs' databases and check ours independently.

#include <filesystem>
#include <string>
#include <vector>

namespace sw::test {

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// Runs `sql` on the database at `file` (created if missing) and closes it. With keepWal the
// close does not checkpoint, so the file is left with its -wal as a crash would leave it.
// Returns SQLite's error message, or "" on success.
std::string ExecSql(const std::filesystem::path& file, const std::string& sql, bool keepWal = false);

// PRAGMA integrity_check on a read-only connection: "ok" for a sound file.
std::string IntegrityCheck(const std::filesystem::path& file);

// A real settings file made by PlayerPrefs, holding ints "key.<i>" = i for i < keys, closed.
// Returns its bytes.
std::string MakeSettingsFile(const std::filesystem::path& file, int keys);

// The moved-aside copies of settings.db in `dir` (companions not included).
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir);

// The log lines that name `file`.
std::vector<std::string> LinesNaming(const std::filesystem::path& file);

}  // namespace sw::test
