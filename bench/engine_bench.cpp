// Frame cost of the engine runtime and speed of the saved-settings store.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace sw;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime; }
};

void BM_Frame10kObjects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) GameObject::Create("Obj")->AddComponent<Spinner>();
    engine.Frame(0.02f);
    for (auto _ : state) engine.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10kObjects)->Unit(benchmark::kMicrosecond);

std::filesystem::path TempStore() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("spanwright-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_SettingsWrite(benchmark::State& state) {
    auto dir = TempStore();
    PlayerPrefs::Open(PlayerPrefs::FileIn(dir));
    int i = 0;
    for (auto _ : state) PlayerPrefs::SetInt("score1A", ++i);
    state.SetItemsProcessed(state.iterations());
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

void BM_SettingsRead(benchmark::State& state) {
    auto dir = TempStore();
    PlayerPrefs::Open(PlayerPrefs::FileIn(dir));
    PlayerPrefs::SetInt("score1A", 42);
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("score1A"));
    state.SetItemsProcessed(state.iterations());
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
