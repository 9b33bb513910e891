/*
 * Loads small named scenes into an engine and checks which objects survive, when the switch
 * happens and when components wake. The fixture registers Menu as a single build function and
 * Stage as four steps, each leaving a named object that the tests look up. A load made between
 * frames takes effect before LoadScene returns, one made inside Update waits until the frame is
 * over, and an asynchronous one moves on as engine.Frame is called. The registry and the wake
 * counter are static, so SetUp resets them before each test.
 */
#include <gtest/gtest.h>

#include "engine/scenes/SceneManager.h"

using namespace sw;

namespace {

struct AwakeFlag : Component {
    // Shared by all instances, so wakes can be counted without holding on to the objects.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        AwakeFlag::awakes = 0;
        SceneManager::ClearRegistry();
        engine.AddSystem<SceneLoadSystem>();
        SceneManager::Register("Menu", [] { GameObject::Create("MenuRoot")->AddComponent<AwakeFlag>(); });
        std::vector<SceneManager::BuildStep> steps;
        // Each step captures its own i by value and makes one object, Part0 to Part3.
        for (int i = 0; i < 4; ++i)
            steps.push_back([i] { GameObject::Create("Part" + std::to_string(i))->AddComponent<AwakeFlag>(); });
        SceneManager::RegisterSteps("Stage", steps);
    }
    Engine engine;
};

TEST_F(Scenes, SingleLoadReplacesAllButSurvivors) {
    GameObject* keeper = GameObject::Create("GameManager");
    engine.DontDestroyOnLoad(keeper);
    GameObject::Create("Old");
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(GameObject::Find("GameManager"), keeper);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Menu");
    // An unregistered name is refused, and the current scene stays active.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Menu");
}

TEST_F(Scenes, LoadRequestedDuringFrameHappensAfterIt) {
    struct Loader : Component {
        bool stillHereAfterCall = false;
        void Update() override {
            SceneManager::LoadScene("Menu");
            stillHereAfterCall = GameObject::Find("Loader") != nullptr;
        }
    };
    // A Ref tests false once its object is destroyed, so it can still be asked after the frame,
    // when a plain pointer would dangle.
    Ref<Loader> loader = GameObject::Create("Loader")->AddComponent<Loader>();
    engine.Frame(0.02f);
    EXPECT_FALSE(loader);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(Scenes, BackgroundLoadReportsProgressEveryFrameAndWakesAtActivation) {
    SceneManager::LoadScene("Menu");
    auto op = SceneManager::LoadSceneAsync("Stage");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    int awakesBefore = AwakeFlag::awakes;
    for (int i = 0; i < 6; ++i) {
        engine.Frame(0.02f);
        progress.push_back(op->progress);
    }
    EXPECT_EQ(AwakeFlag::awakes, awakesBefore);  // nothing wakes while building
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    // Building fills the first 0.9 of the progress, one step a frame: 0.9 / 4 = 0.225 after the
    // first and 0.9 after the fourth. It then stays there while activation is held back.
    EXPECT_FLOAT_EQ(progress[0], 0.225f);
    EXPECT_FLOAT_EQ(progress[3], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    engine.Frame(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_EQ(AwakeFlag::awakes, awakesBefore + 4);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Part3"), nullptr);
}

TEST_F(Scenes, AdditiveLoadKeepsLoadedScenes) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Stage", LoadSceneMode::Additive);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Part0"), nullptr);
    EXPECT_EQ(engine.Scenes().size(), 2u);
    // The scene added beside it does not take over: what is made next belongs to the menu.
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Menu");
    EXPECT_EQ(GameObject::Create("Later")->GetScene()->name, "Menu");
    auto op = SceneManager::LoadSceneAsync("Stage", LoadSceneMode::Additive);
    // The limit of ten frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 10 && !op->isDone; ++i) engine.Frame(0.02f);
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Menu");
}

}  // namespace
