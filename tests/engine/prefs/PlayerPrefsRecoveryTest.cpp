// What Open() does with a file that is not a settings store: keep it aside untouched, say so
// once, start over; and with a path that is no file at all: refuse it and leave it be.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PrefsFiles.h"
#include "PrefsFixture.h"
#include "engine/prefs/PrefsDatabase.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Writes a key, reopens, and expects it back with nothing more in the log.
void ExpectWorkingStore(const fs::path& file) {
    PlayerPrefs::SetInt("level.1.stars", 3);
    PlayerPrefs::Close();
    const size_t linesBefore = Log::Lines().size();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("level.1.stars"), 3);
    EXPECT_EQ(Log::Lines().size(), linesBefore);
    PlayerPrefs::Close();
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

struct BrokenFile {
    const char* name;
    // Builds the file's bytes; `scratch` is a free folder to build in.
    std::function<std::string(const fs::path& scratch)> make;
    const char* fault;  // how the log line describes it
};

// Bytes 16-17 of an SQLite header: the page size, big-endian.
size_t PageSize(const std::string& db) {
    return (static_cast<size_t>(static_cast<unsigned char>(db[16])) << 8) |
           static_cast<unsigned char>(db[17]);
}

const BrokenFile kBrokenFiles[] = {
    {"random_bytes", [](const fs::path&) { return RandomBytes(8192, 7); }, "is not a settings database"},
    {"text_file", [](const fs::path&) { return std::string("[audio]\nvolume=0.8\nname=Ada\n"); },
     "is not a settings database"},
    {"other_program_database",
     [](const fs::path& scratch) {
         const fs::path db = scratch / "scores.db";
         EXPECT_EQ(ExecSql(db,
                           "CREATE TABLE scores(id INTEGER PRIMARY KEY, who TEXT, points INTEGER);"
                           "INSERT INTO scores(who, points) VALUES('ada', 9000);"),
                   "");
         return ReadBytes(db);
     },
     "is not a settings database"},
    {"other_program_with_a_prefs_table",
     [](const fs::path& scratch) {
         // Same table name, even the same columns, but another program's id.
         const fs::path db = scratch / "other.db";
         EXPECT_EQ(ExecSql(db,
                           "PRAGMA application_id = 1234;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
                           " WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES('volume', 'float', 0.5);"),
                   "");
         return ReadBytes(db);
     },
     "application_id 1234"},
    {"truncated_settings",
     [](const fs::path& scratch) {
         const std::string db = MakeSettingsFile(scratch / "settings.db", 500);
         return db.substr(0, db.size() / 2);
     },
     "is corrupt"},
    {"garbled_settings",
     [](const fs::path& scratch) {
         // The header and schema page survive; the table's pages after it are noise.
         std::string db = MakeSettingsFile(scratch / "settings.db", 500);
         const size_t page = PageSize(db);
         EXPECT_GE(db.size(), 3 * page);
         db.replace(page, 2 * page, RandomBytes(2 * page, 11));
         return db;
     },
     "is corrupt"},
    {"garbled_header",
     [](const fs::path& scratch) {
         std::string db = MakeSettingsFile(scratch / "settings.db", 50);
         db.replace(0, 16, "SQLite format 2!");
         return db;
     },
     "is not a settings database"},
};

void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class PrefsBrokenFile : public PrefsFixture, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(PrefsBrokenFile, IsMovedAsideAndReplacedByAnEmptyStore) {
    const fs::path scratch = folder.Path() / "scratch";
    fs::create_directory(scratch);
    const std::string original = GetParam().make(scratch);
    const fs::path file = SettingsFile();
    WriteBytes(file, original);
    Log::Clear();

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::File(), file);

    const auto asides = AsideFiles(folder.Path());
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(ReadBytes(asides[0]), original);

    const auto lines = LinesNaming(file);
    ASSERT_EQ(lines.size(), 1u) << "log:\n" << ::testing::PrintToString(Log::Lines());
    EXPECT_NE(lines[0].find(asides[0].string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().fault), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];

    // Nothing of the old file leaks into the new store.
    EXPECT_FALSE(PlayerPrefs::HasKey("key.0"));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    ExpectWorkingStore(file);
}

