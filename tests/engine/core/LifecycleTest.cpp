#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace sw;

namespace {

std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string id = "r";
    int value = 0;
    int valueSeenInAwake = -1;
    void Awake() override {
        valueSeenInAwake = value;
        g_calls.push_back(id + ".Awake");
    }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class CoreLifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

TEST_F(CoreLifecycle, HooksRunInOrderAcrossFrames) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    r->SetEnabled(false);
    engine.Frame(0.02f);
    r->SetEnabled(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    g_calls.clear();
    Destroy(go);
    engine.Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                                 "r.OnDestroy"}));
}

TEST_F(CoreLifecycle, ConstructionDefersAwakeUntilFieldsAreSet) {
    Recorder* r = nullptr;
    {
        ConstructionScope scope;
        r = GameObject::Create("A")->AddComponent<Recorder>();
        r->value = 42;
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(r->valueSeenInAwake, 42);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(CoreLifecycle, InactiveObjectsWaitAndGetNoCalls) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", &parent->transform);
    child->AddComponent<Recorder>();
    engine.Frame(0.02f);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.Frame(0.02f);
    EXPECT_EQ(g_calls.size(), 6u);
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(CoreLifecycle, DestructionTakesEffectAtEndOfFrame) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            sawVictimAfterDestroy = GameObject::Find("Victim") != nullptr;
            victim = nullptr;
        }
    };
    GameObject* victim = GameObject::Create("Victim");
    GameObject* kid = GameObject::Create("Kid", &victim->transform);
    auto* rec = kid->AddComponent<Recorder>();
    Ref<GameObject> ref = victim;
    Ref<Recorder> recRef = rec;
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    killer->victim = victim;
    engine.Frame(0.02f);
    EXPECT_TRUE(killer->sawVictimAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_EQ(GameObject::Find("Kid"), nullptr);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.OnDestroy"), 1);
}

TEST_F(CoreLifecycle, DestroyedComponentIsGoneFromLookupsAtOnce) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    engine.Frame(0.02f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Update"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.OnDestroy"), 1);
}

TEST_F(CoreLifecycle, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    struct Case {
        float scale;
        float frameDt;
        int frames;
        int expectedSteps;
    };
    for (Case c : {Case{1, 0.02f, 50, 50}, Case{0.5f, 0.02f, 50, 25}, Case{0, 0.02f, 50, 0},
                   Case{1, 0.01f, 100, 50}, Case{1, 1.0f, 1, 16}}) {
        auto* counter = GameObject::Create("C")->AddComponent<Counter>();
        engine.Frame(0);  // Start
        Time::timeScale = c.scale;
        for (int i = 0; i < c.frames; ++i) engine.Frame(c.frameDt);
        EXPECT_EQ(counter->steps, c.expectedSteps) << "scale " << c.scale << " dt " << c.frameDt;
        Time::timeScale = 1;
        Destroy(counter->gameObject);
        engine.Frame(0);
    }
}

