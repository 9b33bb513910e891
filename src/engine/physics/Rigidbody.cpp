#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace sw {

namespace {
// A body with no collider of any area turns like a unit square of its mass.
constexpr float kDefaultInertiaPerKg = 1.0f / 6.0f;
}  // namespace

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(this);
}

float Rigidbody::AngleFromRotation(Quat q) const {
    // The body's angle is where its x axis points in the plane; a body turned out of the plane
    // far enough to hide x is measured by its y axis instead.
    Vec3 x = q * Vec3::Right();
    if (x.x * x.x + x.y * x.y > 1e-6f) return std::atan2(x.y, x.x);
    Vec3 y = q * Vec3::Up();
    return std::atan2(-y.x, y.y);
}

void Rigidbody::ApplyMassData() {
    massDirty_ = false;
    if (!body_) return;
    // A rider's mass is part of its host's.
    if (host_) {
        host_->ApplyMassData();
        return;
    }
    // The parts of the one Box2D body: this body and its riders, each with its mass, its
    // centre of mass in this body's frame and its inertia about that centre.
    Vec3 own = CenterOfMass();
    float mass = mass_, mx = mass_ * own.x, my = mass_ * own.y;
    for (const Rigidbody* r : riders_) {
        Vec3 c = r->CenterOfMass();
        float cs = std::cos(r->rideAngle_), sn = std::sin(r->rideAngle_);
        mass += r->mass_;
        mx += r->mass_ * (r->rideX_ + cs * c.x - sn * c.y);
        my += r->mass_ * (r->rideY_ + sn * c.x + cs * c.y);
    }
    Vec3 com{mx / mass, my / mass, 0};
    auto aboutCom = [&](float m, float i, float x, float y) {
        return i + m * ((x - com.x) * (x - com.x) + (y - com.y) * (y - com.y));
    };
    float inertia = aboutCom(mass_, InertiaTensor().z, own.x, own.y);
    for (const Rigidbody* r : riders_) {
        Vec3 c = r->CenterOfMass();
        float cs = std::cos(r->rideAngle_), sn = std::sin(r->rideAngle_);
        inertia += aboutCom(r->mass_, r->InertiaTensor().z, r->rideX_ + cs * c.x - sn * c.y,
                            r->rideY_ + sn * c.x + cs * c.y);
    }
    float r2 = com.x * com.x + com.y * com.y;
    // Box2D takes the inertia about the body origin and subtracts m*r^2 again; keep enough
    // margin that the difference stays positive in floats.
    inertia = std::max({inertia, 1e-9f, 1e-5f * mass * r2});
    b2MassData md;
    md.mass = mass;
    md.center.Set(com.x, com.y);
    md.I = inertia + mass * r2;
    body_->SetMassData(&md);
}

void Rigidbody::PoseOnHost(float& x, float& y, float& angle) const {
    const b2Transform& xf = body_->GetTransform();
    if (!host_) {
        x = xf.p.x;
        y = xf.p.y;
        angle = body_->GetAngle();
        return;
    }
    b2Vec2 p = b2Mul(xf, b2Vec2(rideX_, rideY_));
    x = p.x;
    y = p.y;
    angle = body_->GetAngle() + rideAngle_;
}

void Rigidbody::SetMass(float kg) {
    mass_ = std::max(kg, 1e-7f);
    if (body_ && !massDirty_) ApplyMassData();
}

Vec3 Rigidbody::CenterOfMass() const {
    return autoCenter_ ? shapeCentroid_ : centerOfMass_;
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    autoCenter_ = false;
    if (body_ && !massDirty_) ApplyMassData();
}

void Rigidbody::ResetCenterOfMass() {
    autoCenter_ = true;
    if (body_ && !massDirty_) ApplyMassData();
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    // Of this body alone, also when it shares its Box2D body.
    if (body_ && (host_ || !riders_.empty())) {
        Vec3 com = CenterOfMass();
        float x, y, a;
        PoseOnHost(x, y, a);
        float cs = std::cos(a), sn = std::sin(a);
        return {x + cs * com.x - sn * com.y, y + sn * com.x + cs * com.y, z_};
    }
    if (body_) {
        b2Vec2 c = body_->GetWorldCenter();
        return {c.x, c.y, z_};
    }
    Vec3 com = CenterOfMass();
    return transform->Position() + transform->Rotation() * com;
}

