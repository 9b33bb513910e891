// Frames per second of the game window at 1280 x 720, uncapped, in two scenes: 200 lit turning
// boxes, 50 lines and an interface canvas of 40 widgets (buttons with labels, sliders); and the
// largest stage of the game in its map's look, its hint bridge built and the traffic crossing it
// in a test run (sky, fog, scenery, ground, the solid bridge, vehicles and their effects).
// Needs a display; without one it runs itself again under xvfb-run (software GL then, as on
// CI). Last line: "render fps=<boxes> stage fps=<stage>".
//
//   build/bench/render_bench [--benchmark_min_time=5] [--stage CODE_OR_FILE] [--stage-only]

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/BridgeScript.h"
#include "content/GameRuntime.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "outcome/RunOutcome.h"
#include "shell/SingleBar.h"

namespace {

using namespace sw;

class Spin : public Component {
  public:
    float speed = 20;
    void Update() override {
        transform->SetRotation(Quat::AngleAxis(speed * Time::deltaTime, {0.2f, 1, 0.1f}) *
                               transform->Rotation());
    }
};

// A canvas of 40 interface widgets: buttons with labels, images, and sliders with fills.
void BuildWidgets() {
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<RectTransform>();
    for (int i = 0; i < 40; ++i) {
        float x = 20.0f + (i % 10) * 124.0f, y = 20.0f + (i / 10) * 38.0f;
        GameObject* w = GameObject::Create("Widget", &canvasGo->transform);
        auto* rt = w->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {110, 32};
        auto* img = w->AddComponent<Image>();
        img->color = Color(0.15f + 0.02f * (i % 8), 0.2f, 0.3f, 0.85f);
        if (i % 4 == 0) {
            auto* slider = w->AddComponent<Slider>();
            GameObject* fill = GameObject::Create("Fill", &w->transform);
            fill->AddComponent<RectTransform>();
            fill->AddComponent<Image>()->color = Color(0.9f, 0.8f, 0.2f, 1);
            slider->fillRect = fill->GetComponent<RectTransform>();
            slider->SetValue(0.25f * (i % 5));
        } else {
            w->AddComponent<Button>();
            GameObject* label = GameObject::Create("Label", &w->transform);
            label->AddComponent<RectTransform>()->StretchToParent();
            auto* t = label->AddComponent<Text>();
            t->text = "Button " + std::to_string(i);
            t->alignment = TextAnchor::MiddleCenter;
            t->color = Color::White();
        }
    }
}

void BuildScene() {
    ConstructionScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 0, -22});
    cam->AddComponent<Camera>()->backgroundColor = Color::FromBytes(36, 40, 48);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform.SetEulerAngles({40, 30, 0});
    sun->AddComponent<Light>();

    auto box = MeshFactory::Box();  // one mesh, as templates share theirs
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform.SetPosition({-19 + (i % 20) * 2.0f, -8 + (i / 20) * 1.8f, 0});
        go->transform.SetLocalScale({1.2f, 1.2f, 1.2f});
        go->AddComponent<MeshFilter>(box);
        auto m = std::make_shared<Material>(
            Color(0.3f + 0.7f * (i % 7) / 6.0f, 0.4f, 0.9f - 0.6f * (i % 5) / 4.0f));
        go->AddComponent<MeshRenderer>(m);
        go->AddComponent<Spin>()->speed = 10.0f + i % 30;
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Line");
        auto* lr = go->AddComponent<LineRenderer>();
        std::vector<Vec3> pts;
        for (int k = 0; k < 8; ++k)
            pts.push_back({-18 + k * 5.0f, -9 + i * 0.38f + std::sin(k + i * 0.5f) * 0.3f, -1});
        lr->SetPositions(pts);
        lr->startWidth = 0.05f;
        lr->endWidth = 0.12f;
        lr->startColor = Color(1, 1, 1);
        lr->endColor = Color(1, 0.8f, 0.2f);
    }

    BuildWidgets();
}

Window* g_window = nullptr;
Engine* g_engine = nullptr;
double g_fps = 0;

