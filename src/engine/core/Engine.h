#pragma once
// The runtime every scene runs on: owns the objects, runs the frame, the physics steps and the
// timed routines, and removes destroyed objects at the end of the frame.
//
// One frame: systems' frame begin (input, scene loading) -> as many fixed steps as scaled time
// asks (each: FixedUpdate handlers, then systems' step: physics and its notices, then the
// routines waiting on the simulation clock that are due) -> Update
// handlers -> routines that are due -> LateUpdate handlers -> systems' render (and the OnGUI
// pass) -> end-of-frame routines -> objects destroyed this frame are removed -> pending scene
// changes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace sw {

// A group of objects that is loaded and unloaded together.
class Scene {
public:
    std::string name;
    bool IsLoaded() const { return loaded_; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class Engine;
    friend class GameObject;
    bool loaded_ = false;
    bool persistent_ = false;  // holds the objects that survive scene changes
};

// A subsystem that takes part in the frame (physics, input, rendering, scene loading).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep(float /*dt*/) {}
    // In a hand-over frame (Time::handOverFrame), after its frame handlers, before its step.
    virtual void OnHandOver() {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
};

// A template ("prefab"): a factory that builds a fresh object tree. The factory runs with the
// objects' start-up deferred, so it may fill in fields after AddComponent; Awake and OnEnable run
// once the whole tree is built.
struct Prefab {
    std::string name;
    std::function<GameObject*()> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Systems run in the order added. The engine owns them.
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of `realDeltaSeconds` of real time.
    void Frame(float realDeltaSeconds);
    bool InFrame() const { return inFrame_; }

    // Scenes.
    Scene* ActiveScene() const { return activeScene_; }
    Scene* CreateScene(const std::string& name, bool loaded);
    // Makes a built scene live: its objects get Awake/OnEnable and take part in frames.
    void ActivateScene(Scene* scene);
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    // Destroys every object of the scene now (call between frames or from the end of a frame).
    void UnloadScene(Scene* scene);
    std::vector<Scene*> Scenes() const;
    Scene* FindScene(std::string_view name) const;
    // Runs `fn` after the current frame (or now when no frame runs), e.g. to switch scenes.
    void RunAfterFrame(std::function<void()> fn);
    // New objects go into this scene (the one being built) instead of the active one.
    void SetBuildScene(Scene* s) { buildScene_ = s; }
    void DontDestroyOnLoad(GameObject* go);

    // Deferred start-up: objects and components made while a scope is open get Awake/OnEnable
    // when the outermost scope closes (templates, scene builders).
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);

    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // Removes now: hooks run and handles read empty at once; memory goes at the end of the frame.
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);
    // Destroyed this frame and not yet removed (the objects' children go with them).
    const std::vector<GameObject*>& DestroyPendingObjects() const { return pendingDestroy_; }
    const std::vector<Component*>& DestroyPendingComponents() const { return pendingDestroyComponents_; }

    // All objects of loaded scenes in creation order (inactive ones included).
    const std::vector<GameObject*>& Objects() const { return objects_; }
    // Components in creation order (for systems; skip destroyed ones).
    const std::vector<Component*>& AllComponents() const { return components_; }
    // Those whose class defines OnGUI, in creation order (skip destroyed ones).
    const std::vector<Component*>& GuiComponents() const { return onGui_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto [c, p] : TypeList<T>())
            if (!c->IsDestroyed() && c->IsAlive() && (includeInactive || c->gameObject->ActiveInHierarchy()))
                return static_cast<T*>(p);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto [c, p] : TypeList<T>())
            if (!c->IsDestroyed() && c->IsAlive() && (includeInactive || c->gameObject->ActiveInHierarchy()))
                out.push_back(static_cast<T*>(p));
        return out;
    }

    // Routines.
    void StartRoutine(Component* owner, Routine routine, const std::string& name);
    void StopRoutines(Component* owner, const std::string* name);
    int RoutineCount() const;

    // Used by GameObject and Component.
    GameObject* NewObject(std::string name, Transform* parent);
    void OnComponentAttached(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void QueueStart(Component* c);
    void NotifyActivated(GameObject* go);
    void NotifyDeactivated(GameObject* go);
    bool Constructing() const { return constructionDepth_ > 0; }

private:
    // Components of one type, in creation order. Type look-ups run every frame in game code and
    // while scenes are built (every grid node looks up its controller), so a list is extended
    // with the components added since its last use rather than rebuilt: building a scene costs
    // time in proportion to its components, not their square. Entries of dead components are
    // skipped by the look-ups and dropped in Compact, before their memory goes.
    struct TypeListCache {
        void* (*cast)(Component*) = nullptr;
        size_t scanned = 0;  // components_[0, scanned) are sorted into items
        std::vector<std::pair<Component*, void*>> items;
    };
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<std::pair<Component*, void*>>& TypeList() const {
        size_t slot = TypeSlot<T>();
        if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
        TypeListCache& entry = typeLists_[slot];
        if (!entry.cast) entry.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        CatchUp(entry);
        return entry.items;
    }
    void CatchUp(TypeListCache& entry) const;
    mutable std::vector<TypeListCache> typeLists_;

    struct RoutineEntry {
        Component* owner;
        std::shared_ptr<Life> ownerLife;
        std::string name;
        Routine::Handle handle;
        bool finished = false;
    };
    void RunStarts();
    void RunRoutines(bool endOfFrame);
    // Routines whose scaled-time wait began in a physics step and is due by the step's time.
    void RunStepRoutines();
    void Resume(RoutineEntry& e);
    void ProcessDestroyed();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Compact();
    void ForEachLive(const std::vector<Component*>& list, void (Component::*hook)());

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* buildScene_ = nullptr;
    Scene* persistentScene_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
    // Those whose class defines the hook, in creation order.
    std::vector<Component*> fixedUpdate_, update_, lateUpdate_, onGui_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<RoutineEntry> routines_;
    std::vector<std::function<void()>> afterFrame_;
    int constructionDepth_ = 0;
    bool inFrame_ = false;
    bool needsCompact_ = false;
    double fixedAccumulator_ = 0;
    double scaledTime_ = 0;
};

// Shorthands for the current engine, so game code reads naturally.
void Destroy(GameObject* go);
void Destroy(Component* c);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current()->FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current()->FindObjectsOfType<T>(includeInactive);
}

// RAII form of Begin/EndConstruction.
class ConstructionScope {
public:
    ConstructionScope() { Engine::Current()->BeginConstruction(); }
    ~ConstructionScope() { Engine::Current()->EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace sw
