// The stage's look on the real templates and stages, headless (null renderer): the world each
// map wears, the ground as drawn against the ground that collides, one look per phase, and
// the effects of a break, a fall into water and a finish.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "../vehicles/TrafficStage.h"
#include "content/BridgeBuilder.h"
#include "content/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSystem.h"
#include "presentation/look/BridgeLooks.h"
#include "presentation/look/Effects.h"
#include "presentation/look/VehicleLooks.h"
#include "presentation/look/Water.h"
#include "presentation/look/World.h"
#include "presentation/look/WorldLook.h"
#include "simulation/HingeController.h"

namespace sw {
namespace {

using test::StageHarness;
using test::TrafficData;
using test::TrafficStage;

std::filesystem::path Source(const std::string& rel) {
    return std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / rel;
}

StageData Load(const std::string& codeOrPath) {
    std::string error;
    auto d = LoadStage(codeOrPath, error);
    EXPECT_TRUE(d) << error;
    return d ? *d : StageData{};
}

// The height of a drawn mesh's surface straight above or below (x, z), or -inf where it has none.
float SurfaceHeight(const GameObject* go, float x, float z) {
    const auto* f = go ? go->GetComponent<MeshFilter>() : nullptr;
    if (!f || !f->mesh) return -INFINITY;
    const Mesh& m = *f->mesh;
    float best = -INFINITY;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        Vec3 a = go->transform.TransformPoint(m.vertices[m.triangles[t]]);
        Vec3 b = go->transform.TransformPoint(m.vertices[m.triangles[t + 1]]);
        Vec3 c = go->transform.TransformPoint(m.vertices[m.triangles[t + 2]]);
        // Barycentric coordinates in the x-z plane.
        float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::fabs(d) < 1e-9f) continue;
        float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        if (u < -1e-4f || v < -1e-4f || u + v > 1 + 1e-4f) continue;
        best = std::max(best, a.y * u + b.y * v + c.y * (1 - u - v));
    }
    return best;
}

// The drawn ground's top at x on the stage's own plane (z = 0).
float DrawnGround(float x) {
    float best = -INFINITY;
    for (const char* part : {"GroundTop", "GroundFloor", "GroundWalls"})
        for (GameObject* go : Engine::Current()->Objects())
            if (go->IsAlive() && go->name == part) best = std::max(best, SurfaceHeight(go, x, 0));
    return best;
}

std::filesystem::path WriteStage(test::Harness& h, const std::string& name, const std::string& text) {
    auto p = h.TempDir() / name;
    std::ofstream(p) << text;
    return p;
}

// ------------------------------------------------------------------ themes

// Every map has its own look, chosen by the whole map number: maps 10 to 16 are not map 1.
TEST(Look, EveryMapHasItsOwnThemeByItsWholeNumber) {
    std::set<std::string> names;
    for (int map = 1; map <= look::kThemeCount; ++map) names.insert(look::ThemeForMap(map).name);
    EXPECT_EQ(names.size(), static_cast<size_t>(look::kThemeCount));

    // Through the stage file and the scene: a stage of map 12 wears map 12's look.
    test::Harness scratch;
    StageData base = Load("1A");
    for (const char* code : {"1A", "10C", "12A", "16H"}) {
        StageData d = base;
        int map = 0, letter = 0;
        ASSERT_TRUE(ParseStageCode(code, map, letter));
        d.code = code;
        d.map = map;
        StageHarness h(d);
        auto* look = FindObjectOfType<look::WorldLook>();
        ASSERT_NE(look, nullptr) << code;
        EXPECT_STREQ(look->theme.name, look::ThemeForMap(map).name) << code;
    }
}

