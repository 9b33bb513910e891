#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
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
    JoinLive(false);
}

void PhysicsSystem::JoinLive(bool only3D) {
    // Components switched on before the worlds were made join now: bodies first, so shapes
    // and joints find them. Object by object in the order the objects were made, each one's
    // components in its own order: a joint made again on an old object (a broken one rebuilt)
    // takes the place the first one had.
    Engine* engine = Engine::Current();
    if (!engine) return;
    std::vector<Component*> live;
    for (GameObject* go : engine->Objects()) {
        if (!go || !go->ActiveInHierarchy()) continue;
        for (auto& c : go->Components())
            if (c->IsActiveAndEnabled() && !c->IsDestroyed()) live.push_back(c.get());
    }
    for (Component* c : live) {
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) world_->Add(rb);
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c); rb && !only3D) world2D_->Add(rb);
    }
    for (Component* c : live) {
        if (auto* col = dynamic_cast<Collider*>(c)) world_->Add(col);
        if (auto* j = dynamic_cast<Joint*>(c)) world_->Add(j);
        if (auto* w = dynamic_cast<WheelCollider*>(c)) world_->Add(w);
        if (auto* col = dynamic_cast<Collider2D*>(c); col && !only3D) world2D_->Add(col);
    }
}

void PhysicsSystem::Renew() {
    world_.reset();
    world2D_.reset();
    world_ = std::make_unique<PhysicsWorld>();
    world2D_ = std::make_unique<PhysicsWorld2D>();
    JoinLive(false);
}

void PhysicsSystem::OnHandOver() {
    if (!renewPending_) return;
    renewPending_ = false;
    const auto legacy = world_->Bequeath();
    world_.reset();
    world_ = std::make_unique<PhysicsWorld>();
    JoinLive(true);
    world_->Inherit(*legacy);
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