void BM_RenderFrame(benchmark::State& state) {
    for (auto _ : state) {
        g_window->PumpEvents();
        g_engine->Frame(1.0f / 60.0f);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_StageRun(benchmark::State& state) {
    for (auto _ : state) {
        g_window->PumpEvents();
        g_engine->Frame(1.0f / 60.0f);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StageRun)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The largest stage of the game (the most beams in its hint bridge) unless one is named.
std::optional<StageData> BenchStage(const std::string& named) {
    std::string error;
    if (!named.empty()) return LoadStage(named, error);
    std::optional<StageData> best;
    for (const auto& e : std::filesystem::directory_iterator(StagesDir())) {
        auto d = LoadStageFile(e.path(), error);
        if (d && (!best || d->hintBridge.beams.size() > best->hintBridge.beams.size())) best = d;
    }
    return best;
}

// Reads the rate the benchmark library measured for the last run.
class FpsReporter : public benchmark::ConsoleReporter {
  public:
    FpsReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("fps");
            if (it != r.counters.end()) g_fps = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Without a display, run again under a virtual one.
int ReexecUnderXvfb(int argc, char** argv) {
    if (std::getenv("SPANWRIGHT_BENCH_XVFB")) {
        std::fprintf(stderr, "render_bench: no display even under xvfb-run\n");
        return 2;
    }
    setenv("SPANWRIGHT_BENCH_XVFB", "1", 1);
    std::vector<char*> args;
    std::string a0 = "xvfb-run", a1 = "-a", a2 = "-s", a3 = "-screen 0 1280x720x24 -nolisten tcp";
    for (std::string* s : {&a0, &a1, &a2, &a3}) args.push_back(s->data());
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::perror("render_bench: cannot run xvfb-run");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string why;
    if (!Window::DisplayAvailable(&why)) return ReexecUnderXvfb(argc, argv);

    benchmark::Initialize(&argc, argv);
    Window window;
    WindowConfig cfg;
    cfg.title = "Spanwright render bench";
    cfg.width = 1280;
    cfg.height = 720;
    cfg.resizable = false;
    cfg.vsync = false;  // measure the renderer, not the display's refresh
    std::string error;
    if (!window.Open(cfg, &error)) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    std::string stageName;
    bool stageOnly = false;  // for profiling the stage alone
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--stage" && i + 1 < argc) stageName = argv[i + 1];
        if (std::string(argv[i]) == "--stage-only") stageOnly = true;
    }
    auto stage = BenchStage(stageName);
    if (!stage) {
        std::fprintf(stderr, "render_bench: no stage to draw\n");
        return 1;
    }
    int fps = 0, stageFps = 0;
    if (!stageOnly) {
        Engine engine;
        engine.AddSystem<InputSystem>();
        engine.AddSystem<UiSystem>();
        RenderSystem* render = engine.AddSystem<RenderSystem>(Backend::OpenGL);
        if (render->Kind() != Backend::OpenGL) {
            std::fprintf(stderr, "render_bench: OpenGL 3.3 is not available\n");
            return 1;
        }
        BuildScene();
        for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);  // uploads and caches settle
        g_window = &window;
        g_engine = &engine;
        FpsReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter, "BM_RenderFrame");
        std::printf("draw calls per frame: %d, renderers: %d, widgets: %d\n", render->Stats().drawCalls,
                    render->Stats().renderersDrawn, render->Stats().overlayQuads);
        fps = static_cast<int>(std::lround(g_fps));
    }
    {
        Engine engine;
        AddGameSystems(engine, false);
        RenderSystem* render = engine.AddSystem<RenderSystem>(Backend::OpenGL);
        RegisterStageScene(*stage);
        SceneManager::LoadScene(stage->code);
        GameObject* driver = GameObject::Create("BridgeScript");
        engine.DontDestroyOnLoad(driver);
        auto* script = driver->AddComponent<BridgeScript>();
        script->plan = stage->hintBridge;
        script->runWhenDone = true;
        // Draw the bridge, start the run and let the traffic get going before measuring.
        int guard = 0;
        while (!script->Done() && guard++ < 5000) engine.Frame(1.0f / 60.0f);
        for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60.0f);
        g_window = &window;
        g_engine = &engine;
        FpsReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter, "BM_StageRun");
        std::printf("stage %s (%zu beams): draw calls per frame: %d, renderers: %d, run %s\n",
                    stage->code.c_str(), stage->hintBridge.beams.size(), render->Stats().drawCalls,
                    render->Stats().renderersDrawn,
                    CurrentRunResult() == RunResult::Running ? "going on" : "ended");
        stageFps = static_cast<int>(std::lround(g_fps));
    }
    benchmark::Shutdown();
    std::printf("render fps=%d stage fps=%d\n", fps, stageFps);
    return 0;
}
