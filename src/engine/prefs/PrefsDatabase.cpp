#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

namespace sw {
namespace {

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// `value` has no declared type on purpose: SQLite then keeps exactly what was bound, where a
// REAL column would store -0.0 as the integer 0. `type` has no CHECK: only PrefsDatabase writes
// it, and a CHECK makes every upsert pay for a statement journal.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL,"
    "  value"
    ") WITHOUT ROWID;";

// Long enough for another copy's short write, short enough that a look at a busy file never
// stalls the game.
constexpr int kReadBusyTimeoutMs = 200;

int BaseCode(int rc) {
    return rc & 0xff;
}

// Only what SQLite itself proves about the bytes counts against a file; every other failure
// (locks, permissions, a full or failing disk) says nothing about what the file holds.
bool ProvesNotOurs(int rc) {
    return BaseCode(rc) == SQLITE_NOTADB || BaseCode(rc) == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (BaseCode(rc)) {
        case SQLITE_NOTADB:
            return "is not a settings database (" + why + ")";
        case SQLITE_CORRUPT:
            return "is corrupt (" + why + ")";
        case SQLITE_CANTOPEN:
            return "cannot be opened (" + why + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "is locked by another program (" + why + ")";
        default:
            return "cannot be used (" + why + ")";
    }
}

// Runs `sql` and hands over the first column of its first row.
int QueryFirst(sqlite3* db, const char* sql, sqlite3_int64* number, std::string* text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (number) *number = sqlite3_column_int64(stmt, 0);
        if (text) {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            *text = p ? std::string(p, sqlite3_column_bytes(stmt, 0)) : std::string();
        }
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int BindText(sqlite3_stmt* stmt, int index, const std::string& s) {
    return sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
}

float ColumnFloat(sqlite3_stmt* stmt, int column) {
    // NaNs are stored as their bit pattern (SQLite would turn them into NULL).
    if (sqlite3_column_type(stmt, column) == SQLITE_INTEGER)
        return std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(stmt, column)));
    return static_cast<float>(sqlite3_column_double(stmt, column));
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

// A file: URI for `file` with every byte outside the unreserved set escaped.
std::string FileUri(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// No WAL or rollback journal beside the file, or empty ones: the file alone holds every
// committed value.
bool FileHoldsEverything(const std::filesystem::path& file) {
    for (const char* suffix : {"-wal", "-journal"}) {
        struct stat st {};
        const std::string side = file.string() + suffix;
        if (lstat(side.c_str(), &st) == 0 && !(S_ISREG(st.st_mode) && st.st_size == 0)) return false;
    }
    return true;
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string name) : db_(db), name_(std::move(name)) {}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

PrefsDatabase::OpenResult PrefsDatabase::OpenFile(const std::filesystem::path& file, int busyTimeoutMs) {
    OpenResult result;
    sqlite3* raw = nullptr;
    // NOFOLLOW: a link must not lead SQLite to make its side files next to the link's target.
    const int rc = sqlite3_open_v2(
        file.c_str(), &raw,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, file.string()));
    if (rc != SQLITE_OK) {
        result.code = raw ? sqlite3_extended_errcode(raw) : rc;
        result.fault = Describe(raw, rc);
        return result;
    }
    db->SetBusyTimeout(busyTimeoutMs);
    result.verdict = db->Inspect(true, result.fault, result.code);
    if (result.verdict == Verdict::Ours) result.db = std::move(db);
    return result;
}

PrefsDatabase::ReadResult PrefsDatabase::ReadFile(const std::filesystem::path& file) {
    ReadResult result;
    auto look = [&](const std::string& name, int flags) {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, file.string()));
        if (rc != SQLITE_OK) {
            result.code = raw ? sqlite3_extended_errcode(raw) : rc;
            result.fault = Describe(raw, rc);
            return false;
        }
        db->SetBusyTimeout(kReadBusyTimeoutMs);
        result.verdict = db->Inspect(false, result.fault, result.code);
        if (result.verdict != Verdict::Ours) return false;
        result.code = db->ReadAll(result.values);
        if (result.code == SQLITE_OK) return true;
        result.fault = Describe(raw, result.code);
        return false;
    };
    // Neither look makes a side file: one made now would carry this file's read-only mode and
    // keep the store unwritable after the file itself is made writable again. With nothing in
    // a journal the file's bytes are the whole store, and reading them as they lie is exact.
    if (FileHoldsEverything(file) && look(FileUri(file) + "?immutable=1", SQLITE_OPEN_URI)) return result;
    if (look(FileUri(file) + "?readonly_shm=1", SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW)) return result;
    result.verdict = Verdict::Unavailable;
    result.values.clear();
    return result;
}

