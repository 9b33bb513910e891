#pragma once
// The game's saved settings: progress, stars and options, as a flat map from case-sensitive
// string keys to an int, a float or a string, kept in one SQLite file.
//
// A Set* call that returns true is on disk: a crash or a kill at any moment never loses it and
// never leaves a broken file. A write the file cannot take now (a full disk, a read-only file
// or folder, another program holding it) returns false: the value is kept in memory, reads see
// it, and it goes to the file with the next write, Retry() or Tick() that gets through.
// Status() tells whether progress is being saved and, when it is not, why. A key holds one
// type at a time; writing another type replaces the value, and reading a key as the wrong type
// gives the default.
//
// Until Open() (and again after Close()), the store lives in memory only, so headless tools
// and tests that don't care about saving can use PlayerPrefs freely. Whatever was written
// there is not carried into the file.
//
// Changes that belong together (a finished run's score, totals and stars) go in one group:
// between BeginTransaction() and CommitTransaction() they are held, reads see them, and the
// commit takes them to the file in one SQLite transaction. A kill before the commit has
// returned leaves the file as before the group, a kill after it as after; the file never holds
// part of one. When the file cannot take the group now, the whole group is kept in memory and
// saved whole later.
//
// Main thread only: nothing here is locked.

#include <filesystem>
#include <string>

namespace sw {

// Why progress is not reaching the settings file.
enum class SaveProblem {
    None,
    NoFolder,        // the data folder cannot be made
    NotAFile,        // the settings path is a folder, a link, a device or a pipe
    InUse,           // another program holds the file locked
    DiskFull,        // the disk has no room
    ReadOnlyFile,    // the file cannot be written
    ReadOnlyFolder,  // the folder cannot be written (SQLite needs its side files there)
    DiskError,       // the disk reports an input/output error
    CannotOpen,      // any other reason the file cannot be opened
};

struct SaveStatus {
    SaveProblem problem = SaveProblem::None;
    std::string detail;  // the log's line for it, naming the file
    int unsaved = 0;     // changes held in memory for the file
    // True while every change is in the file, or while no file was asked for.
    bool Saving() const { return problem == SaveProblem::None; }
};

class PlayerPrefs {
  public:
    // Opens the store at `file`, creating it and its folder if needed (an empty file counts as
    // new). Only a file proven not to be a settings store (not SQLite, another program's
    // database, or failing SQLite's check) is renamed aside with its -wal/-shm companions
    // (settings.db.corrupt-YYYYMMDD-HHMMSS, never deleted) and replaced by a new, empty store;
    // one warning naming both paths goes to the log. A file that merely cannot be used now is
    // left untouched: the values it holds are read where possible, changes are kept in memory
    // and saved once the file can be written. A path that is not a regular file is refused.
    // Returns true when the file is open and takes writes.
    static bool Open(const std::filesystem::path& file);
    // Tries once more to save what is held in memory, then closes the file; later calls use a
    // new, empty in-memory store. Changes that still could not be saved are named in the log.
    static void Close();
    // True while a file backs the store and takes writes.
    static bool IsOpen();
    // The open file, or empty while the store is in memory.
    static std::filesystem::path File();

    static SaveStatus Status();
    // Tries now to reach the file and save what is held in memory. True when everything is saved.
    static bool Retry();
    // For the frame loop: while progress is not being saved, retries every kRetrySeconds of
    // `realSeconds` (a clock that only moves forward).
    static void Tick(double realSeconds);
    static constexpr double kRetrySeconds = 2.0;

    static int GetInt(const std::string& key, int defaultValue = 0);
    // True when the value is in the file (or, with no file asked for, kept in memory).
    static bool SetInt(const std::string& key, int value);
    // Floats read back bit for bit, NaN payloads and -0 included.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool SetFloat(const std::string& key, float value);
    // Strings are bytes (UTF-8 by convention); embedded NULs are kept.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);

    // Starts a group of changes; a Begin inside an open group joins it (counted, so only the
    // outermost Commit saves). Inside a group Set* and DeleteKey return true: the group is
    // held, and CommitTransaction() tells whether it reached the file.
    static void BeginTransaction();
    // Ends the group (the outermost call saves it). True when the whole group is in the file
    // (or, with no file asked for, kept in memory); false when it is held in memory for a later
    // save, or no group was open.
    static bool CommitTransaction();
    // Drops every change of the open group (all levels); nothing of it is saved.
    static void RollbackTransaction();
    static bool InTransaction();
    // For tools and tests; the game itself never deletes settings.
    static bool DeleteKey(const std::string& key);

    // $XDG_DATA_HOME/spanwright, or ~/.local/share/spanwright when it is unset, empty or not
    // an absolute path.
    static std::filesystem::path DefaultDataDir();
    // dataDir / "settings.db"
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);
};

// One group of changes for the length of a scope: committed by Commit(), or dropped when the
// scope ends without it (an early return leaves nothing half saved).
class PrefsTransaction {
  public:
    PrefsTransaction() { PlayerPrefs::BeginTransaction(); }
    ~PrefsTransaction() {
        if (open_) PlayerPrefs::RollbackTransaction();
    }
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;
    bool Commit() {
        if (!open_) return false;
        open_ = false;
        return PlayerPrefs::CommitTransaction();
    }

  private:
    bool open_ = true;
};

}  // namespace sw
