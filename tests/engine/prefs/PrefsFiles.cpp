/*
 * Builds, changes and inspects settings files for the tests, mostly from outside the store. Raw
 * bytes and direct SQLite connections show what the disk really holds, while new sample files are
 * written through PlayerPrefs itself, so they have the store's own layout. The byte helpers and
 * the sample maker throw when they fail; the SQL helpers return text, which the caller must check.
 * MakeSettingsFile uses the one global store and leaves it closed.
 */
#include "PrefsFiles.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace sw::test {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, so a shorter text leaves no tail of the old one behind.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Returns an empty string on success and SQLite's message otherwise.
std::string ExecSql(const std::filesystem::path& file, const std::string& sql, bool keepWal) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        // Closing the last connection normally folds the WAL into the file and deletes it. This
        // setting stops that, so a test can have a file with changes still waiting in its "-wal".
        if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            error = message ? message : "failed";
            sqlite3_free(message);
        }
    }
    // SQLite can hand back a connection even when the open fails, so it is closed on both paths;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return error;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        verdict = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
            verdict = sqlite3_errmsg(db);
        } else {
            // Every row is one problem; a sound file gives the single row "ok".
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                if (!verdict.empty()) verdict += "\n";
                verdict += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
            // A loop that ends with anything but SQLITE_DONE was cut short, so the error is added
            // to the text and an unfinished check does not come back as a plain "ok".
            if (rc != SQLITE_DONE) verdict += (verdict.empty() ? "" : "\n") + std::string(sqlite3_errmsg(db));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

std::string MakeSettingsFile(const std::filesystem::path& file, int keys) {
    if (!PlayerPrefs::Open(file)) throw std::runtime_error("cannot make settings at " + file.string());
    for (int i = 0; i < keys; ++i) PlayerPrefs::SetInt("key." + std::to_string(i), i);
    PlayerPrefs::Close();
    // Closing folds the WAL into the file, so these bytes are the whole store.
    if (std::filesystem::exists(file.string() + "-wal")) throw std::runtime_error("WAL left after close");
    return ReadBytes(file);
}

std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
    // regex_match must cover the whole name: eight digits, six digits and perhaps a number after
    // them. The settings file itself and its "-wal" are therefore not counted.
    static const std::regex name(R"(settings\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::filesystem::path> found;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
}

// Matches the full path anywhere in a line, so a line naming a longer path that starts with it,
// such as the "-wal" beside it, counts too.
std::vector<std::string> LinesNaming(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (auto& line : Log::Lines())
        if (line.find(file.string()) != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace sw::test
