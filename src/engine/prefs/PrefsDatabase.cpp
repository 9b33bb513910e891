#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

int BaseCode(int rc) {
    return rc & 0xff;
}

bool IsBusy(int rc) {
    return BaseCode(rc) == SQLITE_BUSY || BaseCode(rc) == SQLITE_LOCKED;
}

std::string Fault(sqlite3* db, int rc) {
    const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (BaseCode(rc)) {
        case SQLITE_NOTADB:
            return "is not a settings database (" + why + ")";
        case SQLITE_CORRUPT:
            return "is corrupt (" + why + ")";
        case SQLITE_CANTOPEN:
            return "cannot be opened (" + why + ")";
        default:
            return "cannot be read (" + why + ")";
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

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string name) : db_(db), name_(std::move(name)) {}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

PrefsDatabase::OpenResult PrefsDatabase::OpenFile(const std::filesystem::path& file) {
    OpenResult result;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, file.string()));
    if (rc != SQLITE_OK) {
        result.fault =
            "cannot be opened (" + std::string(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ")";
        return result;
    }
    result.fault = db->Inspect(result.inUse);
    if (result.fault.empty()) result.db = std::move(db);
    return result;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenMemory() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, "memory"));
    std::string error;
    if (rc != SQLITE_OK || db->CreateSchema(error) != SQLITE_OK || !db->Prepare()) return nullptr;
    return db;
}

std::string PrefsDatabase::Inspect(bool& inUse) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A file that ends up moved aside must keep its exact bytes, WAL included, so closing this
    // connection must not checkpoint until the file has proved to be ours.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db_, "main") == 1) return "cannot be written (read-only)";

    sqlite3_int64 appId = 0;
    sqlite3_int64 objects = 0;
    int rc = QueryFirst(db_, "PRAGMA application_id", &appId, nullptr);
    if (rc == SQLITE_OK) rc = QueryFirst(db_, "SELECT count(*) FROM sqlite_master", &objects, nullptr);
    if (rc != SQLITE_OK) {
        inUse = IsBusy(rc);
        return Fault(db_, rc);
    }

    if (appId == 0 && objects == 0) {
        // A new or empty file (0 bytes included): make it ours.
        std::string error;
        rc = CreateSchema(error);
        if (rc != SQLITE_OK) {
            inUse = IsBusy(rc);
            return "cannot be written (" + error + ")";
        }
    } else if (appId != kApplicationId) {
        return appId == 0
                   ? std::string("is not a settings database (an SQLite database of another program)")
                   : "is not a settings database (SQLite application_id " + std::to_string(appId) + ")";
    } else {
        std::string verdict;
        rc = QueryFirst(db_, "PRAGMA quick_check(1)", nullptr, &verdict);
        if (rc != SQLITE_OK) {
            inUse = IsBusy(rc);
            return Fault(db_, rc);
        }
        if (verdict != "ok") {
            // quick_check reports over several lines; the log gets one.
            for (char& c : verdict)
                if (c == '\n') c = ' ';
            return "is corrupt (" + verdict + ")";
        }
    }

    if (!Prepare()) return "is not a usable settings database (" + std::string(sqlite3_errmsg(db_)) + ")";
    if (!UseDurableJournal()) {
        inUse = IsBusy(sqlite3_errcode(db_));
        return "cannot be written (" + std::string(sqlite3_errmsg(db_)) + ")";
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

int PrefsDatabase::CreateSchema(std::string& error) {
    const std::string stamp = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    const std::string sql = "BEGIN IMMEDIATE;" + stamp + kCreateTable + "COMMIT;";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return SQLITE_OK;
    // Keep the first error: the rollback would overwrite it.
    const int rc = sqlite3_extended_errcode(db_);
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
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

bool PrefsDatabase::UseDurableJournal() {
    // WAL with a full sync on every commit: one fsync per write keeps a write well under a
    // millisecond, and neither a kill nor a power cut can lose a committed write or tear the
    // file. Where WAL is unavailable SQLite keeps its rollback journal, which FULL makes just as
    // safe, only slower.
    std::string mode;
    if (QueryFirst(db_, "PRAGMA journal_mode = WAL", nullptr, &mode) != SQLITE_OK) return false;
    if (mode != "wal") Log::Write("Settings: " + name_ + " cannot use WAL, keeping journal mode " + mode);
    return sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* PrefsDatabase::Find(const std::string& key, const char* type) {
    if (!select_) return nullptr;
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        if (!type || (stored && std::strcmp(stored, type) == 0)) return select_;
    } else if (rc != SQLITE_DONE) {
        Warn("read", key);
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
    float value;
    if (sqlite3_column_type(row, 1) == SQLITE_INTEGER)
        value = std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(row, 1)));
    else
        value = static_cast<float>(sqlite3_column_double(row, 1));
    sqlite3_reset(row);
    return value;
}

std::optional<std::string> PrefsDatabase::ReadString(const std::string& key) {
    sqlite3_stmt* row = Find(key, kString);
    if (!row) return std::nullopt;
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    std::string value = text ? std::string(text, sqlite3_column_bytes(row, 1)) : std::string();
    sqlite3_reset(row);
    return value;
}

bool PrefsDatabase::Contains(const std::string& key) {
    sqlite3_stmt* row = Find(key, nullptr);
    if (!row) return false;
    sqlite3_reset(row);
    return true;
}

bool PrefsDatabase::Upsert(const std::string& key, const char* type) {
    BindText(upsert_, 1, key);
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    if (!ok) Warn("save", key);
    sqlite3_reset(upsert_);
    return ok;
}

bool PrefsDatabase::WriteInt(const std::string& key, int value) {
    if (!upsert_) return false;
    sqlite3_bind_int(upsert_, 3, value);
    return Upsert(key, kInt);
}

bool PrefsDatabase::WriteFloat(const std::string& key, float value) {
    if (!upsert_) return false;
    // SQLite turns a NaN into NULL, so a NaN is kept as its exact bit pattern instead.
    if (std::isnan(value))
        sqlite3_bind_int64(upsert_, 3, std::bit_cast<std::uint32_t>(value));
    else
        sqlite3_bind_double(upsert_, 3, value);
    return Upsert(key, kFloat);
}

bool PrefsDatabase::WriteString(const std::string& key, const std::string& value) {
    if (!upsert_) return false;
    BindText(upsert_, 3, value);
    return Upsert(key, kString);
}

bool PrefsDatabase::Remove(const std::string& key) {
    if (!delete_) return false;
    BindText(delete_, 1, key);
    const bool ok = sqlite3_step(delete_) == SQLITE_DONE;
    if (!ok) Warn("delete", key);
    sqlite3_reset(delete_);
    return ok;
}

void PrefsDatabase::Warn(const char* action, const std::string& key) {
    Log::Warning("Settings: could not " + std::string(action) + " '" + key + "' in " + name_ + " (" +
                 sqlite3_errmsg(db_) + ")");
}

}  // namespace sw
