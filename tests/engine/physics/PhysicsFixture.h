#pragma once
// A fresh engine with the physics system, the physics settings back at their defaults, and small
// builders for the scenes the physics tests use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace sw::test {

class PhysicsFixture : public ::testing::Test {
  protected:
    struct Settings {
        Vec3 gravity;
        int subSteps, velocityIterations, positionIterations;
    };
    // As the engine starts, before any test touched them.
    static inline const Settings kDefaults{Physics::gravity, Physics::subSteps, Physics::velocityIterations,
                                           Physics::positionIterations};

    // Tests change the global settings; each test starts from, and leaves, the defaults.
    PhysicsFixture() { ResetSettings(); }
    ~PhysicsFixture() override { ResetSettings(); }
    void ResetSettings() {
        Physics::gravity = kDefaults.gravity;
        Physics::subSteps = kDefaults.subSteps;
        Physics::velocityIterations = kDefaults.velocityIterations;
        Physics::positionIterations = kDefaults.positionIterations;
        Physics::queriesHitTriggers = true;
        for (int a = 0; a < 32; ++a)
            for (int b = a; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime);
    }
    void Seconds(float s) { Step(static_cast<int>(s / Time::fixedDeltaTime + 0.5f)); }

    // A box of `size` at `pos`: static when mass is 0, else a dynamic body of that mass.
    GameObject* Box(const std::string& name, Vec3 pos, Vec3 size, float mass = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform.SetPosition(pos);
        if (mass > 0) go->AddComponent<Rigidbody>()->SetMass(mass);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    GameObject* Ball(const std::string& name, Vec3 pos, float radius, float mass = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform.SetPosition(pos);
        if (mass > 0) go->AddComponent<Rigidbody>()->SetMass(mass);
        go->AddComponent<SphereCollider>()->radius = radius;
        return go;
    }

    Engine engine;
    PhysicsSystem* physics = engine.AddSystem<PhysicsSystem>();
};

// Writes every physics notice its object receives as "kind:other", in order.
class NoticeLog : public Component {
  public:
    std::vector<std::string> lines;
    std::vector<Collision> collisions;
    std::vector<float> breaks;

    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    void OnTriggerEnter(Collider* o) override { lines.push_back("enter:" + o->gameObject->name); }
    void OnTriggerStay(Collider* o) override { lines.push_back("stay:" + o->gameObject->name); }
    void OnTriggerExit(Collider* o) override { lines.push_back("exit:" + o->gameObject->name); }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("hit:" + c.gameObject->name);
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { lines.push_back("left:" + c.gameObject->name); }
    void OnJointBreak(float force) override {
        lines.push_back("break");
        breaks.push_back(force);
    }
    void OnTriggerEnter2D(Collider2D* o) override { lines.push_back("enter2d:" + Name(o)); }
    void OnTriggerStay2D(Collider2D* o) override { lines.push_back("stay2d:" + Name(o)); }
    void OnTriggerExit2D(Collider2D* o) override { lines.push_back("exit2d:" + Name(o)); }

  private:
    static std::string Name(Component* c) { return c->gameObject->name; }
};

}  // namespace sw::test
