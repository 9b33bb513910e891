#pragma once
// On a steel piece: its parts take the piece's material, so the stress colour covers them all.

#include "engine/core/Engine.h"

namespace sw {

class Renderer;

class InstantiateSteel1 : public Component {
  public:
    Ref<Renderer> Obj1;
    Ref<Renderer> Obj2;
    Ref<Renderer> Rend2;

    void Start() override;
};

}  // namespace sw
