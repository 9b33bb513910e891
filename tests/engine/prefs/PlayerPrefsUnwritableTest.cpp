// A sound settings file that cannot be written right now (a full disk, a read-only file or
// folder, a lock held elsewhere) is left exactly as it is: the game reads what it can, keeps
// changes in memory, says so, and saves them once the file takes writes again.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "PrefsFiles.h"
#include "PrefsFixture.h"
#include "PrefsSandbox.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

using Setup = std::function<std::string(const fs::path& dir, const fs::path& file)>;
using Undo = std::function<void(const fs::path& dir, const fs::path& file)>;

// Serves as the `prepare` of cases that need nothing done before the store opens; the empty string
// it returns means "ready", so the case is not skipped.
std::string Nothing(const fs::path&, const fs::path&) {
    return {};
}

// A tmpfs holding a copy of the settings file, filled to the last byte.
std::string FullTmpfs(const fs::path& dir, const fs::path& file) {
    // The bytes are read before the mount, because a tmpfs mounted on the folder hides what the
    // folder held until then. They are written again onto the new, empty filesystem.
    const std::string bytes = ReadBytes(file);
    if (auto why = MountSmallTmpfs(dir, 256 * 1024); !why.empty()) return why;
    WriteBytes(file, bytes);
    // Filling comes last: the copy has to be whole before the space runs out.
    FillDisk(dir);
    return {};
}

// Deletes only `filler` and leaves the tmpfs mounted, so the settings file the later checks read
// is still the copy that was there while the disk was full.
void FreeSpace(const fs::path& dir, const fs::path&) {
    fs::remove(dir / "filler");
}

