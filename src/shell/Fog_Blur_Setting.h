#pragma once
// The fog switch: the scene's distance fog and the haze layer (BlurObj) on or off together.
// The switch is kept ("Fog") and applied when a scene starts.

#include "engine/core/Engine.h"

namespace sw {

class Fog_Blur_Setting : public Component {
  public:
    Ref<GameObject> BlurObj;

    void Start() override;
    void EnableFog();
    void DisableFog();
    // Switches, keeps the choice and applies it to the scene.
    void SetFog(bool on);
};

}  // namespace sw
