#pragma once
// One SQLite connection to a settings file, with its statements prepared once for the life of
// the connection. It only reports what it finds in a file; PlayerPrefs decides what to do
// about it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sw {

// What one key holds.
using PrefsValue = std::variant<int, float, std::string>;

class PrefsDatabase {
public:
    // Stamped into every settings file so another program's SQLite file is never mistaken
    // for ours. "SWPR".
    static constexpr int kApplicationId = 0x53575052;
    static constexpr int kSchemaVersion = 1;
    // Long enough to ride out another instance of the game checkpointing the same file.
    static constexpr int kBusyTimeoutMs = 3000;

    enum class Verdict {
        Ours,         // a settings store (or a new, empty file, now made one)
        NotOurs,      // proven not a settings store: not SQLite, another program's, or corrupt
        Unavailable,  // could not be looked at or written now; nothing is known against it
    };

    struct OpenResult {
        std::unique_ptr<PrefsDatabase> db;  // set only for Ours
        Verdict verdict = Verdict::Unavailable;
        std::string fault;  // what is wrong with the file, worded for the log
        int code = 0;       // SQLite's result code behind an Unavailable verdict
    };
    // Opens or creates the store at `file` for writing. Inspecting the file and creating the
    // schema in a new one happen under one write lock, so a file another process is setting
    // up is never judged half made. Looking at a file that proves not ours leaves its data and
    // WAL as they were (SQLite may rebuild the -shm index, which holds no data).
    static OpenResult OpenFile(const std::filesystem::path& file, int busyTimeoutMs = kBusyTimeoutMs);

    struct ReadResult {
        Verdict verdict = Verdict::Unavailable;
        std::string fault;
        int code = 0;
        std::vector<std::pair<std::string, PrefsValue>> values;  // for Ours
    };
    // Reads every value of a store that cannot be written now (a read-only file or folder, a
    // full disk). Writes nothing, and makes no side file next to it. Never proves a file
    // NotOurs: what it sees may be a moment of another process's write.
    static ReadResult ReadFile(const std::filesystem::path& file);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Empty when the key is absent, or holds another type than asked.
    std::optional<int> ReadInt(const std::string& key);
    std::optional<float> ReadFloat(const std::string& key);
    std::optional<std::string> ReadString(const std::string& key);
    bool Contains(const std::string& key);

    // Each call is one committed transaction: every change or none. A null value removes the
    // key. Returns SQLite's result code (0 when committed).
    using Change = std::pair<std::string, std::optional<PrefsValue>>;
    int Apply(const std::vector<Change>& changes);
    int Write(const std::string& key, const PrefsValue& value);
    // SQLite's message for the last failure, for the log.
    std::string LastError() const;
    void SetBusyTimeout(int ms);

private:
    PrefsDatabase(sqlite3* db, std::string name);

    // Checks the file under a lock and, when writing, makes a new one ours.
    Verdict Inspect(bool write, std::string& fault, int& code);
    bool Prepare();
    int UseDurableJournal();
    sqlite3_stmt* Find(const std::string& key, const char* type);
    int Put(const std::string& key, const std::optional<PrefsValue>& value);
    int ReadAll(std::vector<std::pair<std::string, PrefsValue>>& out);

    sqlite3* db_ = nullptr;
    std::string name_;  // the file, for log lines
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string lastError_;
    int busyTimeoutMs_ = kBusyTimeoutMs;
};

}  // namespace sw
