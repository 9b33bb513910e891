/*
 * Keeps each node's position, rotation and scale relative to its parent and works out world values
 * on demand by walking the parent links, so no cached world value needs refreshing when an
 * ancestor moves. World setters convert into the parent's space and store local values. Changes to
 * local values are stamped through Touch with a new version, on the changed node only and not on
 * its children.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace sw {

namespace {
// Shared by all transforms, so two changes never get the same stamp and the larger one is the
// later.
uint64_t g_versionCounter = 0;
}

void Transform::Touch() {
    version_ = ++g_versionCounter;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    // The same scale again changes nothing: a touch would make the physics take the bodies
    // under it from their transforms again (a pointer leaving a node must not move the bridge).
    if (s.x == localScale_.x && s.y == localScale_.y && s.z == localScale_.z) return;
    localScale_ = s;
    Touch();
}

Vec3 Transform::TransformPoint(Vec3 v) const {
    // Each level scales, then rotates, then moves: (1, 0, 0) under scale 2, a 90 degree z turn and
    // position (5, 0, 0) becomes (5, 2, 0).
    for (const Transform* t = this; t; t = t->parent_)
        v = t->localPosition_ + t->localRotation_ * Vec3::Scale(t->localScale_, v);
    return v;
}

// A zero scale has no inverse; returning 0 keeps the division from producing infinity or NaN.
static float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    // Undoes the ancestors from the root down, then this level in reverse order: move, rotate,
    // scale.
    Vec3 v = parent_ ? parent_->InverseTransformPoint(w) : w;
    v = localRotation_.Inverse() * (v - localPosition_);
    return {SafeDiv(v.x, localScale_.x), SafeDiv(v.y, localScale_.y), SafeDiv(v.z, localScale_.z)};
}

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quat Transform::Rotation() const {
    Quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

// Multiplies scales axis by axis and ignores the rotations between levels, so it is only
// approximate under a turned parent with uneven scale.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(t->localScale_, s);
    return s;
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q); }

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
    Touch();
}

void Transform::LocalToWorldMatrix(float m[16]) const {
    Quat q = Rotation();
    Vec3 s = LossyScale();
    Vec3 p = Position();
    Vec3 cx = q * Vec3{s.x, 0, 0}, cy = q * Vec3{0, s.y, 0}, cz = q * Vec3{0, 0, s.z};
    // Column-major: three scaled axes, then the position in elements 12 to 14.
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, p.x, p.y, p.z, 1};
    std::copy(v, v + 16, m);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values must be read while the old parent is still linked.
    Vec3 wp = Position();
    Quat wr = Rotation();
    Vec3 ws = LossyScale();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    parentVersion_ = ++g_versionCounter;
    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
        localRotation_ = (parent ? parent->Rotation().Inverse() * wr : wr).Normalized();
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // A world scale of 2 under a parent scale of 4 is stored as 0.5.
        localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
    }
    Touch();
    gameObject->OnParentChanged(wasRoot);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: if it lacks the rest of
        // the path, later siblings of the same name are not tried.
        for (Transform* c : cur->children_)
            if (c->gameObject->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as its own child here, which also makes SetParent refuse a node as its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace sw
