/*
 * Drives the object model: objects and components are created, woken, updated, run as timed
 * routines, destroyed and finally freed. Activity changes flow down from GameObject to the engine,
 * which calls Awake and OnEnable and queues Start. Frame then runs the fixed steps, updates,
 * routines, rendering and clean-up in a set order. Destruction has two stages: hooks run and
 * things are marked dead first, and Compact later frees the memory, so raw pointers in the lists
 * stay readable until then. Almost everything goes through the single engine in g_current, which
 * must exist before objects are used.
 */
#include "engine/core/Engine.h"
#include "engine/core/Hierarchy.h"

#include <algorithm>
#include <cassert>

#include "engine/core/FramePacing.h"
#include "engine/core/Log.h"

namespace sw {

namespace {
Engine* g_current = nullptr;

// The parameters are taken by value because they live in the coroutine's frame; references would
// dangle once Invoke returns.
Routine InvokeRoutine(std::function<void()> fn, float seconds) {
    co_await WaitForSeconds{seconds};
    fn();
}
}  // namespace

// ---------------------------------------------------------------- routines' awaitables

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is absolute: a 0.5 s wait begun at time 3.0 is due at 3.5. The last field
    // records whether the wait began inside a fixed step; such waits are resumed by
    // RunStepRoutines on the fixed clock, others by RunRoutines on the frame clock.
    h.promise().wait = {RoutineWait::Seconds, Time::time + seconds, 0, {}, Time::inFixedTimeStep};
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::RealSeconds, Time::realtimeSinceStartup + seconds, 0, {}};
}
void NextFrame::await_suspend(Routine::Handle h) const {
    // Stores the current frame number, and RunRoutines wants a strictly greater one: a wait begun
    // in frame 10 resumes in frame 11, even if routines have yet to run in frame 10.
    h.promise().wait = {RoutineWait::NextFrame, 0, Time::frameCount, {}};
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    // Due at the next end-of-frame pass, which tests the kind alone. A wait begun in Update
    // therefore resumes in the same frame, after rendering.
    h.promise().wait = {RoutineWait::EndOfFrame, 0, Time::frameCount, {}};
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    // The predicate is polled in each frame's ordinary routine pass; an empty one counts as
    // already true.
    h.promise().wait = {RoutineWait::Until, 0, 0, predicate};
}

// ---------------------------------------------------------------- Scene

std::vector<GameObject*> Scene::RootObjects() const {
    // Returns a separate list, so callers can run hooks that create objects while they walk it.
    std::vector<GameObject*> out;
    for (GameObject* go : Engine::Current()->Objects())
        if (go->scene_ == this && !go->dead_ && !go->transform.Parent()) out.push_back(go);
    return out;
}

// ---------------------------------------------------------------- Component

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before Awake, or on an inactive object, only the flag changes; ActivateComponent reads it
    // later. Thus a component that disables itself in Awake gets no OnEnable.
    if (destroyed_ || !gameObject || !gameObject->ActiveInHierarchy() || !awoken_) return;
    Engine* e = Engine::Current();
    if (value)
        e->ActivateComponent(this);
    else
        e->DeactivateComponent(this);
}

// The routine runs up to its first wait inside this call, not at the next frame.
void Component::StartCoroutine(Routine routine, const std::string& name) {
    Engine::Current()->StartRoutine(this, std::move(routine), name);
}
void Component::StopCoroutine(const std::string& name) { Engine::Current()->StopRoutines(this, &name); }
void Component::StopAllCoroutines() { Engine::Current()->StopRoutines(this, nullptr); }
void Component::Invoke(std::function<void()> fn, float seconds, const std::string& name) {
    StartCoroutine(InvokeRoutine(std::move(fn), seconds), name);
}
bool Component::CompareTag(const std::string& tag) const { return gameObject->CompareTag(tag); }

// ---------------------------------------------------------------- GameObject

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current()->NewObject(std::move(name), parent);
}

void GameObject::SetActive(bool value) {
    // A dead object cannot be switched on again.
    if (activeSelf_ == value || dead_) return;
    activeSelf_ = value;
    RefreshActive();
}

