#pragma once
// A behaviour attached to one game object. The engine calls its hooks in this order: Awake
// (created, once the object is active), OnEnable, Start (once, before its first frame), then every
// physics step FixedUpdate, every frame Update, after every frame LateUpdate; OnDisable when it or
// its object is switched off; OnDestroy when removed. Inactive objects and disabled components
// get no frame or step calls. Notices (triggers, collisions, joint breaks, pointer) arrive from
// the physics, input and interface systems.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace sw {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct PointerEvent;

// The per-frame hooks a component class defines itself. The engine calls a hook only on the
// components that define it: most components have no per-frame work at all.
enum ComponentHook : uint8_t {
    kHookFixedUpdate = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kHookOnGUI = 8,
    kAllHooks = 15,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }
    uint8_t Hooks() const { return hooks_; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Immediate-mode interface pass (developer overlays), once per rendered frame.
    virtual void OnGUI() {}

    // Physics notices (3D facility on the physics world).
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnJointBreak(float /*breakForce*/) {}
    // The game's separate 2D trigger world.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    // The pointer over this object's collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseExit() {}
    // Interface widgets under the pointer.
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnPointerEnter(const PointerEvent& /*e*/) {}
    virtual void OnPointerExit(const PointerEvent& /*e*/) {}

    // Timed routines owned by this component.
    void StartCoroutine(Routine routine, const std::string& name = "");
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    // Calls `fn` after `seconds` of scaled time (a named call can be stopped like a routine).
    void Invoke(std::function<void()> fn, float seconds, const std::string& name = "");

    // Shorthands for the same calls on the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(const std::string& tag) const;

private:
    friend class GameObject;
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable not yet
    bool destroyed_ = false;
    bool startQueued_ = false;
    uint8_t hooks_ = kAllHooks;  // set from the class by AddComponent
};

// A small number per component type, for look-up caches.
size_t NextComponentTypeSlot();
template <class T>
size_t ComponentTypeSlot() {
    static const size_t slot = NextComponentTypeSlot();
    return slot;
}

// Which per-frame hooks T defines (or one of its bases below Component). A hook that T cannot
// be asked about from outside (declared private) counts as defined.
namespace hooks_detail {
#define SW_HOOK_TRAIT(Hook)                                                                               \
    template <class T, class = void>                                                                      \
    struct Inherits##Hook : std::false_type {};                                                           \
    template <class T>                                                                                    \
    struct Inherits##Hook<T, std::enable_if_t<std::is_same_v<decltype(&T::Hook), void (Component::*)()>>> \
        : std::true_type {};
SW_HOOK_TRAIT(FixedUpdate)
SW_HOOK_TRAIT(Update)
SW_HOOK_TRAIT(LateUpdate)
SW_HOOK_TRAIT(OnGUI)
#undef SW_HOOK_TRAIT
}  // namespace hooks_detail

template <class T>
constexpr uint8_t HooksOf() {
    using namespace hooks_detail;
    return (InheritsFixedUpdate<T>::value ? 0 : kHookFixedUpdate) |
           (InheritsUpdate<T>::value ? 0 : kHookUpdate) |
           (InheritsLateUpdate<T>::value ? 0 : kHookLateUpdate) | (InheritsOnGUI<T>::value ? 0 : kHookOnGUI);
}

}  // namespace sw
