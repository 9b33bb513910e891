#include "simulation/CableComponent.h"

namespace sw {

void CableComponent::Update() {
    // A frame without scaled time (paused) leaves the rope as it is.
    if (Time::deltaTime <= 0) return;
    Tick(Time::fixedDeltaTime);
}

}  // namespace sw