// An object is active when its own flag is set and its parent is active, or, for a root, its scene
// is loaded. Hooks run on the parent before its children.
void GameObject::RefreshActive() {
    Transform* p = transform.Parent();
    bool now = activeSelf_ && !dead_ && (p ? p->gameObject->activeInHierarchy_ : (scene_ && scene_->loaded_));
    // Children depend on this object only through activeInHierarchy_, so if it stays the same the
    // whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine* e = Engine::Current();
    if (now)
        e->NotifyActivated(this);
    else
        e->NotifyDeactivated(this);
    // Walk a copy, as hooks called on the way down may change the child list.
    std::vector<Transform*> kids = transform.Children();
    for (Transform* c : kids) c->gameObject->RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointers must be set before OnComponentAttached, which may call Awake at once.
    raw->gameObject = this;
    raw->transform = &transform;
    components_.push_back(std::move(c));
    ForgetLookups();
    Engine::Current()->OnComponentAttached(raw);
}

// A new parent brings its scene to the whole subtree. An object that becomes a root keeps the
// scene it had. Activity is worked out last, since it depends on both parent and scene.
void GameObject::OnParentChanged(bool /*wasRoot*/) {
    if (Transform* p = transform.Parent()) {
        Scene* s = p->gameObject->scene_;
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = s;
            for (Transform* c : g->transform.Children()) stack.push_back(c->gameObject);
        }
    }
    RefreshActive();
}

// Finds the first active object on a path. "Arm/Hand" starts from an object named Arm at any
// depth, while "/Arm/Hand" accepts only a root Arm. If one Arm has no active match below it, the
// search goes on to the next Arm.
GameObject* GameObject::Find(std::string_view path) {
    Engine* e = Engine::Current();
    if (path.empty()) return nullptr;
    bool rooted = path.front() == '/';
    if (rooted) path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* go : e->Objects()) {
        if (go->dead_ || !go->activeInHierarchy_ || go->name != first) continue;
        if (slash == std::string_view::npos) {
            if (!rooted || !go->transform.Parent()) return go;
            continue;
        }
        if (go->transform.Parent() && rooted) continue;
        if (Transform* t = go->transform.Find(path.substr(slash + 1)))
            if (t->gameObject->activeInHierarchy_) return t->gameObject;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : Engine::Current()->Objects())
        if (!go->dead_ && go->activeInHierarchy_ && go->tag == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : Engine::Current()->Objects())
        if (!go->dead_ && go->activeInHierarchy_ && go->tag == tag) out.push_back(go);
    return out;
}

// ---------------------------------------------------------------- Engine

Engine::Engine() {
    assert(!g_current && "only one engine at a time");
    // Set before anything else is built, because objects and components reach the engine through
    // Current.
    g_current = this;
    Time::Reset();
    FramePacing::Reset();
    auto persistent = std::make_unique<Scene>();
    persistent->name = "DontDestroyOnLoad";
    // Counts as loaded from the start, so roots moved here can be active; UnloadScene refuses this
    // scene.
    persistent->loaded_ = true;
    persistent->persistent_ = true;
    persistentScene_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    activeScene_ = CreateScene("Untitled", true);
}

Engine::~Engine() {
    // The engine owns these suspended frames, so it must destroy them itself. With the list
    // emptied, the destroy hooks below find no routines left to stop.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Run the destroy hooks while systems still exist, then drop the systems.
    for (GameObject* go : objects_)
        if (!go->transform.Parent()) DestroyNow(go);
    Compact();
    owned_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    systems_.clear();
    // Cleared last, so that hooks and destructors run above can still reach the engine.
    g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

// Objects in a scene made with loaded false stay inactive until ActivateScene. The first scene
// made while none is active becomes the active one.
Scene* Engine::CreateScene(const std::string& name, bool loaded) {
    auto s = std::make_unique<Scene>();
    s->name = name;
    s->loaded_ = loaded;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    if (!activeScene_) activeScene_ = raw;
    return raw;
}

void Engine::ActivateScene(Scene* scene) {
    if (!scene || scene->loaded_) return;
    // Must come before the refresh, which reads it for each root. The construction scope holds
    // back Awake until every object in the scene has been marked active.
    scene->loaded_ = true;
    BeginConstruction();
    for (GameObject* go : scene->RootObjects()) go->RefreshActive();
    EndConstruction();
}

// Frees the scene's objects before returning, so code running inside a frame should defer the call
// with RunAfterFrame: the frame loops may still hold pointers to them.
void Engine::UnloadScene(Scene* scene) {
    if (!scene || scene->persistent_) return;
    for (GameObject* go : scene->RootObjects()) DestroyNow(go);
    // Flush the destroy queues before Compact frees memory, or they could keep pointers to objects
    // of this scene.
    ProcessDestroyed();
    Compact();
    if (activeScene_ == scene) activeScene_ = nullptr;
    if (buildScene_ == scene) buildScene_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; }),
                  scenes_.end());
}