PrefsDatabase::Verdict PrefsDatabase::Inspect(bool write, std::string& fault, int& code) {
    sqlite3_extended_result_codes(db_, 1);
    // A file that ends up moved aside must keep its exact bytes, WAL included, so closing this
    // connection must not checkpoint until the file has proved to be ours.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    const bool canWrite = write && !readOnly;

    auto fail = [&](int rc) {
        code = rc;
        fault = Describe(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return ProvesNotOurs(rc) ? Verdict::NotOurs : Verdict::Unavailable;
    };
    auto notOurs = [&](std::string why) {
        fault = std::move(why);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Verdict::NotOurs;
    };

    // One lock from the first look to the new schema: another process creating the same file
    // either finished before this look or waits until this one has made the file ours.
    int rc = sqlite3_exec(db_, canWrite ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));

    sqlite3_int64 appId = 0;
    sqlite3_int64 objects = 0;
    sqlite3_int64 tables = 0;
    rc = QueryFirst(db_, "PRAGMA application_id", &appId, nullptr);
    if (rc == SQLITE_OK) rc = QueryFirst(db_, "SELECT count(*) FROM sqlite_master", &objects, nullptr);
    if (rc == SQLITE_OK)
        rc = QueryFirst(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                        &tables, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    if (appId == 0 && objects == 0) {
        // A new or empty file (0 bytes included): ours to make.
    } else if (appId != kApplicationId) {
        return notOurs(
            appId == 0 ? std::string("is not a settings database (an SQLite database of another program)")
                       : "is not a settings database (SQLite application_id " + std::to_string(appId) + ")");
    } else {
        std::string verdict;
        rc = QueryFirst(db_, "PRAGMA quick_check(1)", nullptr, &verdict);
        if (rc != SQLITE_OK) return fail(rc);
        if (verdict != "ok") {
            // quick_check reports over several lines; the log gets one.
            for (char& c : verdict)
                if (c == '\n') c = ' ';
            return notOurs("is corrupt (" + verdict + ")");
        }
    }

    if (canWrite) {
        const std::string sql = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";" +
                                kCreateTable + "COMMIT;";
        if (tables == 0 && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(sqlite3_extended_errcode(db_));
        if (tables != 0 && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(sqlite3_extended_errcode(db_));
    } else {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    if (write && readOnly) {
        code = SQLITE_READONLY;
        fault = "cannot be written (read-only)";
        return Verdict::Unavailable;
    }
    if ((canWrite || tables != 0) && !Prepare()) {
        // A table of ours whose statements do not compile is not a store we can use; a lock or
        // a read failure while compiling says nothing about the file.
        code = sqlite3_extended_errcode(db_);
        if (BaseCode(code) != SQLITE_ERROR && !ProvesNotOurs(code)) return fail(code);
        return notOurs("is not a usable settings database (" + std::string(sqlite3_errmsg(db_)) + ")");
    }
    if (canWrite) {
        rc = UseDurableJournal();
        if (rc != SQLITE_OK) return fail(rc);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Verdict::Ours;
}

bool PrefsDatabase::Prepare() {
    auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prepare("SELECT type, value FROM prefs WHERE key = ?1", &select_) &&
           prepare(
               "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
               &upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &delete_);
}

int PrefsDatabase::UseDurableJournal() {
    // WAL with a full sync on every commit: one fsync per write keeps a write well under a
    // millisecond, and neither a kill nor a power cut can lose a committed write or tear the
    // file. Where WAL is unavailable SQLite keeps its rollback journal, which FULL makes just as
    // safe, only slower.
    // Turning a new file to WAL upgrades a read lock to a write lock, and SQLite answers that
    // busy at once rather than wait (waiting could deadlock two upgraders), so the wait for
    // another copy that is still setting up the same file is ours.
    std::string mode;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs_);
    int rc;
    while (BaseCode(rc = QueryFirst(db_, "PRAGMA journal_mode = WAL", nullptr, &mode)) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (rc != SQLITE_OK) return rc;
    if (mode != "wal") Log::Write("Settings: " + name_ + " cannot use WAL, keeping journal mode " + mode);
    if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlite3_extended_errcode(db_);
    return SQLITE_OK;
}

int PrefsDatabase::ReadAll(std::vector<std::pair<std::string, PrefsValue>>& out) {
    if (!select_) return SQLITE_OK;  // our file, but no table yet: nothing saved
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string key = ColumnText(stmt, 0);
        const std::string type = ColumnText(stmt, 1);
        if (type == kInt) out.emplace_back(key, sqlite3_column_int(stmt, 2));
        if (type == kFloat) out.emplace_back(key, ColumnFloat(stmt, 2));
        if (type == kString) out.emplace_back(key, ColumnText(stmt, 2));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

sqlite3_stmt* PrefsDatabase::Find(const std::string& key, const char* type) {
    if (!select_) return nullptr;
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        if (!type || (stored && std::strcmp(stored, type) == 0)) return select_;
    } else if (rc != SQLITE_DONE) {
        Log::Warning("Settings: could not read '" + key + "' from " + name_ + " (" + sqlite3_errmsg(db_) +
                     ")");
    }
    sqlite3_reset(select_);
    return nullptr;
}

std::optional<int> PrefsDatabase::ReadInt(const std::string& key) {
    sqlite3_stmt* row = Find(key, kInt);
    if (!row) return std::nullopt;
    const int value = sqlite3_column_int(row, 1);
    sqlite3_reset(row);
    return value;
}

std::optional<float> PrefsDatabase::ReadFloat(const std::string& key) {
    sqlite3_stmt* row = Find(key, kFloat);
    if (!row) return std::nullopt;
    const float value = ColumnFloat(row, 1);
    sqlite3_reset(row);
    return value;
}

std::optional<std::string> PrefsDatabase::ReadString(const std::string& key) {
    sqlite3_stmt* row = Find(key, kString);
    if (!row) return std::nullopt;
    std::string value = ColumnText(row, 1);
    sqlite3_reset(row);
    return value;
}

bool PrefsDatabase::Contains(const std::string& key) {
    sqlite3_stmt* row = Find(key, nullptr);
    if (!row) return false;
    sqlite3_reset(row);
    return true;
}

int PrefsDatabase::Put(const std::string& key, const std::optional<PrefsValue>& value) {
    sqlite3_stmt* stmt = value ? upsert_ : delete_;
    if (!stmt) return SQLITE_MISUSE;
    BindText(stmt, 1, key);
    if (value) {
        if (auto* i = std::get_if<int>(&*value)) {
            sqlite3_bind_text(stmt, 2, kInt, -1, SQLITE_STATIC);
            sqlite3_bind_int(stmt, 3, *i);
        } else if (auto* f = std::get_if<float>(&*value)) {
            sqlite3_bind_text(stmt, 2, kFloat, -1, SQLITE_STATIC);
            if (std::isnan(*f))
                sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(*f));
            else
                sqlite3_bind_double(stmt, 3, *f);
        } else {
            sqlite3_bind_text(stmt, 2, kString, -1, SQLITE_STATIC);
            BindText(stmt, 3, std::get<std::string>(*value));
        }
    }
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

int PrefsDatabase::Write(const std::string& key, const PrefsValue& value) {
    lastError_.clear();
    return Put(key, value);
}

int PrefsDatabase::Apply(const std::vector<Change>& changes) {
    lastError_.clear();
    if (changes.size() == 1) return Put(changes[0].first, changes[0].second);
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i)
        rc = Put(changes[i].first, changes[i].second);
    if (rc == SQLITE_OK && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        rc = sqlite3_extended_errcode(db_);
    if (rc != SQLITE_OK) {
        // Keep the first error's message: the rollback would overwrite it.
        if (lastError_.empty()) lastError_ = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

std::string PrefsDatabase::LastError() const {
    return lastError_;
}

void PrefsDatabase::SetBusyTimeout(int ms) {
    busyTimeoutMs_ = ms;
    sqlite3_busy_timeout(db_, ms);
}

}  // namespace sw
