#pragma once
// The shared scene "PrefMapInstantiate": builds the stage the session's GameControl names from
// its template (the eight stages of map 16). A code without a template builds nothing and goes
// back to the menu rather than leaving the player in an empty scene.

#include <array>
#include <string>

#include "engine/core/Engine.h"

namespace sw {

class GameControl;

class InstantiateMap : public Component {
  public:
    Ref<GameControl> control;
    std::array<Prefab, 8> M16;  // M16A .. M16H

    void Start() override;
};

// Loads one scene at once (not in the background).
class LoadScene : public Component {
  public:
    std::string sceneName;
    void Load();
    void Load2() { Load(); }
};

}  // namespace sw