TEST_F(CoreLifecycle, LookupsFindActiveObjectsOnlyUnlessAsked) {
    GameObject* a = GameObject::Create("Node");
    a->tag = "NonSnap";
    GameObject* b = GameObject::Create("Node");
    b->tag = "NonSnap";
    b->AddComponent<Recorder>();
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("Node"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("NonSnap").size(), 1u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
    GameObject* c = GameObject::Create("Child", &a->transform);
    GameObject::Create("Grand", &c->transform);
    EXPECT_NE(GameObject::Find("Node/Child/Grand"), nullptr);
    EXPECT_EQ(GameObject::Find("Node/Missing"), nullptr);
}

// Type look-ups are served from lists kept up to date as components come and go: a look-up
// made while a scene is built (each new component's Awake asks) sees every component made so
// far, in creation order, and never one that is gone.
struct Probe : Component {
    int id = 0;
    size_t seenInAwake = 0;
    void Awake() override { seenInAwake = FindObjectsOfType<Probe>(true).size(); }
};
struct LoudProbe : Probe {};

std::vector<int> ProbeIds(bool includeInactive = false) {
    std::vector<int> ids;
    for (Probe* p : FindObjectsOfType<Probe>(includeInactive)) ids.push_back(p->id);
    return ids;
}

TEST_F(CoreLifecycle, TypeLookupsStayCurrentWhileComponentsComeAndGo) {
    // Outside a construction scope each Awake runs at once and sees the probes before it.
    std::vector<Probe*> probes;
    for (int i = 0; i < 3; ++i) {
        Probe* p = GameObject::Create("P")->AddComponent<Probe>();
        p->id = i;
        probes.push_back(p);
        EXPECT_EQ(p->seenInAwake, static_cast<size_t>(i + 1));
    }
    // Inside one, Awake waits for the whole batch; look-ups between additions see each new one.
    {
        ConstructionScope scope;
        for (int i = 3; i < 6; ++i) {
            Probe* p = (i == 4 ? GameObject::Create("L")->AddComponent<LoudProbe>()
                               : GameObject::Create("P")->AddComponent<Probe>());
            p->id = i;
            probes.push_back(p);
            EXPECT_EQ(ProbeIds().back(), i);
            EXPECT_EQ(FindObjectsOfType<Probe>().size(), static_cast<size_t>(i + 1));
        }
    }
    for (int i = 3; i < 6; ++i) EXPECT_EQ(probes[i]->seenInAwake, 6u);
    EXPECT_EQ(ProbeIds(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(FindObjectsOfType<LoudProbe>().size(), 1u);
    EXPECT_EQ(FindObjectOfType<LoudProbe>()->id, 4);

    // A removed object's components leave look-ups at the end of the frame, one removed now
    // at once; an inactive one is found only when asked for.
    Destroy(probes[1]->gameObject);
    engine.DestroyImmediate(probes[4]);
    probes[2]->gameObject->SetActive(false);
    EXPECT_EQ(ProbeIds(), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_EQ(ProbeIds(true), (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(FindObjectOfType<LoudProbe>(), nullptr);
    engine.Frame(0.02f);
    EXPECT_EQ(ProbeIds(true), (std::vector<int>{0, 2, 3, 5}));
    // After the removal, new components still join at the end.
    Probe* late = GameObject::Create("P")->AddComponent<LoudProbe>();
    late->id = 6;
    EXPECT_EQ(late->seenInAwake, 5u);
    EXPECT_EQ(ProbeIds(true), (std::vector<int>{0, 2, 3, 5, 6}));
    EXPECT_EQ(FindObjectOfType<LoudProbe>(), late);
    engine.Frame(0.02f);
    EXPECT_EQ(ProbeIds(), (std::vector<int>{0, 3, 5, 6}));
}

// The engine calls a per-frame hook only on classes that define it; a hook defined by a base
// class, or declared private or protected, still counts.
struct CountsUpdates : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct InheritsItsUpdate : CountsUpdates {
    int lates = 0;
    void LateUpdate() override { ++lates; }
};
class HidesItsHooks : public Component {
public:
    int steps = 0, updates = 0;

private:
    void FixedUpdate() override { ++steps; }

protected:
    void Update() override { ++updates; }
};

TEST_F(CoreLifecycle, HooksReachClassesThatDefineThemHoweverDeclared) {
    auto* a = GameObject::Create("A")->AddComponent<CountsUpdates>();
    auto* b = GameObject::Create("B")->AddComponent<InheritsItsUpdate>();
    auto* c = GameObject::Create("C")->AddComponent<HidesItsHooks>();
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    // The first frame runs Start, then its step and frame like every other.
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 3);
    EXPECT_EQ(b->lates, 3);
    EXPECT_EQ(c->steps, 3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(c->Hooks() & kHookLateUpdate, 0);
}

// A component look-up is answered from what the object holds now: additions, removals now or at
// the end of the frame, and removal of the whole object all show at once.
TEST_F(CoreLifecycle, ComponentLookupsFollowAdditionsAndRemovals) {
    GameObject* go = GameObject::Create("Holder");
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    auto* loud = go->AddComponent<LoudProbe>();
    EXPECT_EQ(go->GetComponent<Probe>(), loud);
    EXPECT_EQ(go->GetComponent<LoudProbe>(), loud);
    auto* plain = go->AddComponent<Probe>();
    EXPECT_EQ(go->GetComponent<Probe>(), loud);  // the first of its type
    Destroy(loud);
    EXPECT_EQ(go->GetComponent<Probe>(), plain);
    EXPECT_EQ(go->GetComponent<LoudProbe>(), nullptr);
    engine.Frame(0.02f);
    EXPECT_EQ(go->GetComponent<Probe>(), plain);
    engine.DestroyImmediate(plain);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    auto* again = go->AddComponent<LoudProbe>();
    EXPECT_EQ(go->GetComponent<Probe>(), again);
    // Hooks that run while the object goes find nothing that is going with it.
    struct Watcher : Component {
        bool sawProbe = true;
        void OnDestroy() override { sawProbe = GetComponent<Probe>() != nullptr; }
    };
    auto* watcher = go->AddComponent<Watcher>();
    ASSERT_EQ(go->GetComponent<Probe>(), again);
    engine.DestroyImmediate(go);
    EXPECT_FALSE(watcher->sawProbe);
}

}  // namespace