// One way for the file to be unusable before the store first opens it. The test runs `block`,
// opens the store, checks what is held in memory, then runs `unblock` and expects the changes to
// reach the file.
struct Unusable {
    const char* name;
    Setup block;  // returns why the condition cannot be made here (the case is then skipped)
    Undo unblock;
    // The exact reason the status must give. The size limit and the full tmpfs both stop writes,
    // yet they must be reported as different problems.
    SaveProblem problem;
    bool readable;  // the file's values can still be read meanwhile
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Unusable`. Without it a failure would print the struct as raw bytes.
void PrintTo(const Unusable& c, std::ostream* os) {
    *os << c.name;
}

const Unusable kAtLaunch[] = {
    {"disk_full_by_a_size_limit",
     [](const fs::path&, const fs::path&) {
         // Set from inside the child, so the test process itself is not the one that asks for the
         // limit.
         LimitFileSize(1);
         return std::string();
     },
     [](const fs::path&, const fs::path&) { LiftFileSizeLimit(); }, SaveProblem::DiskError, true},
    {"disk_full_tmpfs", FullTmpfs, FreeSpace, SaveProblem::DiskFull, true},
    {"read_only_file", [](const fs::path&, const fs::path& file) { return MakeReadOnly(file); },
     [](const fs::path&, const fs::path& file) { MakeWritable(file); }, SaveProblem::ReadOnlyFile, true},
    {"read_only_folder", [](const fs::path& dir, const fs::path&) { return MakeReadOnly(dir); },
     [](const fs::path& dir, const fs::path&) { MakeWritable(dir); }, SaveProblem::ReadOnlyFolder, true},
    {"unreadable_file", [](const fs::path&, const fs::path& file) { return MakeUnreadable(file); },
     [](const fs::path&, const fs::path& file) { MakeWritable(file); }, SaveProblem::CannotOpen, false},
};

class PrefsUnusableAtLaunch : public PrefsFixture, public ::testing::WithParamInterface<Unusable> {};

// Walks one file through the whole cycle: a failed open, play in memory, a failed retry, the
// condition lifted, the timed retry, and a reopen that shows what was really saved.
TEST_P(PrefsUnusableAtLaunch, FileIsLeftUntouchedAndChangesAreSavedOnceItCanBeWritten) {
    const Unusable& c = GetParam();
    const fs::path dir = folder.Path();
    const fs::path file = SettingsFile();
    // Writes key.0 to key.49, each holding its own number, and closes the store. The returned
    // bytes are what "untouched" is measured against further down.
    const std::string original = MakeSettingsFile(file, 50);

    const ChildOutcome outcome = InChild([&] {
        if (auto why = c.block(dir, file); !why.empty()) SkipChild(why);
        // Emptied here so that the line count below covers only what the open itself logs.
        Log::Clear();
        EXPECT_FALSE(PlayerPrefs::Open(file));
        EXPECT_FALSE(PlayerPrefs::IsOpen());
        const SaveStatus status = PlayerPrefs::Status();
        EXPECT_EQ(status.problem, c.problem) << status.detail;
        EXPECT_NE(status.detail.find(file.string()), std::string::npos) << status.detail;
        // Exactly one line may name the file, so one failure is neither silent nor repeated. The
        // size is asserted, not just expected, because lines[0] is read next.
        const auto lines = LinesNaming(file);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(Log::Lines());
        EXPECT_NE(lines[0].find("left untouched"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];

        // The player's progress stays visible, and play goes on in memory.
        if (c.readable) {
            // Each key holds its own number, so 7 and 49 are the right answers, and 49 belongs to
            // the last of the 50 keys. The default of -1 would show a value that was not read.
            EXPECT_EQ(PlayerPrefs::GetInt("key.7", -1), 7);
            EXPECT_EQ(PlayerPrefs::GetInt("key.49", -1), 49);
        }
        // The result tells whether the change was saved, not whether it was taken: it is false
        // here, and the next read still gives 3.
        EXPECT_FALSE(PlayerPrefs::SetInt("level.1.stars", 3));
        EXPECT_EQ(PlayerPrefs::GetInt("level.1.stars"), 3);
        // Only the one change made since the open counts; the values read from the file are not
        // pending.
        EXPECT_EQ(PlayerPrefs::Status().unsaved, 1);
        EXPECT_FALSE(PlayerPrefs::Retry());
        EXPECT_TRUE(AsideFiles(dir).empty());

        // The condition is lifted before the bytes are compared, because ReadBytes throws on a
        // file it cannot open, as in the unreadable case.
        c.unblock(dir, file);
        EXPECT_EQ(ReadBytes(file), original) << "the file changed while it could not be used";
        // The frame loop's retry picks it up.
        PlayerPrefs::Tick(10.0);
        // The two ticks lie exactly one retry interval apart, so by the second a retry must have
        // been made, whether or not the first already made one.
        PlayerPrefs::Tick(10.0 + PlayerPrefs::kRetrySeconds);
        EXPECT_TRUE(PlayerPrefs::Status().Saving()) << PlayerPrefs::Status().detail;
        EXPECT_TRUE(PlayerPrefs::IsOpen());
        EXPECT_EQ(PlayerPrefs::Status().unsaved, 0);

        // Closing and opening again makes the reads below come from the file and not from what the
        // session held.
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetInt("level.1.stars"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("key.7", -1), 7);
        PlayerPrefs::Close();
        EXPECT_EQ(IntegrityCheck(file), "ok");
        EXPECT_TRUE(AsideFiles(dir).empty());
    });
    // Looked at before `passed`, so a machine where the condition cannot be made reports a skip
    // and not a failure.
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    EXPECT_TRUE(outcome.passed) << "checks in the child failed (above)";
}

// The generator turns each case name into part of the test name, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PrefsUnwritable, PrefsUnusableAtLaunch, ::testing::ValuesIn(kAtLaunch),
                         [](const auto& info) { return std::string(info.param.name); });

// A condition that begins while the store is already open and saving. It has two setup steps
// because a mount must be in place before the file is opened, while the failure itself must start
// only after a first save.
struct FailingWrites {
    const char* name;
    Setup prepare;  // before the store opens
    Setup block;    // after it has saved a first value
    Undo unblock;
    SaveProblem problem;
};

void PrintTo(const FailingWrites& c, std::ostream* os) {
    *os << c.name;
}

// A second connection inside a write transaction shuts every other writer out.
sqlite3* holder = nullptr;

const FailingWrites kMidSession[] = {
    {"disk_fills_to_a_size_limit", Nothing,
     [](const fs::path&, const fs::path&) {
         LimitFileSize(1);
         return std::string();
     },
     [](const fs::path&, const fs::path&) { LiftFileSizeLimit(); }, SaveProblem::DiskError},
    {"tmpfs_fills", [](const fs::path& dir, const fs::path&) { return MountSmallTmpfs(dir, 256 * 1024); },
     [](const fs::path& dir, const fs::path&) {
         FillDisk(dir);
         return std::string();
     },
     FreeSpace, SaveProblem::DiskFull},
    {"another_program_holds_the_write_lock", Nothing,
     [](const fs::path&, const fs::path& file) {
         // The connection is kept in `holder` because `block` and `unblock` are separate
         // functions, and the lock lasts only as long as this connection keeps its transaction
         // open.
         if (sqlite3_open(file.c_str(), &holder) != SQLITE_OK)
             return std::string("cannot open a second connection");
         // IMMEDIATE takes the write lock at once. A plain BEGIN would put it off until the first
         // write, and the store's own writes would still go through.
         if (sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
             return std::string("cannot take the write lock");
         return std::string();
     },
     [](const fs::path&, const fs::path&) {
         // Nothing was written in this transaction, so the commit just releases the lock for the
         // store.
         sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
         sqlite3_close(holder);
     },
     SaveProblem::InUse},
};

class PrefsFailingWrites : public PrefsFixture, public ::testing::WithParamInterface<FailingWrites> {};

TEST_P(PrefsFailingWrites, AreReportedKeptAndSavedWithTheNextWrite) {
    const FailingWrites& c = GetParam();
    const fs::path dir = folder.Path();
    const fs::path file = SettingsFile();

    const ChildOutcome outcome = InChild([&] {
        if (auto why = c.prepare(dir, file); !why.empty()) SkipChild(why);
        ASSERT_TRUE(PlayerPrefs::Open(file));
        // Shows that saving worked before the condition began, and leaves a saved value that must
        // not be counted as pending later.
        EXPECT_TRUE(PlayerPrefs::SetInt("before", 1));
        if (auto why = c.block(dir, file); !why.empty()) SkipChild(why);

        EXPECT_FALSE(PlayerPrefs::SetInt("level.1.stars", 3));
        EXPECT_FALSE(PlayerPrefs::SetFloat("Grid", 2.0f));
        const SaveStatus status = PlayerPrefs::Status();
        EXPECT_FALSE(status.Saving());
        EXPECT_EQ(status.problem, c.problem) << status.detail;
        // Two changes, the int and the float, are held; "before" is already in the file and is not
        // among them.
        EXPECT_EQ(status.unsaved, 2);
        EXPECT_EQ(PlayerPrefs::GetInt("level.1.stars"), 3);
        EXPECT_EQ(PlayerPrefs::GetFloat("Grid"), 2.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);

        c.unblock(dir, file);
        // An ordinary write is enough to recover, with no Retry or Tick: it must take the two held
        // changes along, which brings the unsaved count from 2 to 0.
        EXPECT_TRUE(PlayerPrefs::SetString("player", "Ada"));
        EXPECT_TRUE(PlayerPrefs::Status().Saving());
        EXPECT_EQ(PlayerPrefs::Status().unsaved, 0);
        EXPECT_TRUE(Log::Contains("saving to"));

        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("level.1.stars"), 3);
        EXPECT_EQ(PlayerPrefs::GetFloat("Grid"), 2.0f);
        EXPECT_EQ(PlayerPrefs::GetString("player"), "Ada");
        PlayerPrefs::Close();
        EXPECT_EQ(IntegrityCheck(file), "ok");
    });
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    EXPECT_TRUE(outcome.passed) << "checks in the child failed (above)";
}

INSTANTIATE_TEST_SUITE_P(PrefsUnwritable, PrefsFailingWrites, ::testing::ValuesIn(kMidSession),
                         [](const auto& info) { return std::string(info.param.name); });

using PrefsHeldChanges = PrefsFixture;

// No write, retry or tick comes between lifting the limit and closing, so the value found after
// the reopen can only have been saved by Close.
TEST_F(PrefsHeldChanges, AreSavedWhenTheStoreClosesIfTheFileTakesThemThen) {
    const fs::path file = SettingsFile();
    const ChildOutcome outcome = InChild([&] {
        ASSERT_TRUE(PlayerPrefs::Open(file));
        LimitFileSize(1);
        EXPECT_FALSE(PlayerPrefs::SetInt("level.2.stars", 2));
        LiftFileSizeLimit();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetInt("level.2.stars"), 2);
    });
    EXPECT_TRUE(outcome.passed) << "checks in the child failed (above)";
}

// Here the limit stays on through Close, so the held change is lost and the log is the only place
// that tells of it.
TEST_F(PrefsHeldChanges, ThatCannotBeSavedAtCloseAreNamedInTheLog) {
    const fs::path file = SettingsFile();
    const ChildOutcome outcome = InChild([&] {
        ASSERT_TRUE(PlayerPrefs::Open(file));
        LimitFileSize(1);
        EXPECT_FALSE(PlayerPrefs::SetInt("level.2.stars", 2));
        // Drops what the open and the failed write logged, so the single line counted below is the
        // one from Close.
        Log::Clear();
        PlayerPrefs::Close();
        const auto lines = LinesNaming(file);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(Log::Lines());
        EXPECT_NE(lines[0].find("1 change(s) could not be saved"), std::string::npos) << lines[0];
    });
    EXPECT_TRUE(outcome.passed) << "checks in the child failed (above)";
}

}  // namespace
}  // namespace sw::test