// A stage file's "theme" borrows another map's look; without it the stage wears its own map's.
TEST(Look, ThemeFieldOfTheStageFileChoosesTheLook) {
    test::Harness h0;
    std::string text;
    {
        std::ifstream in(Source("data/stages/1A.json"));
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    text.replace(text.find("\"title\""), 7, "\"theme\": 7, \"title\"");
    auto path = WriteStage(h0, "themed.json", text);
    StageData d = Load(path.string());
    EXPECT_EQ(d.map, 1);
    EXPECT_EQ(d.theme, 7);
    StageHarness h(d);
    auto* look = FindObjectOfType<look::WorldLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_STREQ(look->theme.name, look::ThemeForMap(7).name);
}

// Each of the sixteen looks builds its world: ground, scenery behind the stage, sky settings;
// water where the stage has it.
TEST(Look, EachThemeBuildsItsWorld) {
    for (int n = 1; n <= look::kThemeCount; ++n) {
        SCOPED_TRACE(n);
        char file[64];
        std::snprintf(file, sizeof file, "tests/data/themes/theme%02d.json", n);
        StageData d = Load(Source(file).string());
        ASSERT_EQ(d.map, n);
        StageHarness h(d);
        GameObject* world = GameObject::Find("World");
        ASSERT_NE(world, nullptr);
        GameObject* ground = GameObject::Find("Ground");
        GameObject* scenery = GameObject::Find("Scenery");
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(scenery, nullptr);
        // Drawing order: the ground that hides what is behind it, the scenery, the ground's
        // front strip (which hides nothing), then the stage.
        auto sceneryRenderers = scenery->GetComponentsInChildren<MeshRenderer>(true);
        EXPECT_GE(sceneryRenderers.size(), 3u);
        int sceneryOrder = sceneryRenderers.front()->sortingOrder;
        for (MeshRenderer* r : sceneryRenderers)
            EXPECT_EQ(r->sortingOrder, sceneryOrder) << r->gameObject->name;
        for (Renderer* r : ground->GetComponentsInChildren<Renderer>(true)) {
            if (r->material->depthWrite)
                EXPECT_LT(r->sortingOrder, sceneryOrder) << r->gameObject->name;
            else
                EXPECT_GT(r->sortingOrder, sceneryOrder) << r->gameObject->name;
            EXPECT_LT(r->sortingOrder, 0);
        }
        EXPECT_EQ(GameObject::Find("Water") != nullptr, d.water);
        EXPECT_TRUE(RenderSettings::sky.enabled);
        EXPECT_TRUE(RenderSettings::fog);
        const look::Theme& t = look::ThemeForMap(n);
        EXPECT_EQ(RenderSettings::fogColor, t.fogColor);
        // The terrain's own strip gives way to the drawn ground.
        GameObject* terrain = GameObject::Find("Terrain");
        ASSERT_NE(terrain, nullptr);
        EXPECT_FALSE(terrain->GetComponent<MeshRenderer>()->Enabled());
    }
}

// Leaving a stage for a scene without a world gives the renderer its plain settings back.
TEST(Look, SettingsGoWithTheWorld) {
    {
        StageHarness h(Load("1A"));
        EXPECT_TRUE(RenderSettings::sky.enabled);
        Destroy(GameObject::Find("World"));
        h.Frames(1);
        EXPECT_FALSE(RenderSettings::sky.enabled);
        EXPECT_FALSE(RenderSettings::fog);
    }
}

// Where nothing draws, nothing of the look is built; on the null renderer the world is built
// but no texture is painted.
TEST(Look, HeadlessRunsPayForNoLooks) {
    {
        Engine engine;
        AddGameSystems(engine, true);
        RegisterStageScene(Load("1A"));
        SceneManager::LoadScene("1A");
        for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
        ASSERT_NE(CurrentStage(), nullptr);
        EXPECT_EQ(GameObject::Find("World"), nullptr);
        EXPECT_EQ(FindObjectOfType<look::WorldLook>(), nullptr);
    }
    StageHarness h(Load("1A"));
    ASSERT_NE(GameObject::Find("World"), nullptr);
    for (Renderer* r : GameObject::Find("World")->GetComponentsInChildren<Renderer>(true)) {
        if (!r->material) continue;
        EXPECT_EQ(r->material->mainTexture, nullptr) << r->gameObject->name;
    }
}

// ------------------------------------------------------------------ ground

// The ground that is drawn is the ground that collides: a car that falls into the gap of the
// first stage comes to rest with its wheels on the drawn floor, not inside it.
TEST(Look, FallenCarRestsOnTheDrawnFloor) {
    StageData d = Load("1A");
    TrafficStage s(d);
    s.Settle();
    // The drawn ground follows the terrain's profile on the stage's plane.
    for (float x : {-8.0f, -4.0f, -3.5f, -2.0f, 0.0f, 2.5f, 6.0f})
        EXPECT_NEAR(DrawnGround(x), look::ProfileHeight(d.terrainHeights, d.terrainSeparation, x), 1e-3f)
            << x;
    s.Play();
    s.StartControl()->Switch(true);
    s.Seconds(7);
    NewPower* car = s.Vehicle();
    ASSERT_NE(car, nullptr);
    ASSERT_LT(car->transform->Position().y, -2) << "the car should be in the gap";
    for (WheelCollider* w : car->gameObject->GetComponentsInChildren<WheelCollider>(true)) {
        Vec3 p;
        Quat q;
        w->GetWorldPose(p, q);
        float floor = DrawnGround(p.x);
        EXPECT_GE(p.y - w->radius, floor - 0.06f) << "wheel inside the floor";
        EXPECT_LE(p.y - w->radius, floor + 0.5f) << "the car rests on the floor";
    }
}

// A waiting vehicle's springs are unloaded, so its wheels hang; its body is drawn riding on
// them all the same, waiting and driving, and never farther from its body than the springs give.
TEST(Look, VehicleBodyIsDrawnOnItsWheels) {
    for (const char* kind : {"car", "van", "truck", "tractor"}) {
        SCOPED_TRACE(kind);
        TrafficStage s(TrafficData({test::Vehicle(kind)}));
        s.Settle();
        auto* sprung = s.Vehicle()->GetComponent<look::SprungBody>();
        ASSERT_NE(sprung, nullptr);
        ASSERT_GT(sprung->sag, 0.1f);
        auto check = [&] {
            float sum = 0;
            for (WheelCollider* w : sprung->wheels) {
                Vec3 p;
                Quat q;
                w->GetWorldPose(p, q);
                sum += s.Vehicle()->transform->InverseTransformPoint(p).y;
            }
            float wheel = sum / sprung->wheels.size();
            // The body's arches were drawn about a wheel centre at restWheelY + sag.
            EXPECT_NEAR(sprung->restWheelY + sprung->sag + sprung->Offset(), wheel, 0.02f);
            EXPECT_LE(std::fabs(sprung->Offset()), sprung->sag + 1e-4f);
        };
        check();
        EXPECT_LT(sprung->Offset(), -0.5f * sprung->sag)
            << "a waiting vehicle's body is drawn down on its wheels";
        s.Play();
        s.StartControl()->Switch(true);
        s.Seconds(1.5f);
        check();
    }
}

// ------------------------------------------------------------------ bridge

bool Drawn(const GameObject* go) {
    if (!go || !go->ActiveInHierarchy()) return false;
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(false))
        if (r->Enabled()) return true;
    return false;
}

