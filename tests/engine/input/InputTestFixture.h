#pragma once
// An engine with only the input system: feed events, run a frame, read the latched state.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace sw::test {

class InputFixture : public ::testing::Test {
protected:
    InputFixture() { engine.AddSystem<InputSystem>(); }
    void Frame() { engine.Frame(0.02f); }

    Engine engine;
};

inline Vec2 Pointer() {
    Vec3 p = Input::MousePosition();
    return {p.x, p.y};
}

}  // namespace sw::test
