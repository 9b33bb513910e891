#pragma once
// A beam's delete handle: in delete mode a tap on it removes the beam (through its Destroyer,
// so the ends are counted off and the price comes back) with the delete sound.

#include "engine/core/Engine.h"

namespace sw {

class AudioManager;

class Click2D : public Component {
public:
    Ref<AudioManager> Audio;
    Ref<GameObject> Destroyed;  // the beam root to remove
    Ref<GameObject> Obj3;
    float clickDelta = 0.5f;
    bool click = false;
    float clickTime = 0;
    bool Destroy = false;
    bool BisaDihapus = false;  // delete mode is on

    void Start() override;
    void OnMouseDown() override;
};

}  // namespace sw