// One look per phase: the drawing while building, the solid bridge in the run, the drawing again
// after it.
TEST(Look, OneLookPerPhase) {
    StageHarness h(test::SmallStage());
    h.DrawBeam("road", {-4, 0}, {-2, 0});
    h.DrawBeam("steel1", {-4, 0}, {-3, 1});
    h.Frames(2);
    auto beams = h.setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true);
    ASSERT_EQ(beams.size(), 2u);
    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE(phase);
        const bool run = phase == 1;
        if (phase == 1) h.TestBridge();
        if (phase == 2) h.BackToDraw();
        h.Frames(2);
        for (BridgeBeam* b : beams) {
            Transform* bar = &b->BeamObj->transform;
            EXPECT_EQ(Drawn(bar->Find("Bar2D")->gameObject), !run) << b->gameObject->name;
            EXPECT_EQ(Drawn(b->EndObj->transform.Find("Dot")->gameObject), !run);
            EXPECT_EQ(Drawn(b->EndObj->transform.Find("Pack3D")->gameObject), run);
            int pieces = 0;
            for (int i = 0; i < bar->ChildCount(); ++i) {
                GameObject* c = bar->GetChild(i)->gameObject;
                if (c->name.rfind("Road", 0) == 0 && Drawn(c)) ++pieces;
            }
            EXPECT_EQ(pieces, run ? 1 : 0) << b->gameObject->name;
        }
        GameObject* grid = GameObject::Find("DraftGrid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetComponent<MeshRenderer>()->Enabled(), !run);
    }
}

