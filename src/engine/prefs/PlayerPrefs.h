#pragma once
// The game's saved settings: progress, stars and options, as a flat map from case-sensitive
// string keys to an int, a float or a string, kept in one SQLite file.
//
// Every Set* call is on disk when it returns: a crash or a kill at any moment never loses a
// completed write and never leaves a broken file. A key holds one type at a time; writing
// another type replaces the value, and reading a key as the wrong type gives the default.
//
// Until Open() succeeds (and again after Close()), reads give defaults and writes go to a
// store that lives in memory only, so headless tools and tests that don't care about saving
// can use PlayerPrefs freely. Whatever was written there is not carried into the file.
//
// Main thread only: nothing here is locked.

#include <filesystem>
#include <string>

namespace sw {

class PlayerPrefs {
public:
    // Opens the store at `file`, creating it and its folder if needed (an empty file counts as
    // new). A file that cannot be opened, is not a settings store or is corrupt is renamed
    // aside with its -wal/-shm companions (settings.db.corrupt-YYYYMMDD-HHMMSS, never deleted),
    // one warning naming both paths goes to the log, and a new empty store is started at
    // `file`. Returns false only when no store can be made at `file` at all, or when another
    // program holds the file locked (it is then left untouched); the game keeps settings in
    // memory for the session, and the log says so.
    static bool Open(const std::filesystem::path& file);
    // Closes the file; later calls use a new, empty in-memory store.
    static void Close();
    // True while a file backs the store.
    static bool IsOpen();
    // The open file, or empty while the store is in memory.
    static std::filesystem::path File();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // Floats read back bit for bit, NaN payloads and -0 included.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    // Strings are bytes (UTF-8 by convention); embedded NULs are kept.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // For tools and tests; the game itself never deletes settings.
    static void DeleteKey(const std::string& key);

    // $XDG_DATA_HOME/spanwright, or ~/.local/share/spanwright when it is unset, empty or not
    // an absolute path.
    static std::filesystem::path DefaultDataDir();
    // dataDir / "settings.db"
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);
};

}  // namespace sw
