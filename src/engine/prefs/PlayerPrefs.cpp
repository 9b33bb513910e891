#include "engine/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

struct PrefsState {
    std::unique_ptr<PrefsDatabase> db;
    fs::path file;  // empty while the store lives in memory
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

// The store every call goes to: the open file, or memory until there is one.
PrefsDatabase* Store() {
    auto& s = State();
    if (!s.db) s.db = PrefsDatabase::OpenMemory();
    return s.db.get();
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// SQLite keeps a database's state in these side files too; they must travel with it, or a new
// store at the old name would pick up another file's journal.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Renames `file` and its companions to a free "<file>.corrupt-<time>" name; returns that name.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path aside = base;
    for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return aside;
    for (const char* suffix : kCompanions) {
        const fs::path companion = file.string() + suffix;
        if (!Exists(companion)) continue;
        fs::rename(companion, aside.string() + suffix, ec);
        if (ec) return aside;
    }
    return aside;
}

bool KeepInMemory(const std::string& why) {
    Log::Warning(why + "; settings will only be kept in memory this session");
    return false;
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& file) {
    Close();
    auto& s = State();

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec)
        return KeepInMemory("Settings: cannot create the folder for " + Quoted(file) + " (" + ec.message() +
                            ")");

    auto first = PrefsDatabase::OpenFile(file);
    if (first.db) {
        s.db = std::move(first.db);
        s.file = file;
        return true;
    }
    // Another running copy of the game may be mid-write: its file is fine, just not ours now.
    if (first.inUse) {
        return KeepInMemory("Settings file " + Quoted(file) +
                            " is locked by another program, left untouched");
    }
    const std::string problem = "Settings file " + Quoted(file) + " " + first.fault;

    const fs::path aside = MoveAside(file, ec);
    if (ec) return KeepInMemory(problem + " and could not be moved aside (" + ec.message() + ")");

    auto fresh = PrefsDatabase::OpenFile(file);
    if (!fresh.db) {
        return KeepInMemory(problem + "; moved it to " + Quoted(aside) + ", but a new file " + fresh.fault);
    }
    s.db = std::move(fresh.db);
    s.file = file;
    Log::Warning(problem + "; moved it to " + Quoted(aside) + " and started new, empty settings");
    return true;
}

void PlayerPrefs::Close() {
    auto& s = State();
    s.db.reset();
    s.file.clear();
}

bool PlayerPrefs::IsOpen() {
    return !State().file.empty();
}

fs::path PlayerPrefs::File() {
    return State().file;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto* db = Store();
    auto v = db ? db->ReadInt(key) : std::nullopt;
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    if (auto* db = Store()) db->WriteInt(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto* db = Store();
    auto v = db ? db->ReadFloat(key) : std::nullopt;
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (auto* db = Store()) db->WriteFloat(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto* db = Store();
    auto v = db ? db->ReadString(key) : std::nullopt;
    return v ? std::move(*v) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (auto* db = Store()) db->WriteString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    auto* db = Store();
    return db && db->Contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (auto* db = Store()) db->Remove(key);
}

fs::path PlayerPrefs::DefaultDataDir() {
    // Relative values are invalid for XDG variables and are ignored, as the XDG rules ask.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "spanwright";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / "spanwright";
}

fs::path PlayerPrefs::FileIn(const fs::path& dataDir) {
    return dataDir / "settings.db";
}

}  // namespace sw