// The solid members of a run are drawn at their own size, whatever width the bar is drawn at:
// a steel profile about as deep as the drawing's bar, strong steel deeper, the road's railing
// about half a unit high.
TEST(Look, RunMembersAreDrawnAtTheirOwnSize) {
    StageHarness h(test::SmallStage());
    h.DrawBeam("road", {-4, 0}, {-2, 0});
    h.DrawBeam("steel1", {-4, 0}, {-3, 1});
    h.DrawBeam("steel2", {-3, 1}, {-2, 0});
    h.Frames(2);
    h.TestBridge();
    h.Frames(2);
    // How far the drawn piece reaches across its beam, in world units: the extent of its meshes'
    // vertices along the bar's cross direction.
    auto across = [](Transform* bar) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < bar->ChildCount(); ++i) {
            GameObject* piece = bar->GetChild(i)->gameObject;
            if (piece->name.rfind("Road", 0) != 0 || !Drawn(piece)) continue;
            const Vec3 side = bar->Right();
            for (MeshFilter* f : piece->GetComponentsInChildren<MeshFilter>(false))
                for (const Vec3& v : f->mesh->vertices) {
                    float d = Vec3::Dot(f->transform->TransformPoint(v) - bar->Position(), side);
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
        }
        return std::pair<float, float>{lo, hi};
    };
    std::map<std::string, float> depth;
    for (BridgeBeam* b : h.setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true)) {
        auto [lo, hi] = across(&b->BeamObj->transform);
        depth[b->gameObject->name.substr(0, 6)] = hi - lo;
    }
    ASSERT_EQ(depth.size(), 3u);
    EXPECT_GT(depth["Steel1"], 0.1f) << "a steel profile, not a hairline";
    EXPECT_LT(depth["Steel1"], 0.25f);
    EXPECT_GT(depth["Steel2"], 1.3f * depth["Steel1"]) << "strong steel visibly heavier";
    EXPECT_GT(depth["RoadBe"], 0.5f) << "railing over the girder";
    EXPECT_LT(depth["RoadBe"], 1.0f);
}

// ------------------------------------------------------------------ effects

// A bare deck over the first stage's gap breaks; each broken joint throws its sparks.
TEST(Look, BreakThrowsSparks) {
    StageData d = Load("1A");
    TrafficStage s(d);
    BridgePlan deck;
    for (int x = -4; x < 4; ++x) deck.beams.push_back({"road", {float(x), 0}, {float(x + 1), 0}});
    s.Build(deck);
    s.Settle();
    s.Play();
    s.StartControl()->Switch(true);
    int broken = 0, showering = 0;
    for (int i = 0; i < 400 && broken == 0; ++i) {
        s.Frames(1);
        for (HingeController* hc : FindObjectsOfType<HingeController>(true)) broken += hc->Broken;
    }
    ASSERT_GE(broken, 1) << "the bare deck should break";
    s.Frames(2);
    for (look::BreakSparks* sp : FindObjectsOfType<look::BreakSparks>())
        if (auto* p = sp->GetComponent<ParticleRenderer>(); p && p->Count() > 0) ++showering;
    EXPECT_GE(showering, 1);
    // Back to building: the effects are put away with the run.
    s.BackToDraw();
    s.Frames(2);
    EXPECT_TRUE(FindObjectsOfType<look::BreakSparks>().empty());
}

// A car that falls into water throws spray once; with no water nothing splashes.
TEST(Look, FallIntoWaterSplashes) {
    for (bool water : {true, false}) {
        SCOPED_TRACE(water);
        StageData d = TrafficData({test::Vehicle("car")});
        d.fallDepth = -4.5f;  // below the water, so the car is seen going in
        d.water = water;
        d.waterLevel = -3;
        TrafficStage s(d);
        s.Settle();
        s.Play();
        s.StartControl()->Switch(true);
        s.Seconds(6);
        auto* w = FindObjectOfType<look::WaterSurface>();
        if (!water) {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->Spans().size(), 1u);
        EXPECT_NEAR(w->Spans()[0].x, -3.4f, 1e-3f);  // the walls fall from 0 to -5 between x = 3 and 4
        EXPECT_NEAR(w->Spans()[0].y, 3.4f, 1e-3f);
        EXPECT_EQ(w->Splashes(), 1);
    }
}

// The finish is celebrated once a run passes, and again in a later run.
TEST(Look, FinishIsCelebratedEachPassingRun) {
    StageData d = TrafficData({test::Vehicle("car")});
    TrafficStage s(d);
    s.Build(test::TrussBridge());
    s.Settle();
    auto* party = FindObjectOfType<look::FinishCelebration>();
    ASSERT_NE(party, nullptr);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        s.Play();
        s.Frames(2);
        s.StartControl()->Switch(true);
        for (int i = 0; i < 900 && CurrentRunResult() != RunResult::Passed; ++i) s.Frames(1);
        ASSERT_EQ(CurrentRunResult(), RunResult::Passed);
        s.Frames(2);
        EXPECT_EQ(party->Celebrations(), run);
        EXPECT_GT(party->GetComponent<ParticleRenderer>()->Count(), 100);
        s.Seconds(1);
        EXPECT_EQ(party->Celebrations(), run) << "once per run";
        // The finish panel's button lets the vehicle go again; then back to building.
        s.Vehicle()->OffFinish();
        s.StartControl()->Switch(false);
        s.Frames(3);
        s.BackToDraw();
        s.Seconds(1);
    }
}

}  // namespace
}  // namespace sw
