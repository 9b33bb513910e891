// What the store keeps: each type, exactly, under case-sensitive keys, across a reopen.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PrefsFiles.h"
#include "PrefsFixture.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

class PrefsValues : public PrefsFixture {
protected:
    // Closing drops what the store holds in memory, so later reads show what the file kept. A
    // failed ASSERT in a helper returns only from the helper; the calling test runs on.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    }
};

TEST_F(PrefsValues, EachTypeRoundTripsAndPersists) {
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    PlayerPrefs::SetInt("level.3.stars", 3);
    PlayerPrefs::SetFloat("audio.volume", 0.8f);
    PlayerPrefs::SetString("player.name", "Ada");

    // The first pass reads in the session that wrote the values, and the reopen at its end makes
    // the second pass read them from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same session" : "after reopening");
        EXPECT_EQ(PlayerPrefs::GetInt("level.3.stars"), 3);
        EXPECT_EQ(PlayerPrefs::GetFloat("audio.volume"), 0.8f);
        EXPECT_EQ(PlayerPrefs::GetString("player.name"), "Ada");
        EXPECT_TRUE(PlayerPrefs::HasKey("level.3.stars"));
        EXPECT_TRUE(PlayerPrefs::HasKey("audio.volume"));
        EXPECT_TRUE(PlayerPrefs::HasKey("player.name"));
        Reopen();
    }
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PrefsValues, AbsentKeysGiveTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    // One key is stored so that the absent key is looked up in a store that is not empty.
    PlayerPrefs::SetInt("present", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent", -2.5f), -2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetString("absent", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    // Absent is not an error.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PrefsValues, IntsKeepTheirFullRange) {
    // 16777217 is 2^24 + 1, the first positive whole number a float cannot hold: an int passed
    // through a float would come back as 16777216. The outermost values catch any narrowing or
    // lost sign.
    const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 16777217, INT_MAX};
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    for (size_t i = 0; i < std::size(values); ++i) PlayerPrefs::SetInt("i" + std::to_string(i), values[i]);
    Reopen();
    // The default 12345 is none of the stored values, so a lost key cannot pass for a match.
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 12345), values[i]) << "value " << values[i];
}

// Compares bit patterns and not floats, since a NaN is unequal even to itself, and -0.0 equals
// 0.0, which would hide a lost sign.
TEST_F(PrefsValues, FloatsReadBackBitForBit) {
    const std::uint32_t bits[] = {
        0x3DCCCCCD,  // 0.1f: would drift if stored through text or rounded to double and back wrongly
        0x3EAAAAAB,  // 1/3
        0x80000000,  // -0.0: SQLite would fold it into the integer 0 in a REAL column
        0x4B800001,  // 16777218: whole-number floats must not turn into ints
        0x00000001,  // smallest subnormal
        0x007FFFFF,  // largest subnormal
        0x00800000,  // FLT_MIN
        0x7F7FFFFF,  // FLT_MAX
        0xFF7FFFFF,  // -FLT_MAX
        0x7F800000,  // +infinity
        0xFF800000,  // -infinity
        0x7FC00000,  // quiet NaN: SQLite would store NULL
        0x7FC12345,  // NaN with a payload
        0xFFC00001,  // negative NaN
    };
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    // The key is built from the bits as a decimal number, so each pattern gets a key of its own:
    // 0x80000000 is stored under "f2147483648".
    auto key = [](std::uint32_t b) { return "f" + std::to_string(b); };
    for (std::uint32_t b : bits) PlayerPrefs::SetFloat(key(b), std::bit_cast<float>(b));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same session" : "after reopening");
        for (std::uint32_t b : bits) {
            // The default 7.0f has the bits 0x40E00000, which are not in the list, so a missing
            // key fails the check.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat(key(b), 7.0f)), b)
                << "bits 0x" << std::hex << b;
        }
        Reopen();
    }
}

// Entries with a NUL inside give their length, 12 for "before", the NUL and "after", and 4 for the
// key; without it the std::string would end at the NUL. The quoted entries must be stored as plain
// data and never run as SQL.
TEST_F(PrefsValues, StringsAndKeysKeepEveryByte) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"empty", ""},
        {"quotes", "It's \"quoted\"'; DROP TABLE prefs; --"},
        {"unicode", "Brücke über den Fluss — 橋 🌉"},
        {"escapes", "line\nbreak\ttab\\backslash"},
        {"nul", std::string("before\0after", 12)},
        {"long", std::string(100000, 'x') + "end"},
        {"straße 🌉", "unicode key"},
        {"it's \"a\" key", "quoted key"},
        {"", "empty key"},
        {std::string("k\0ey", 4), "key with a NUL"},
    };
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    for (auto& [key, value] : entries) PlayerPrefs::SetString(key, value);
    Reopen();
    for (auto& [key, value] : entries) {
        // The default "<missing>" tells a stored empty string from a lost entry; with an empty
        // default the "empty" case would pass either way.
        EXPECT_EQ(PlayerPrefs::GetString(key, "<missing>"), value) << "key '" << key << "'";
    }
    // The NUL key is its own key, not a prefix match on "k".
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

// Three spellings hold three values, and deleting "grid" must leave the other two. The reopen
// shows that the file keeps them apart as well, not just the lookup in memory.
TEST_F(PrefsValues, KeysAreCaseSensitive) {
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    PlayerPrefs::SetInt("Grid", 1);
    PlayerPrefs::SetInt("grid", 2);
    PlayerPrefs::SetInt("GRID", 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("gRID"));
    PlayerPrefs::DeleteKey("grid");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Grid", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("grid", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("GRID", -1), 3);
}

