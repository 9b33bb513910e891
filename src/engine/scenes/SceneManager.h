#pragma once
// Scene registry and loading. A scene is registered by name with a builder (or a list of build
// steps) that creates its objects. Loading replaces every object except those marked to survive
// scene changes; additive loading adds a scene beside the loaded ones; background loading runs
// one build step per frame and reports its progress every frame.
//
// Objects of a scene being built get no lifecycle calls until the scene is activated, so a
// builder may wire fields after AddComponent; then every object gets Awake/OnEnable in creation
// order and Start before its first frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

enum class LoadSceneMode { Single, Additive };

struct AsyncOperation {
    float progress = 0;  // 0..0.9 while building, 1 when the scene is live
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string sceneName;
};

class SceneManager {
public:
    using BuildStep = std::function<void()>;

    static void Register(const std::string& name, BuildStep builder);
    static void RegisterSteps(const std::string& name, std::vector<BuildStep> steps);
    static bool Has(const std::string& name);
    static void ClearRegistry();

    // Loads at the end of the current frame (at once when no frame is running). Returns false
    // when no scene of that name is registered (nothing changes then).
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // One build step per frame; nullptr when the name is unknown.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
};

// Advances background loads; add it to the engine before other systems.
class SceneLoadSystem : public EngineSystem {
public:
    void OnFrameBegin() override;
};

}  // namespace sw
