// Settings store speed: how long a durable write and a read take on this machine's disk, and
// what the journal choice costs. Files go under $TMPDIR (or /tmp); point TMPDIR at the disk
// the game saves to for numbers that mean something.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using sw::PlayerPrefs;

fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "spanwright-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// About as many keys as a finished campaign leaves behind (stars, times, options).
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 256; ++i) keys.push_back("level." + std::to_string(i) + ".stars");
    return keys;
}

void BM_SetInt(benchmark::State& state) {
    const fs::path dir = MakeFolder();
    if (!PlayerPrefs::Open(PlayerPrefs::FileIn(dir))) state.SkipWithError("cannot open the store");
    const auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(keys[i % keys.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SetInt)->UseRealTime();

void BM_SetString(benchmark::State& state) {
    const fs::path dir = MakeFolder();
    if (!PlayerPrefs::Open(PlayerPrefs::FileIn(dir))) state.SkipWithError("cannot open the store");
    const auto keys = Keys();
    // The value changes every time: SQLite skips writing a row that is byte-identical, which
    // would time a write that never reaches the disk.
    std::string value = "Suspension bridge over the canyon, 3 stars, 000000";
    int i = 0;
    for (auto _ : state) {
        const std::string n = std::to_string(i);
        value.replace(value.size() - n.size(), n.size(), n);
        PlayerPrefs::SetString(keys[i % keys.size()], value);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SetString)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    const fs::path dir = MakeFolder();
    if (!PlayerPrefs::Open(PlayerPrefs::FileIn(dir))) state.SkipWithError("cannot open the store");
    const auto keys = Keys();
    for (size_t k = 0; k < keys.size(); ++k) PlayerPrefs::SetInt(keys[k], static_cast<int>(k));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(keys[i % keys.size()]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_GetInt);

// The in-memory store tools get without Open(): a write with no file behind it.
void BM_SetIntInMemory(benchmark::State& state) {
    PlayerPrefs::Close();
    const auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(keys[i % keys.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntInMemory);

// The same durable upsert on a bare connection per journal setup, to back the choice of
// WAL + synchronous=FULL: 0 = rollback journal + FULL, 1 = WAL + FULL, 2 = WAL + NORMAL
// (not durable against power loss, shown for scale).
void BM_JournalChoice(benchmark::State& state) {
    static const char* kSetup[] = {"PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;",
                                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;",
                                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"};
    static const char* kLabel[] = {"rollback+FULL", "WAL+FULL", "WAL+NORMAL"};
    const fs::path dir = MakeFolder();
    sqlite3* db = nullptr;
    sqlite3_open((dir / "journal.db").c_str(), &db);
    sqlite3_exec(db, kSetup[state.range(0)], nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, 'int', ?2) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    const auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i % keys.size()];
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, i);
        const int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (rc != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        ++i;
    }
    state.SetLabel(kLabel[state.range(0)]);
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    fs::remove_all(dir);
}
BENCHMARK(BM_JournalChoice)->DenseRange(0, 2)->UseRealTime();

}  // namespace
