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

}  // namespace
