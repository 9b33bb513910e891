/*
 * Hands the material of Rend2 to Obj1 and Obj2 once, at start.
 */
#include "stage/InstantiateSteel1.h"

#include "engine/render/Renderer.h"

namespace sw {

void InstantiateSteel1::Start() {
    if (!Rend2) return;
    if (Obj1) Obj1->material = Rend2->material;
    if (Obj2) Obj2->material = Rend2->material;
}

}  // namespace sw
