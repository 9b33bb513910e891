#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// A retry from the frame loop (or a change made while not saving) must not hold play up for
// long behind another copy's lock.
constexpr int kTickBusyTimeoutMs = 100;

struct PrefsState {
    fs::path file;  // the file asked for; empty while the store lives in memory by design
    std::unique_ptr<PrefsDatabase> db;
    // Changes not yet in the file (nullopt: removed) and, while there is no writable file,
    // the values read from it.
    std::map<std::string, std::optional<PrefsValue>> memory;
    std::set<std::string> unsaved;
    bool haveFileValues = false;
    SaveProblem problem = SaveProblem::None;
    std::string detail;
    double lastTry = std::nan("");
    // The open group of changes (nullopt: removed) and how deep Begin calls are nested.
    std::map<std::string, std::optional<PrefsValue>> group;
    int groupDepth = 0;
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}


bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// SQLite keeps a database's state in these side files too; they must travel with it, or a new
// store at the old name would pick up another file's journal.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// What is at `p` when it is not a regular file, worded for the log; empty when it is one or
// nothing is there.
std::string OddEntry(const fs::path& p) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    return "not a regular file";
}

// Which file a path names: device and inode, or nothing.
std::optional<std::pair<dev_t, ino_t>> Identity(const fs::path& p) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0) return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

// Renames `file` and its companions to a free "<file>.corrupt-<time>" name; returns that name.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string base = file.string() + ".corrupt-" + LocalTimestamp();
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

// The folder's lock: copies of the game look at the file under a shared lock, and the one
// that moves a broken file aside (with its side files) holds it alone, so no copy opens the
// path, or makes side files there, halfway through a move.
class FolderLock {
  public:
    FolderLock(const fs::path& folder, bool exclusive)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) flock(fd_, exclusive ? LOCK_EX : LOCK_SH);
    }
    ~FolderLock() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

// Why `file` cannot be used, from SQLite's code and what the file system says.
SaveProblem Diagnose(const fs::path& file, int code) {
    const int base = code & 0xff;
    if (base == SQLITE_BUSY || base == SQLITE_LOCKED) return SaveProblem::InUse;
    if (base == SQLITE_FULL) return SaveProblem::DiskFull;
    const fs::path folder = FolderOf(file);
    // A full disk often surfaces as "disk I/O error" (SQLite cannot grow its -shm index).
    struct statvfs vfs {};
    if (statvfs(folder.c_str(), &vfs) == 0 && vfs.f_bavail == 0) return SaveProblem::DiskFull;
    if (access(folder.c_str(), W_OK) != 0) return SaveProblem::ReadOnlyFolder;
    if (Exists(file) && access(file.c_str(), R_OK) != 0) return SaveProblem::CannotOpen;
    if ((Exists(file) && access(file.c_str(), W_OK) != 0) || base == SQLITE_READONLY)
        return SaveProblem::ReadOnlyFile;
    if (base == SQLITE_IOERR) return SaveProblem::DiskError;
    return SaveProblem::CannotOpen;
}

// The first line about a problem goes to the log; repeats of the same problem do not.
void SetProblem(SaveProblem problem, const std::string& detail) {
    auto& s = State();
    if (problem != s.problem) Log::Warning(detail + "; settings are kept in memory until it can be written");
    if (s.problem == SaveProblem::None) s.lastTry = std::nan("");
    s.problem = problem;
    s.detail = detail;
}

void Recovered() {
    auto& s = State();
    if (s.problem != SaveProblem::None) Log::Write("Settings: saving to " + Quoted(s.file) + " again");
    s.problem = SaveProblem::None;
    s.detail.clear();
}

// While there is no writable file, the values it holds are still the player's: read them so
// the game neither hides them nor writes worse ones over them later.
void ReadFileValues() {
    auto& s = State();
    if (s.haveFileValues) return;
    auto read = PrefsDatabase::ReadFile(s.file);
    if (read.verdict != PrefsDatabase::Verdict::Ours) return;
    for (auto& [key, value] : read.values) s.memory.try_emplace(key, std::move(value));
    s.haveFileValues = true;
}

