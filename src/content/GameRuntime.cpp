/*
 * Registers the session's engine systems in a fixed order, with input ahead of the interface and
 * physics ahead of the collider pointer.
 */
#include "content/GameRuntime.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/ui/ColliderPointer.h"
#include "engine/ui/UiSystem.h"

namespace sw {

void AddGameSystems(Engine& engine, bool headless) {
    engine.AddSystem<SceneLoadSystem>();
    engine.AddSystem<RemoteConfigSystem>();
    // An engine that already has an input system keeps it at its earlier place; a second one is
    // not added.
    if (!engine.GetSystem<InputSystem>()) engine.AddSystem<InputSystem>();
    engine.AddSystem<UiSystem>();
    engine.AddSystem<PhysicsSystem>();
    engine.AddSystem<ColliderPointerSystem>();
    engine.AddSystem<AudioSystem>(headless ? AudioMode::Null : AudioMode::Device);
}

}  // namespace sw