std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (!s->persistent_) out.push_back(s.get());
    return out;
}

Scene* Engine::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name == name) return s.get();
    return nullptr;
}

// Work queued during a frame runs once its loops are over; outside a frame it runs at once, before
// this call returns.
void Engine::RunAfterFrame(std::function<void()> fn) {
    if (inFrame_)
        afterFrame_.push_back(std::move(fn));
    else
        fn();
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Detach first: a child shares its parent's scene, so only a root can move to another one.
    go->transform.SetParent(nullptr, true);
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = persistentScene_;
        g->dontDestroyOnLoad_ = true;
        for (Transform* c : g->transform.Children()) stack.push_back(c->gameObject);
    }
    go->RefreshActive();
}

GameObject* Engine::NewObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::move(name);
    if (parent) {
        // The links are set directly, without OnParentChanged: the new object has no children to
        // move and no components to notify.
        raw->transform.parent_ = parent;
        parent->children_.push_back(&raw->transform);
        raw->scene_ = parent->gameObject->scene_;
    } else {
        // A scene under construction takes new roots ahead of the active scene. If neither exists,
        // for example after the active scene was unloaded, a fresh one is made.
        raw->scene_ = buildScene_ ? buildScene_ : activeScene_;
        if (!raw->scene_) raw->scene_ = activeScene_ = CreateScene("Untitled", true);
    }
    owned_.push_back(std::move(go));
    objects_.push_back(raw);
    Transform* p = raw->transform.Parent();
    raw->activeInHierarchy_ = raw->activeSelf_ && (p ? p->gameObject->activeInHierarchy_ : raw->scene_->loaded_);
    return raw;
}

void Engine::OnComponentAttached(Component* c) {
    // Appending at the end matters: CatchUp relies on new components lying past the part it has
    // already scanned.
    components_.push_back(c);
    if (c->hooks_ & kHookFixedUpdate) fixedUpdate_.push_back(c);
    if (c->hooks_ & kHookUpdate) update_.push_back(c);
    if (c->hooks_ & kHookLateUpdate) lateUpdate_.push_back(c);
    if (c->hooks_ & kHookOnGUI) onGui_.push_back(c);
    GameObject* go = c->gameObject;
    if (!go->activeInHierarchy_) return;
    if (constructionDepth_ > 0)
        pendingAwake_.push_back(go);
    else
        ActivateComponent(c);
}

// Brings a component to life as far as its state allows. Awake runs once, even if the component is
// disabled; OnEnable runs on each change to live. Start is only queued, for RunStarts.
void Engine::ActivateComponent(Component* c) {
    if (c->destroyed_ || !c->IsAlive()) return;
    GameObject* go = c->gameObject;
    if (!go->activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or switched its object off, so check again before
        // OnEnable.
        if (c->destroyed_ || !go->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->live_) {
        // Set before the hook, so a nested activation from within OnEnable does not call it again.
        c->live_ = true;
        c->OnEnable();
        QueueStart(c);
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    c->OnDisable();
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void Engine::NotifyActivated(GameObject* go) {
    if (constructionDepth_ > 0) {
        pendingAwake_.push_back(go);
        return;
    }
    // The size is read again on each turn, since Awake or OnEnable may add components.
    for (size_t i = 0; i < go->components_.size(); ++i) ActivateComponent(go->components_[i].get());
}

void Engine::NotifyDeactivated(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        DeactivateComponent(c);
        // Switching an object off ends its routines, whereas disabling a single component leaves
        // them running.
        StopRoutines(c, nullptr);
    }
}

void Engine::EndConstruction() {
    if (constructionDepth_ == 0) return;
    // Only the outermost scope wakes objects, so a prefab built inside another waits for the
    // whole.
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> batch;
    // Take the batch out first: hooks below may open construction scopes of their own, which fill
    // and empty pendingAwake_.
    batch.swap(pendingAwake_);
    for (GameObject* go : batch) {
        if (go->dead_ || !go->activeInHierarchy_) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) ActivateComponent(go->components_[i].get());
    }
}

GameObject* Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) return nullptr;
    BeginConstruction();
    GameObject* go = prefab.build();
    // Parent inside the scope, so that Awake already sees the final place in the hierarchy; the
    // overload below does the same for position and rotation.
    if (go && parent) go->transform.SetParent(parent, false);
    EndConstruction();
    return go;
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    if (!prefab.build) return nullptr;
    BeginConstruction();
    GameObject* go = prefab.build();
    if (go) {
        if (parent) go->transform.SetParent(parent, false);
        go->transform.SetPositionAndRotation(position, rotation);
    }
    EndConstruction();
    return go;
}

