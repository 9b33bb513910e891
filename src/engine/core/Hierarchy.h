#pragma once
// Finding objects by their place in the scene graph, the way stages address them ("child 3 of
// the finish canvas").

#include <string_view>

#include "engine/core/GameObject.h"

namespace sw {

// Child `index` of `go`, in order; null when there is no object or no such child.
inline GameObject* ChildOf(GameObject* go, int index) {
    Transform* t = go ? go->transform.GetChild(index) : nullptr;
    return t ? t->gameObject : nullptr;
}

// Shows or hides `go` (nothing for no object, or when it already is so).
inline void ShowObject(GameObject* go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}

// The object at `path` below `go` ("Beam/Bar2D"), or null.
inline GameObject* AtPath(GameObject* go, std::string_view path) {
    Transform* t = go ? go->transform.Find(path) : nullptr;
    return t ? t->gameObject : nullptr;
}

// The first object named `name` below `go` (depth first, in child order), or null.
inline GameObject* FindDescendant(GameObject* go, std::string_view name) {
    if (!go) return nullptr;
    for (Transform* child : go->transform.Children()) {
        if (child->gameObject->name == name) return child->gameObject;
        if (GameObject* found = FindDescendant(child->gameObject, name)) return found;
    }
    return nullptr;
}

// A root object of `scene` by name (any scene's when null), also in a scene still being built,
// which look-ups by name do not see.
GameObject* FindRootIn(std::string_view name, const Scene* scene);

}  // namespace sw
