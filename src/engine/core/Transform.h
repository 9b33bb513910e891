#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy. Children keep
// their order (game code addresses "child 3 of X"). World values are computed through the
// parent chain; every change bumps a version number on the transform and all its descendants so
// that systems (physics) can tell when game code moved something.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace sw {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* const gameObject;

    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q);
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
    // Column-major 4x4 local-to-world matrix (for renderers).
    void LocalToWorldMatrix(float out[16]) const;

    Transform* Parent() const { return parent_; }
    // Appends this transform as the last child of `parent` (nullptr: a root of its scene).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Direct child by name; "a/b" walks a path. nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    Transform* Root();

    // Changes whenever this transform or one of its parents is changed (moved, turned, scaled or
    // re-parented). Read through the parents, so that moving a body with many parts costs one write.
    uint64_t Version() const {
        uint64_t v = version_;
        for (const Transform* t = parent_; t; t = t->parent_) v = v > t->version_ ? v : t->version_;
        return v;
    }
    // Changes whenever this transform or one of its parents gets a new parent (not when moved).
    uint64_t HierarchyVersion() const {
        uint64_t v = parentVersion_;
        for (const Transform* t = parent_; t; t = t->parent_)
            v = v > t->parentVersion_ ? v : t->parentVersion_;
        return v;
    }

private:
    friend class GameObject;
    friend class Engine;
    void Touch();
    void DetachFromParent();

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
    uint64_t parentVersion_ = 0;
};

}  // namespace sw