// Only queues the object, which stays active and keeps getting its hooks until ProcessDestroyed
// runs at the end of the frame.
void Engine::Destroy(GameObject* go) {
    if (!go || go->dead_ || go->destroyPending_) return;
    go->destroyPending_ = true;
    pendingDestroy_.push_back(go);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_ || !c->IsAlive()) return;
    // Unlike a queued object, a queued component stops getting frame hooks at once, as ForEachLive
    // skips it; OnDisable and OnDestroy still wait for ProcessDestroyed.
    c->destroyed_ = true;
    c->gameObject->ForgetLookups();
    pendingDestroyComponents_.push_back(c);
}

void Engine::DestroyImmediate(GameObject* go) {
    if (!go || go->dead_) return;
    DestroyNow(go);
}

void Engine::DestroyImmediate(Component* c) {
    if (!c || !c->IsAlive()) return;
    c->destroyed_ = true;
    c->gameObject->ForgetLookups();
    DestroyComponentNow(c);
}

// Destroys a whole tree in passes: every OnDisable, then every OnDestroy, then the dead marks.
// Hooks can thus still look at parents and children. The memory stays until Compact.
void Engine::DestroyNow(GameObject* go) {
    if (go->dead_) return;
    // Hooks first, while the whole tree still stands.
    std::vector<GameObject*> tree{go};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform.Children()) tree.push_back(c->gameObject);
    for (GameObject* g : tree) {
        if (g->dead_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            DeactivateComponent(c);
        }
    }
    for (GameObject* g : tree) {
        if (g->dead_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->IsAlive()) continue;
            c->destroyed_ = true;
            g->ForgetLookups();
            StopRoutines(c, nullptr);
            // A component that was never woken gets no OnDestroy.
            if (c->awoken_) c->OnDestroy();
        }
    }
    go->transform.DetachFromParent();
    for (GameObject* g : tree) {
        g->dead_ = true;
        g->activeInHierarchy_ = false;
        g->life_->alive = false;
        // Clearing the life flag also makes DestroyComponentNow ignore a component still waiting
        // in the queue, so OnDestroy is not called twice.
        for (auto& c : g->components_) c->life_->alive = false;
    }
    needsCompact_ = true;
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    DeactivateComponent(c);
    StopRoutines(c, nullptr);
    if (c->awoken_) c->OnDestroy();
    c->life_->alive = false;
    auto& list = c->gameObject->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Kept until Compact, so a component that destroys itself still has a valid this when
            // its method goes on.
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            c->gameObject->ForgetLookups();
            break;
        }
    needsCompact_ = true;
}

void Engine::ProcessDestroyed() {
    // OnDestroy may queue more work, so repeat until both queues are empty.
    while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingDestroyComponents_);
        for (Component* c : comps) DestroyComponentNow(c);
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroy_);
        for (GameObject* go : objs) DestroyNow(go);
    }
}

