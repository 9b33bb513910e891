/*
 * The key is read before gravity is written, so a press counts in the same frame.
 */
#include "simulation/ChangeGravity.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace sw {

void ChangeGravity::Update() {
    if (Input::GetKeyDown(KeyCode::G)) IncreaseG += 1;
    Physics::gravity = {0, IncreaseG, 0};
}

}  // namespace sw