TEST_F(PrefsValues, AKeyHoldsOneTypeAtATime) {
    // Each write replaces the key's value and type; reads as any other type give the default.
    struct Step {
        const char* what;
        void (*write)();
        // An empty optional here and in the next two fields means that a read as that type must
        // give the caller's default.
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asString;
    };
    // The order matters, as each step writes over the type the step before left in the same key.
    // Two steps are there to catch conversions: the string "7" must not read as the int 7, and the
    // int 0 must take the place of the float 0.0 although the numbers are equal.
    const Step steps[] = {
        {"float", [] { PlayerPrefs::SetFloat("k", 1.5f); }, std::nullopt, 1.5f, std::nullopt},
        {"int over float", [] { PlayerPrefs::SetInt("k", 7); }, 7, std::nullopt, std::nullopt},
        {"string over int", [] { PlayerPrefs::SetString("k", "7"); }, std::nullopt, std::nullopt, "7"},
        {"float over string", [] { PlayerPrefs::SetFloat("k", 0.0f); }, std::nullopt, 0.0f, std::nullopt},
        {"int over float again", [] { PlayerPrefs::SetInt("k", 0); }, 0, std::nullopt, std::nullopt},
    };
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    for (const Step& step : steps) {
        step.write();
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(std::string(step.what) + (pass == 0 ? "" : ", after reopening"));
            EXPECT_TRUE(PlayerPrefs::HasKey("k"));
            // No step writes -99 or -99.5, so when the optional is empty only the default can
            // match. After the int 7, for example, GetInt must give 7, while GetFloat must give
            // -99.5.
            EXPECT_EQ(PlayerPrefs::GetInt("k", -99), step.asInt.value_or(-99));
            EXPECT_EQ(PlayerPrefs::GetFloat("k", -99.5f), step.asFloat.value_or(-99.5f));
            EXPECT_EQ(PlayerPrefs::GetString("k", "default"), step.asString.value_or("default"));
            // After the first pass this makes the second read from the file; after the second it
            // leaves the store open for the next step's write.
            Reopen();
        }
    }
}

TEST_F(PrefsValues, DeletedKeysStayGone) {
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetString("drop", "x");
    PlayerPrefs::DeleteKey("drop");
    // Deleting a key that was never stored is no error: the log must still be empty at the end of
    // the test.
    PlayerPrefs::DeleteKey("never.there");
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    EXPECT_EQ(PlayerPrefs::GetString("drop", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::GetInt("keep"), 1);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PrefsValues, OpenCreatesMissingFoldersAndNamesTheFile) {
    // None of the folders a, b and spanwright is made here, so the open has to create the whole
    // chain before it can create the file.
    const fs::path file = PlayerPrefs::FileIn(folder.Path() / "a" / "b" / "spanwright");
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::File(), file);
    EXPECT_TRUE(fs::is_regular_file(file));
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::File().empty());
    // Checked once the store is closed. IntegrityCheck opens the file read-only and so cannot
    // create it, which means "ok" also shows that the file is there.
    EXPECT_EQ(IntegrityCheck(file), "ok");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PrefsValues, WithoutAFileTheStoreLivesInMemory) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::File().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("tool.runs", -1), -1);
    PlayerPrefs::SetInt("tool.runs", 5);
    PlayerPrefs::SetString("tool.name", "level-check");
    EXPECT_EQ(PlayerPrefs::GetInt("tool.runs"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("tool.name"), "level-check");

    // Memory values are not carried into a file, and a file's values don't outlive Close().
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    EXPECT_FALSE(PlayerPrefs::HasKey("tool.runs"));
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
    // After Close the store is empty but still takes values in memory. The next open drops them
    // again and shows only what the file holds, here "saved".
    PlayerPrefs::SetInt("after.close", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("after.close"), 2);
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    EXPECT_FALSE(PlayerPrefs::HasKey("after.close"));
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_TRUE(Log::Lines().empty());
}

// setenv is safe here: every test case runs in its own process.
class PrefsPaths : public ::testing::Test {
protected:
    // Each value is copied into a string, because the pointer from getenv may go stale once setenv
    // changes the variable. An unset variable is kept as nullopt, apart from one that is set but
    // empty.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* v = getenv(name);
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        // A variable that was unset is removed again, not set to an empty string, so the
        // environment ends as it began.
        for (auto& [name, value] : saved) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // The names point to string literals, which live as long as the program, so bare pointers are
    // enough.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

// Only an absolute XDG_DATA_HOME is followed. Unset, empty and relative values all fall back to
// .local/share under HOME.
TEST_F(PrefsPaths, DataDirFollowsXdgDataHome) {
    struct Case {
        std::optional<std::string> xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/spanwright"},
        {"/srv/data/", "/srv/data/spanwright"},
        {std::nullopt, "/home/ada/.local/share/spanwright"},
        {"", "/home/ada/.local/share/spanwright"},
        {"relative/data", "/home/ada/.local/share/spanwright"},
    };
    // HOME is fixed first, so the fallback path does not depend on who runs the test.
    setenv("HOME", "/home/ada", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? "XDG_DATA_HOME='" + *c.xdg + "'" : "XDG_DATA_HOME unset");
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        // lexically_normal works on the text of the path alone, so none of these folders has to
        // exist.
        EXPECT_EQ(PlayerPrefs::DefaultDataDir().lexically_normal(), c.expected);
    }
}

// FileIn only appends the file name: a relative folder stays relative and is not resolved against
// the working directory.
TEST_F(PrefsPaths, SettingsFileSitsInTheDataDir) {
    EXPECT_EQ(PlayerPrefs::FileIn("/srv/data/spanwright"), fs::path("/srv/data/spanwright/settings.db"));
    EXPECT_EQ(PlayerPrefs::FileIn("saves"), fs::path("saves/settings.db"));
}

}  // namespace
}  // namespace sw::test