void Engine::Compact() {
    // Routines of dead owners or that finished are dropped here, where none is running.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](RoutineEntry& r) {
                                       if (r.finished || !r.ownerLife->alive) {
                                           if (r.handle) r.handle.destroy();
                                           return true;
                                       }
                                       return false;
                                   }),
                    routines_.end());
    // Finished routines are dropped on each call, but the scans below are needed only after
    // something died.
    if (!needsCompact_) return;
    needsCompact_ = false;
    for (TypeListCache& entry : typeLists_) {
        if (!entry.cast) continue;
        // Scan the rest before removing anything, because scanned is an index into components_.
        // With 10 components, 7 scanned and 2 dead, scanned goes to 10, the list shrinks to 8, and
        // scanned is set to 8 below; otherwise live components could be missed.
        CatchUp(entry);
        entry.items.erase(std::remove_if(entry.items.begin(), entry.items.end(),
                                         [](const auto& item) { return !item.first->IsAlive(); }),
                          entry.items.end());
    }
    auto dead = [](Component* c) { return !c->IsAlive(); };
    components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
    for (auto* list : {&fixedUpdate_, &update_, &lateUpdate_, &onGui_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), [](Component* c) { return !c->IsAlive(); }),
                      startQueue_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](GameObject* g) { return g->dead_; }),
                   objects_.end());
    for (TypeListCache& entry : typeLists_)
        if (entry.cast) entry.scanned = components_.size();
    for (auto& o : owned_)
        if (o->dead_) graveyard_.push_back(std::move(o));
    owned_.erase(std::remove(owned_.begin(), owned_.end(), nullptr), owned_.end());
    // Freed last, when the lists above no longer point at the dead.
    graveyard_.clear();
    componentGraveyard_.clear();
}

void Engine::StartRoutine(Component* owner, Routine routine, const std::string& name) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!owner || !owner->IsAlive() || owner->destroyed_ || !owner->gameObject->ActiveInHierarchy()) {
        Log::Warning("A routine was not started: its object is inactive or destroyed" +
                     (owner && owner->gameObject ? " (" + owner->gameObject->name + ")" : std::string()));
        h.destroy();
        return;
    }
    // Runs up to the first wait now; a routine that ends without waiting never enters the list.
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    // The life handle is stored beside the owner because the flag must stay readable after the
    // component is freed.
    routines_.push_back({owner, owner->LifeHandle(), name, h, false});
}

void Engine::StopRoutines(Component* owner, const std::string* name) {
    // Only marks; Compact destroys the frame later. A routine can therefore stop itself while it
    // is running.
    for (auto& r : routines_)
        if (r.owner == owner && (!name || r.name == *name)) r.finished = true;
}

int Engine::RoutineCount() const {
    int n = 0;
    for (auto& r : routines_)
        if (!r.finished && r.ownerLife->alive) ++n;
    return n;
}

void Engine::RunRoutines(bool endOfFrame) {
    // Fixed at the start: routines added during this pass wait for a later one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (e.finished || !e.ownerLife->alive) continue;
        const RoutineWait& w = e.handle.promise().wait;
        bool due = false;
        if (endOfFrame) {
            due = w.kind == RoutineWait::EndOfFrame;
        } else {
            switch (w.kind) {
                // Waits are given in float seconds and clocks add up frame times in double: a
                // small tolerance keeps a 0.2 s wait from slipping a frame.
                case RoutineWait::Seconds:
                    due = !w.onStep && Time::time + 1e-5 >= w.until;
                    break;
                case RoutineWait::RealSeconds: due = Time::realtimeSinceStartup + 1e-5 >= w.until; break;
                case RoutineWait::NextFrame: due = Time::frameCount > w.afterFrame; break;
                case RoutineWait::Until: due = !w.predicate || w.predicate(); break;
                default: break;
            }
        }
        if (!due) continue;
        // Copy the handle: resuming may start other routines and move the vector's storage,
        // leaving e and w dangling. The entry is looked up again by index afterwards.
        Routine::Handle h = e.handle;
        h.resume();
        if (h.done()) routines_[i].finished = true;
    }
}

void Engine::RunStepRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (e.finished || !e.ownerLife->alive) continue;
        const RoutineWait& w = e.handle.promise().wait;
        // With 0.02 s steps, a 0.05 s wait begun at fixed time 1.00 is due at 1.05 and resumes in
        // the step at 1.06.
        if (w.kind != RoutineWait::Seconds || !w.onStep || Time::fixedTime + 1e-5 < w.until) continue;
        Routine::Handle h = e.handle;
        h.resume();
        if (h.done()) routines_[i].finished = true;
    }
}

