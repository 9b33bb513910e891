#pragma once
// Follows whether a "2DTrig" 2D collider is inside its trigger (kept for inspection).

#include "engine/core/Engine.h"

namespace sw {

class AudioManager;

class Checker : public Component {
  public:
    bool Check = false;
    Ref<GameObject> Destroyed;
    Ref<AudioManager> Audio;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace sw
