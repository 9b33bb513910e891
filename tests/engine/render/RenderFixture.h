/*
 * Gives render tests a running engine without a window. The constructor sets the screen size and
 * adds the render system, helpers create objects with components, and a test then calls
 * engine.Frame and reads the result through render.
 */
#pragma once
// A headless engine with the null renderer on a 1280 x 720 virtual screen, and helpers to put
// cameras and shapes in it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace sw::test {

class RenderFixture : public ::testing::Test {
  protected:
    RenderFixture() {
        Screen::width = 1280;
        Screen::height = 720;
        render = engine.AddSystem<RenderSystem>(Backend::Null);
    }

    Camera* MakeCamera(Vec3 position = {0, 0, -10}, Quat rotation = Quat::Identity(),
                       const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        // The default camera sits at z = -10 and looks along +z toward the origin.
        go->tag = tag;
        go->transform.SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }

    MeshRenderer* MakeBox(const char* name, Vec3 position, std::shared_ptr<Material> material = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->transform.SetPosition(position);
        go->AddComponent<MeshFilter>(MeshFactory::Box());
        // Without a given material each box gets its own, so changing one box does not recolour
        // another.
        return go->AddComponent<MeshRenderer>(material ? material : std::make_shared<Material>());
    }

    static std::shared_ptr<Material> Transparent(Color c = Color(1, 1, 1, 0.5f)) {
        auto m = std::make_shared<Material>(c);
        m->transparent = true;
        return m;
    }

    Engine engine;
    // Points to the system added to the engine above, so it is usable only while that engine
    // lives.
    RenderSystem* render = nullptr;
};

}  // namespace sw::test
