#pragma once
// The engine systems a game session runs with, in the order they must run each frame.

namespace sw {

class Engine;

// Scene loading, input, interface, physics, sound (null sound when headless) and the run watch. Rendering is
// added by the caller: the window adds the OpenGL renderer, headless runs the null one.
void AddGameSystems(Engine& engine, bool headless);

}  // namespace sw
