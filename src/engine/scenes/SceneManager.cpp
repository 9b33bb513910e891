/*
 * Turns registered lists of build steps into live scenes. A plain load queues the whole build to
 * run after the frame, while a background load waits in a shared pending list that the load system
 * advances by one step per frame. Both paths run each step through RunStep, which names the scene
 * under construction to the engine, and both end in Finish, which unloads the others if asked and
 * activates the result. The engine must exist before anything is loaded.
 */
#include "engine/scenes/SceneManager.h"

#include <map>

#include "engine/core/Log.h"

namespace sw {
namespace {

// Holds its own copy of the steps, so registering the name again does not disturb a load under
// way. `next` is the index of the step to run next.
struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    std::vector<SceneManager::BuildStep> steps;
    size_t next = 0;
    Scene* scene = nullptr;
    LoadSceneMode mode = LoadSceneMode::Single;
};

std::map<std::string, std::vector<SceneManager::BuildStep>>& Registry() {
    static std::map<std::string, std::vector<SceneManager::BuildStep>> r;
    return r;
}

std::vector<PendingLoad>& Pending() {
    static std::vector<PendingLoad> p;
    return p;
}

// The build scene is set only while the step runs, so it is cleared again before other code gets
// its turn.
void RunStep(Scene* scene, const SceneManager::BuildStep& step) {
    Engine* e = Engine::Current();
    e->SetBuildScene(scene);
    step();
    e->SetBuildScene(nullptr);
}

// Makes a fully built scene live, replacing the others when loading singly.
void Finish(Scene* scene, LoadSceneMode mode) {
    Engine* e = Engine::Current();
    if (mode == LoadSceneMode::Single) {
        for (Scene* s : e->Scenes())
            if (s != scene) e->UnloadScene(s);
    }
    // A scene added beside others leaves the active one as it was: objects made from then on
    // still belong to the scene the player is in.
    if (mode == LoadSceneMode::Single || !e->ActiveScene()) e->SetActiveScene(scene);
    e->ActivateScene(scene);
}

}  // namespace

void SceneManager::Register(const std::string& name, BuildStep builder) { Registry()[name] = {std::move(builder)}; }

void SceneManager::RegisterSteps(const std::string& name, std::vector<BuildStep> steps) {
    Registry()[name] = std::move(steps);
}

bool SceneManager::Has(const std::string& name) { return Registry().count(name) > 0; }

// Also drops background loads under way; their operations then stay at isDone false.
void SceneManager::ClearRegistry() {
    Registry().clear();
    Pending().clear();
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Warning("Scene '" + name + "' is not registered");
        return false;
    }
    // Copied because the build runs later, when the registry entry may have been replaced.
    auto steps = it->second;
    Engine::Current()->RunAfterFrame([name, steps, mode] {
        Engine* e = Engine::Current();
        Scene* scene = e->CreateScene(name, false);
        for (auto& s : steps) RunStep(scene, s);
        Finish(scene, mode);
    });
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Warning("Scene '" + name + "' is not registered");
        return nullptr;
    }
    PendingLoad p;
    p.op = std::make_shared<AsyncOperation>();
    p.op->sceneName = name;
    p.steps = it->second;
    p.mode = mode;
    p.scene = Engine::Current()->CreateScene(name, false);
    Pending().push_back(p);
    return p.op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Current()->ActiveScene(); }

Scene* SceneManager::GetSceneByName(const std::string& name) { return Engine::Current()->FindScene(name); }

void SceneLoadSystem::OnFrameBegin() {
    auto& pending = Pending();
    for (size_t i = 0; i < pending.size();) {
        PendingLoad& p = pending[i];
        if (p.next < p.steps.size()) {
            // Scene and step are copied out because a step that calls LoadSceneAsync can make the
            // list reallocate, which would leave `p` dangling.
            Scene* scene = p.scene;
            SceneManager::BuildStep step = p.steps[p.next];
            RunStep(scene, step);
            PendingLoad& q = Pending()[i];  // a step may have queued another load
            ++q.next;
            // Three steps give 0.3, 0.6 and 0.9. Activation comes on a later frame, as this pass
            // moves on to the next load.
            q.op->progress = 0.9f * static_cast<float>(q.next) / static_cast<float>(q.steps.size());
            ++i;
            continue;
        }
        if (!p.op->allowSceneActivation) {
            p.op->progress = 0.9f;
            ++i;
            continue;
        }
        // Copied before the erase destroys the entry. The index then stays put, because the next
        // load slides into this place.
        auto op = p.op;
        Scene* scene = p.scene;
        LoadSceneMode mode = p.mode;
        pending.erase(pending.begin() + static_cast<long>(i));
        Finish(scene, mode);
        op->progress = 1;
        // Set after Finish, so a caller who sees isDone finds the scene already activated.
        op->isDone = true;
    }
}

}  // namespace sw