Vec3 Rigidbody::InertiaTensor() const {
    float perKg = shapeInertiaPerKg_ > 0 ? shapeInertiaPerKg_ : kDefaultInertiaPerKg;
    return {0, 0, autoInertia_ ? mass_ * perKg : inertia_};
}

void Rigidbody::SetInertiaTensor(Vec3 inertia) {
    inertia_ = std::max(inertia.z, 1e-9f);
    autoInertia_ = false;
    if (body_ && !massDirty_) ApplyMassData();
}

void Rigidbody::ResetInertiaTensor() {
    autoInertia_ = true;
    if (body_ && !massDirty_) ApplyMassData();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Box2D is told in the next sync, before any step or query.
    kinematic_ = kinematic;
}

Vec3 Rigidbody::Velocity() const {
    if (!body_) return pendingVelocity_;
    if (host_ || !riders_.empty()) return GetPointVelocity(WorldCenterOfMass());
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y, 0};
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (kinematic_) return;  // kinematic bodies move by their transforms and MovePosition
    if (!body_) {
        pendingVelocity_ = {v.x, v.y, 0};
        return;
    }
    body_->SetLinearVelocity({v.x, v.y});
    body_->SetAwake(true);
}

Vec3 Rigidbody::AngularVelocity() const {
    return {0, 0, body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (kinematic_) return;
    if (!body_) {
        pendingAngularVelocity_ = w.z;
        return;
    }
    body_->SetAngularVelocity(w.z);
    body_->SetAwake(true);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 p) const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocityFromWorldPoint({p.x, p.y});
    return {v.x, v.y, 0};
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    if (!body_ || kinematic_) return;
    // A body that shares its Box2D body is pushed where its own centre of mass is.
    if (host_ || !riders_.empty()) {
        AddForceAtPosition(f, WorldCenterOfMass(), mode);
        return;
    }
    b2Vec2 v(f.x, f.y);
    switch (mode) {
        case ForceMode::Force:
            body_->ApplyForceToCenter(v, true);
            break;
        case ForceMode::Acceleration:
            body_->ApplyForceToCenter(body_->GetMass() * v, true);
            break;
        case ForceMode::Impulse:
            body_->ApplyLinearImpulseToCenter(v, true);
            break;
        case ForceMode::VelocityChange:
            body_->ApplyLinearImpulseToCenter(body_->GetMass() * v, true);
            break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) {
    AddForce(Rotation() * f, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    if (!body_ || kinematic_) return;
    b2Vec2 v(f.x, f.y), at(p.x, p.y);
    switch (mode) {
        case ForceMode::Force:
            body_->ApplyForce(v, at, true);
            break;
        case ForceMode::Acceleration:
            body_->ApplyForce(body_->GetMass() * v, at, true);
            break;
        case ForceMode::Impulse:
            body_->ApplyLinearImpulse(v, at, true);
            break;
        case ForceMode::VelocityChange:
            body_->ApplyLinearImpulse(body_->GetMass() * v, at, true);
            break;
    }
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
    if (!body_ || kinematic_) return;
    float inertia =
        body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
    switch (mode) {
        case ForceMode::Force:
            body_->ApplyTorque(t.z, true);
            break;
        case ForceMode::Acceleration:
            body_->ApplyTorque(inertia * t.z, true);
            break;
        case ForceMode::Impulse:
            body_->ApplyAngularImpulse(t.z, true);
            break;
        case ForceMode::VelocityChange:
            body_->ApplyAngularImpulse(inertia * t.z, true);
            break;
    }
}

void Rigidbody::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody::Sleep() {
    if (body_) body_->SetAwake(false);
}

bool Rigidbody::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

Vec3 Rigidbody::Position() const {
    if (!body_) return transform->Position();
    if (host_) {
        float x, y, a;
        PoseOnHost(x, y, a);
        return {x, y, z_};
    }
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y, z_};
}

Quat Rigidbody::Rotation() const {
    if (!body_) return transform->Rotation();
    float angle = body_->GetAngle();
    if (host_) angle += rideAngle_;
    return Quat::AngleAxis((angle - baseAngle_) * kRad2Deg, {0, 0, 1}) * baseRotation_;
}

void Rigidbody::MovePosition(Vec3 position) {
    movePosition_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
    moveRotation_ = rotation.Normalized();
    hasMoveRotation_ = true;
}

}  // namespace sw