// Gets a writable file for the store: opens it, moves it aside when it proves not ours, or
// records why it cannot be used now. True when s.db is set.
bool Connect(int busyTimeoutMs) {
    auto& s = State();
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::error_code ec;
        const fs::path folder = FolderOf(s.file);
        fs::create_directories(folder, ec);
        if (ec) {
            SetProblem(SaveProblem::NoFolder, "Settings: cannot create the folder for " + Quoted(s.file) +
                                                  " (" + ec.message() + ")");
            return false;
        }
        std::string odd = OddEntry(s.file);
        fs::path oddPath = s.file;
        for (const char* suffix : kCompanions) {
            if (!odd.empty()) break;
            oddPath = s.file.string() + suffix;
            odd = OddEntry(oddPath);
        }
        if (!odd.empty()) {
            SetProblem(SaveProblem::NotAFile, "Settings file " + Quoted(oddPath) + " is " + odd +
                                                  ", not a regular file; refused, and left as it is");
            return false;
        }

        // SQLite would open a read-only file for reading and make its side files with the
        // file's read-only mode, which would outlast the file being made writable again.
        // (Gone meanwhile is fine: another copy moved it aside, and a new one is made below.)
        if (access(s.file.c_str(), W_OK) != 0 && errno != ENOENT) {
            const int err = errno;
            SetProblem(Diagnose(s.file, SQLITE_READONLY), "Settings file " + Quoted(s.file) +
                                                              " cannot be written (" + std::strerror(err) +
                                                              "), left untouched");
            ReadFileValues();
            return false;
        }
        std::optional<std::pair<dev_t, ino_t>> before;
        PrefsDatabase::OpenResult opened;
        {
            FolderLock shared(folder, false);
            before = Identity(s.file);
            opened = PrefsDatabase::OpenFile(s.file, busyTimeoutMs);
        }
        if (opened.db) {
            s.db = std::move(opened.db);
            // From here reads go to the file; only changes it has not taken stay in memory.
            for (auto it = s.memory.begin(); it != s.memory.end();)
                it = s.unsaved.count(it->first) ? std::next(it) : s.memory.erase(it);
            s.haveFileValues = false;
            return true;
        }
        const std::string problem = "Settings file " + Quoted(s.file) + " " + opened.fault;
        if (opened.verdict == PrefsDatabase::Verdict::NotOurs) {
            FolderLock alone(folder, true);
            // Another copy may have moved it and started a new store meanwhile: look again.
            if (!before || Identity(s.file) != before) continue;
            const fs::path aside = MoveAside(s.file, ec);
            if (ec) {
                SetProblem(SaveProblem::CannotOpen,
                           problem + " and could not be moved aside (" + ec.message() + ")");
                return false;
            }
            Log::Warning(problem + "; moved it to " + Quoted(aside) + " and started new, empty settings");
            continue;
        }
        SetProblem(Diagnose(s.file, opened.code), problem + ", left untouched");
        ReadFileValues();
        return false;
    }
    SetProblem(SaveProblem::CannotOpen,
               "Settings file " + Quoted(s.file) + " keeps changing while it is opened");
    return false;
}

// Writes what memory holds for the file. True when nothing is left unsaved.
bool Flush(int busyTimeoutMs) {
    auto& s = State();
    if (!s.unsaved.empty()) {
        std::vector<PrefsDatabase::Change> changes;
        for (const auto& key : s.unsaved) changes.emplace_back(key, s.memory[key]);
        s.db->SetBusyTimeout(busyTimeoutMs);
        const int rc = s.db->Apply(changes);
        s.db->SetBusyTimeout(PrefsDatabase::kBusyTimeoutMs);
        if (rc != SQLITE_OK) {
            SetProblem(Diagnose(s.file, rc), "Settings: could not save " + std::to_string(changes.size()) +
                                                 " change(s) to " + Quoted(s.file) + " (" +
                                                 s.db->LastError() + ")");
            return false;
        }
        for (const auto& key : s.unsaved) s.memory.erase(key);
        s.unsaved.clear();
    }
    Recovered();
    return true;
}

bool Attempt(int busyTimeoutMs) {
    auto& s = State();
    if (s.file.empty()) return true;
    if (!s.db && !Connect(busyTimeoutMs)) return false;
    return Flush(busyTimeoutMs);
}

// Every change goes through here: straight to the file when all is well, else into memory
// and then to the file as soon as it takes it.
bool Change(const std::string& key, std::optional<PrefsValue> value) {
    auto& s = State();
    if (s.groupDepth > 0) {
        s.group[key] = std::move(value);
        return true;
    }
    if (s.file.empty()) {
        s.memory[key] = std::move(value);
        return true;
    }
    if (s.db && s.unsaved.empty()) {
        const int rc = s.db->Apply({{key, value}});
        if (rc == SQLITE_OK) return true;
        s.memory[key] = std::move(value);
        s.unsaved.insert(key);
        SetProblem(Diagnose(s.file, rc), "Settings: could not save '" + key + "' to " + Quoted(s.file) +
                                             " (" + s.db->LastError() + ")");
        return false;
    }
    s.memory[key] = std::move(value);
    s.unsaved.insert(key);
    // Already known not to be saving: a quick try, so that play does not stall on every change.
    return Attempt(s.problem == SaveProblem::None ? PrefsDatabase::kBusyTimeoutMs : kTickBusyTimeoutMs);
}