void Engine::RunStarts() {
    // Start may create further components; looping gives them their Start in the same call.
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        for (Component* c : batch) {
            if (!c->IsAlive()) continue;
            // Cleared even if Start is skipped below, so a component disabled in the meantime is
            // queued again when next enabled.
            c->startQueued_ = false;
            if (c->destroyed_ || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

size_t NextComponentTypeSlot() {
    static size_t next = 0;
    // Numbers follow the order of first use, so they may differ between runs.
    return next++;
}

// A separate count from NextComponentTypeSlot: both begin at 0, so their numbers must not be
// mixed.
size_t Engine::NextTypeSlot() {
    static size_t next = 0;
    return next++;
}

// Extends a per-type list with the components added since its last scan, so each one is cast once
// per list rather than on every look-up.
void Engine::CatchUp(TypeListCache& entry) const {
    for (; entry.scanned < components_.size(); ++entry.scanned) {
        Component* c = components_[entry.scanned];
        if (!c->IsAlive()) continue;
        if (void* t = entry.cast(c)) entry.items.emplace_back(c, t);
    }
}

void Engine::ForEachLive(const std::vector<Component*>& list, void (Component::*hook)()) {
    // Components attached during the pass are left for the next; indexing stays valid if the list
    // grows.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Requiring started_ keeps a component enabled in mid-frame from getting Update before its
        // Start.
        if (c->live_ && c->started_ && !c->destroyed_) (c->*hook)();
    }
}

void Engine::Frame(float dt) {
    inFrame_ = true;
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    Time::realtimeSinceStartup += dt;
    // The cap applies before the scale: a 0.5 s frame with a cap of 0.1 and a time scale of 2
    // advances 0.2 s. The unscaled clocks above take the full 0.5.
    float scaled = std::min(dt, Time::maximumDeltaTime) * Time::timeScale;

    for (auto& s : systems_) s->OnFrameBegin();
    RunStarts();

    fixedAccumulator_ += scaled;
    const double step = Time::fixedDeltaTime;
    // Runs as many whole steps as fit: 0.05 s at a step of 0.02 gives two and carries 0.01 over.
    // The tolerance keeps rounding from delaying a step by a frame.
    while (Time::timeScale > 0 && fixedAccumulator_ >= step - 1e-7) {
        fixedAccumulator_ -= step;
        Time::fixedTime += step;
        // During a step, time and deltaTime show the fixed clock, so shared code and new waits
        // measure in steps.
        Time::time = Time::fixedTime;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        ForEachLive(fixedUpdate_, &Component::FixedUpdate);
        for (auto& s : systems_) s->OnFixedStep(Time::fixedDeltaTime);
        RunStepRoutines();
        Time::inFixedTimeStep = false;
        RunStarts();
    }
    // The tolerance above can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    scaledTime_ += scaled;
    Time::time = std::max(scaledTime_, Time::fixedTime);
    Time::deltaTime = scaled;

    ForEachLive(update_, &Component::Update);
    RunRoutines(false);
    RunStarts();
    ForEachLive(lateUpdate_, &Component::LateUpdate);
    for (auto& s : systems_) s->OnRender();
    RunRoutines(true);
    // After the last hooks and routines of the frame. Systems still get OnFrameEnd before Compact
    // frees the dead, so they can let go of their pointers.
    ProcessDestroyed();
    for (auto& s : systems_) s->OnFrameEnd();
    Compact();
    inFrame_ = false;

    // inFrame_ is already false, so RunAfterFrame called from one of these functions runs its work
    // at once. Each batch is cleaned up after, as it may destroy objects.
    while (!afterFrame_.empty()) {
        std::vector<std::function<void()>> fns;
        fns.swap(afterFrame_);
        for (auto& f : fns) f();
        ProcessDestroyed();
        Compact();
    }
}

// ---------------------------------------------------------------- shorthands

void Destroy(GameObject* go) { Engine::Current()->Destroy(go); }
void Destroy(Component* c) { Engine::Current()->Destroy(c); }
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Engine::Current()->Instantiate(prefab, parent);
}
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    return Engine::Current()->Instantiate(prefab, position, rotation, parent);
}

}  // namespace sw

namespace sw {

// Unlike GameObject::Find, this also returns inactive roots, and it skips those queued for
// destruction. A null scene searches all scenes, the persistent one included.
GameObject* FindRootIn(std::string_view name, const Scene* scene) {
    for (GameObject* go : Engine::Current()->Objects())
        if (go->IsAlive() && !go->IsDestroyPending() && !go->transform.Parent() && go->name == name &&
            (!scene || go->GetScene() == scene))
            return go;
    return nullptr;
}

}  // namespace sw
