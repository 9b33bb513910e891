#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelCollider.h"

namespace sw {

namespace {
PhysicsSystem* g_system = nullptr;
}

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<PhysicsWorld>()), world2D_(std::make_unique<PhysicsWorld2D>()) {
    g_system = this;
    JoinLive();
}

void PhysicsSystem::JoinLive() {
    // Components switched on before the worlds were made join now: bodies first, so shapes
    // and joints find them.
    Engine* engine = Engine::Current();
    if (!engine) return;
    auto live = [](Component* c) { return c->IsActiveAndEnabled() && !c->IsDestroyed(); };
    for (Component* c : engine->AllComponents()) {
        if (!live(c)) continue;
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) world_->Add(rb);
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) world2D_->Add(rb);
    }
    for (Component* c : engine->AllComponents()) {
        if (!live(c)) continue;
        if (auto* col = dynamic_cast<Collider*>(c)) world_->Add(col);
        if (auto* j = dynamic_cast<Joint*>(c)) world_->Add(j);
        if (auto* w = dynamic_cast<WheelCollider*>(c)) world_->Add(w);
        if (auto* col = dynamic_cast<Collider2D*>(c)) world2D_->Add(col);
    }
}

void PhysicsSystem::Renew() {
    world_.reset();
    world2D_.reset();
    world_ = std::make_unique<PhysicsWorld>();
    world2D_ = std::make_unique<PhysicsWorld2D>();
    JoinLive();
}

PhysicsSystem::~PhysicsSystem() {
    if (g_system == this) g_system = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return g_system;
}

void PhysicsSystem::SyncTransforms() {
    world_->Sync();
}

void PhysicsSystem::UpdateTriggers2D() {
    world2D_->Update();
    world2D_->Dispatch();
}

void PhysicsSystem::OnFixedStep(float dt) {
    world_->Sync();
    world_->Simulate(dt);
    world_->WriteBack();
    world_->FindTriggers();
    if (!world2DPaused_) world2D_->Update();
    world_->Dispatch();
    if (!world2DPaused_) world2D_->Dispatch();
}

}  // namespace sw