// Memory answers first (changes the file has not taken, or the file's values while it cannot
// be written); null sends the read on to the file.
const std::optional<PrefsValue>* InMemory(const std::string& key) {
    auto& s = State();
    if (auto g = s.group.find(key); g != s.group.end()) return &g->second;
    auto it = s.memory.find(key);
    return it == s.memory.end() ? nullptr : &it->second;
}

template <class T>
std::optional<T> FromMemory(const std::optional<PrefsValue>& entry) {
    if (entry)
        if (auto* v = std::get_if<T>(&*entry)) return *v;
    return std::nullopt;
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& file) {
    Close();
    State().file = file;
    return Connect(PrefsDatabase::kBusyTimeoutMs);
}

void PlayerPrefs::Close() {
    auto& s = State();
    if (s.groupDepth > 0 && !s.group.empty())
        Log::Warning("Settings: a group of " + std::to_string(s.group.size()) +
                     " change(s) was still open when the settings closed; none of it is saved");
    if (!s.unsaved.empty() && !Attempt(PrefsDatabase::kBusyTimeoutMs)) {
        Log::Warning("Settings: " + std::to_string(s.unsaved.size()) + " change(s) could not be saved to " +
                     Quoted(s.file) + " and are lost with this session");
    }
    s = PrefsState{};
}

bool PlayerPrefs::IsOpen() {
    return State().db != nullptr;
}

fs::path PlayerPrefs::File() {
    auto& s = State();
    return s.db ? s.file : fs::path();
}

SaveStatus PlayerPrefs::Status() {
    auto& s = State();
    return {s.problem, s.detail, static_cast<int>(s.unsaved.size())};
}

bool PlayerPrefs::Retry() {
    return Attempt(PrefsDatabase::kBusyTimeoutMs);
}

void PlayerPrefs::Tick(double realSeconds) {
    auto& s = State();
    if (s.problem == SaveProblem::None) return;
    if (std::isnan(s.lastTry)) s.lastTry = realSeconds;  // the problem's first frame
    if (realSeconds - s.lastTry < kRetrySeconds) return;
    s.lastTry = realSeconds;
    Attempt(kTickBusyTimeoutMs);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    std::optional<int> v;
    if (auto* m = InMemory(key))
        v = FromMemory<int>(*m);
    else if (auto& db = State().db)
        v = db->ReadInt(key);
    return v ? *v : defaultValue;
}

bool PlayerPrefs::SetInt(const std::string& key, int value) {
    return Change(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::optional<float> v;
    if (auto* m = InMemory(key))
        v = FromMemory<float>(*m);
    else if (auto& db = State().db)
        v = db->ReadFloat(key);
    return v ? *v : defaultValue;
}

bool PlayerPrefs::SetFloat(const std::string& key, float value) {
    return Change(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::optional<std::string> v;
    if (auto* m = InMemory(key))
        v = FromMemory<std::string>(*m);
    else if (auto& db = State().db)
        v = db->ReadString(key);
    return v ? std::move(*v) : defaultValue;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return Change(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    if (auto* m = InMemory(key)) return m->has_value();
    auto& db = State().db;
    return db && db->Contains(key);
}

bool PlayerPrefs::DeleteKey(const std::string& key) {
    return Change(key, std::nullopt);
}

void PlayerPrefs::BeginTransaction() {
    ++State().groupDepth;
}

bool PlayerPrefs::CommitTransaction() {
    auto& s = State();
    if (s.groupDepth == 0) return false;
    if (--s.groupDepth > 0) return true;
    std::map<std::string, std::optional<PrefsValue>> group;
    group.swap(s.group);
    if (group.empty()) return s.problem == SaveProblem::None;
    if (s.file.empty()) {
        for (auto& [key, value] : group) s.memory[key] = std::move(value);
        return true;
    }
    // Into the held changes as one lot: Flush applies everything held in one SQLite
    // transaction, so the group reaches the file whole, now or with a later retry.
    for (auto& [key, value] : group) {
        s.memory[key] = std::move(value);
        s.unsaved.insert(key);
    }
    return Attempt(s.problem == SaveProblem::None ? PrefsDatabase::kBusyTimeoutMs : kTickBusyTimeoutMs);
}

void PlayerPrefs::RollbackTransaction() {
    auto& s = State();
    s.group.clear();
    s.groupDepth = 0;
}

bool PlayerPrefs::InTransaction() {
    return State().groupDepth > 0;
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