INSTANTIATE_TEST_SUITE_P(PrefsFiles, PrefsBrokenFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

using PrefsRecovery = PrefsFixture;

TEST_F(PrefsRecovery, CompanionFilesMoveWithTheBrokenFile) {
    const fs::path file = SettingsFile();
    WriteBytes(file, "not a database");
    WriteBytes(file.string() + "-wal", "stale wal");
    WriteBytes(file.string() + "-shm", "stale shm");

    ASSERT_TRUE(PlayerPrefs::Open(file));
    const auto asides = AsideFiles(folder.Path());
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(ReadBytes(asides[0].string() + "-wal"), "stale wal");
    // The -shm is only SQLite's rebuildable index of the WAL (looking at the file rewrites it),
    // so it must move, but its bytes carry nothing to keep.
    EXPECT_TRUE(fs::exists(asides[0].string() + "-shm"));
    EXPECT_EQ(LinesNaming(file).size(), 1u);
    ExpectWorkingStore(file);
}

TEST_F(PrefsRecovery, ForeignDatabaseKeepsItsUncheckpointedWal) {
    // Another program's WAL database as a crash left it: its newest rows exist only in the -wal.
    // Looking at it must not fold the WAL into the file.
    const fs::path file = SettingsFile();
    ASSERT_EQ(ExecSql(file,
                      "PRAGMA journal_mode = WAL;"
                      "CREATE TABLE scores(who TEXT, points INTEGER);"
                      "INSERT INTO scores VALUES('ada', 9000);",
                      /*keepWal=*/true),
              "");
    const fs::path wal = file.string() + "-wal";
    ASSERT_TRUE(fs::exists(wal));
    const std::string mainBytes = ReadBytes(file);
    const std::string walBytes = ReadBytes(wal);
    ASSERT_FALSE(walBytes.empty());

    ASSERT_TRUE(PlayerPrefs::Open(file));
    const auto asides = AsideFiles(folder.Path());
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(ReadBytes(asides[0]), mainBytes);
    EXPECT_EQ(ReadBytes(asides[0].string() + "-wal"), walBytes);
    EXPECT_EQ(LinesNaming(file).size(), 1u);
    ExpectWorkingStore(file);
}

// What is in a folder: each name and what kind of entry it is.
std::map<std::string, fs::file_type> Listing(const fs::path& dir) {
    std::map<std::string, fs::file_type> entries;
    for (auto& e : fs::directory_iterator(dir))
        entries[e.path().filename().string()] = e.symlink_status().type();
    return entries;
}

struct OddPath {
    const char* name;
    // Puts the odd entry in place; `elsewhere` is a folder a link may point into.
    std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
    const char* named;  // the path the log line names, relative to the data folder
};

const OddPath kOddPaths[] = {
    {"folder",
     [](const fs::path& file, const fs::path&) {
         fs::create_directory(file);
         WriteBytes(file / "keep.txt", "player notes");
     },
     "settings.db"},
    {"fifo", [](const fs::path& file, const fs::path&) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
     "settings.db"},
    {"link_to_a_device", [](const fs::path& file, const fs::path&) { fs::create_symlink("/dev/null", file); },
     "settings.db"},
    {"link_to_a_settings_file",
     [](const fs::path& file, const fs::path& elsewhere) {
         MakeSettingsFile(elsewhere / "real.db", 3);
         fs::create_symlink(elsewhere / "real.db", file);
     },
     "settings.db"},
    {"dangling_link",
     [](const fs::path& file, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "missing.db", file);
     },
     "settings.db"},
    {"wal_is_a_link",
     [](const fs::path& file, const fs::path& elsewhere) {
         MakeSettingsFile(file, 3);
         fs::create_symlink(elsewhere / "wal", file.string() + "-wal");
     },
     "settings.db-wal"},
};

void PrintTo(const OddPath& c, std::ostream* os) {
    *os << c.name;
}

class PrefsOddPath : public PrefsFixture, public ::testing::WithParamInterface<OddPath> {};

