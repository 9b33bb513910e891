#pragma once
// One SQLite connection holding settings (in a file or in memory), with its statements prepared
// once for the life of the connection. It only reports what is wrong with a file; PlayerPrefs
// decides what to do about it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace sw {

class PrefsDatabase {
public:
    // Stamped into every settings file so another program's SQLite file is never mistaken
    // for ours. "SWPR".
    static constexpr int kApplicationId = 0x53575052;
    static constexpr int kSchemaVersion = 1;
    // Long enough to ride out another instance of the game checkpointing the same file.
    static constexpr int kBusyTimeoutMs = 3000;

    struct OpenResult {
        std::unique_ptr<PrefsDatabase> db;  // null when the file is unusable
        std::string fault;                  // what is wrong with it, worded for the log
        bool inUse = false;                 // locked by another process: leave the file alone
    };
    // Opens or creates the store at `file`. Looking at an unusable file leaves its data and WAL
    // as they were (SQLite may rebuild the -shm index, which holds no data).
    static OpenResult OpenFile(const std::filesystem::path& file);
    // Null only if SQLite cannot even allocate a memory database.
    static std::unique_ptr<PrefsDatabase> OpenMemory();

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Empty when the key is absent or holds another type.
    std::optional<int> ReadInt(const std::string& key);
    std::optional<float> ReadFloat(const std::string& key);
    std::optional<std::string> ReadString(const std::string& key);
    bool Contains(const std::string& key);

    // Each write is its own committed transaction. False (and a log warning) on failure.
    bool WriteInt(const std::string& key, int value);
    bool WriteFloat(const std::string& key, float value);
    bool WriteString(const std::string& key, const std::string& value);
    bool Remove(const std::string& key);

private:
    PrefsDatabase(sqlite3* db, std::string name);

    std::string Inspect(bool& inUse);
    // An SQLite result code; `error` gets the message when it is not SQLITE_OK.
    int CreateSchema(std::string& error);
    bool Prepare();
    bool UseDurableJournal();
    sqlite3_stmt* Find(const std::string& key, const char* type);
    // The value is already bound as parameter 3 of upsert_.
    bool Upsert(const std::string& key, const char* type);
    void Warn(const char* action, const std::string& key);

    sqlite3* db_ = nullptr;
    std::string name_;  // the file, or "memory", for log lines
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace sw
