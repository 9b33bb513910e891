#pragma once
// A road-destroy trigger: a 2D collider tagged "RoadDestroy" entering it presses a button of
// the interface, as if the player had.

#include "engine/core/Engine.h"

namespace sw {

class Button;

class DestroyRoad2D : public Component {
public:
    Ref<Button> ButtonTarget;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace sw