// SQLite must not follow the path anywhere nor make side files next to what it points at;
// the entry is left as it is and the game runs from memory.
TEST_P(PrefsOddPath, IsRefusedAndLeftAsItIs) {
    const fs::path file = SettingsFile();
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    GetParam().make(file, elsewhere);
    const auto here = Listing(folder.Path());
    const auto there = Listing(elsewhere);
    Log::Clear();

    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    const SaveStatus status = PlayerPrefs::Status();
    EXPECT_EQ(status.problem, SaveProblem::NotAFile);
    const fs::path named = folder.Path() / GetParam().named;
    const auto lines = LinesNaming(named);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(Log::Lines());
    EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
    EXPECT_NE(status.detail.find(named.string()), std::string::npos) << status.detail;

    // Memory carries the session: the value is kept, and says it is not saved.
    EXPECT_FALSE(PlayerPrefs::SetInt("level.1.stars", 3));
    EXPECT_EQ(PlayerPrefs::GetInt("level.1.stars"), 3);
    PlayerPrefs::Close();
    EXPECT_EQ(Listing(folder.Path()), here);
    EXPECT_EQ(Listing(elsewhere), there);
}

INSTANTIATE_TEST_SUITE_P(PrefsPaths, PrefsOddPath, ::testing::ValuesIn(kOddPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsRecovery, SecondFaultInTheSameSecondGetsItsOwnName) {
    const fs::path file = SettingsFile();
    for (const char* junk : {"first junk", "second junk"}) {
        PlayerPrefs::Close();
        WriteBytes(file, junk);
        ASSERT_TRUE(PlayerPrefs::Open(file));
    }
    std::vector<std::string> kept;
    for (auto& p : AsideFiles(folder.Path())) kept.push_back(ReadBytes(p));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first junk", "second junk"}));
    EXPECT_EQ(LinesNaming(file).size(), 2u);
}

TEST_F(PrefsRecovery, EmptyFilesAreTakenAsNew) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"zero bytes", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"empty SQLite database",
         [](const fs::path& f) { ASSERT_EQ(ExecSql(f, "CREATE TABLE t(x); DROP TABLE t;"), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder dir;
        const fs::path file = PlayerPrefs::FileIn(dir.Path());
        c.make(file);
        ASSERT_TRUE(fs::exists(file));
        Log::Clear();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_TRUE(AsideFiles(dir.Path()).empty());
        EXPECT_TRUE(Log::Lines().empty()) << ::testing::PrintToString(Log::Lines());
        ExpectWorkingStore(file);
    }
}

TEST_F(PrefsRecovery, FileLockedByAnotherProgramIsLeftAlone) {
    // One of our files (in rollback mode, so an exclusive lock shuts readers out) held by
    // another connection, as another running copy of the game might.
    const fs::path file = SettingsFile();
    const std::string ours = "PRAGMA application_id = " + std::to_string(PrefsDatabase::kApplicationId) + ";";
    ASSERT_EQ(
        ExecSql(file, ours + "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
                             " WITHOUT ROWID;"
                             "INSERT INTO prefs VALUES('level.1.stars', 'int', 2);"),
        "");
    const std::string before = ReadBytes(file);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Status().problem, SaveProblem::InUse);
    EXPECT_TRUE(AsideFiles(folder.Path()).empty());
    EXPECT_EQ(ReadBytes(file), before);
    const auto lines = LinesNaming(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];
    EXPECT_FALSE(PlayerPrefs::SetInt("level.2.stars", 1));

    // Once the other program lets go, the held change reaches the file.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(PlayerPrefs::Retry());
    EXPECT_TRUE(PlayerPrefs::Status().Saving());
    EXPECT_EQ(PlayerPrefs::GetInt("level.1.stars"), 2);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("level.1.stars"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("level.2.stars"), 1);
}

TEST_F(PrefsRecovery, FallsBackToMemoryWhenNoFileCanBeMade) {
    // A plain file where the data folder should be: no store can live below it.
    const fs::path blocker = folder.Path() / "spanwright";
    WriteBytes(blocker, "in the way");
    const fs::path file = PlayerPrefs::FileIn(blocker);

    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::File().empty());
    EXPECT_EQ(PlayerPrefs::Status().problem, SaveProblem::NoFolder);
    const auto lines = LinesNaming(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];
    EXPECT_EQ(ReadBytes(blocker), "in the way");

    EXPECT_FALSE(PlayerPrefs::SetInt("level.1.stars", 3));
    EXPECT_EQ(PlayerPrefs::GetInt("level.1.stars"), 3);
    EXPECT_EQ(PlayerPrefs::Status().unsaved, 1);
}

}  // namespace
}  // namespace sw::test
