#pragma once
// Fades a canvas in: lerpCanvas restarts the fade, so the canvas goes from clear to opaque over
// `time` seconds; the stage controller calls it on the tool panel when building resumes.

#include "engine/core/Engine.h"

namespace sw {

class CanvasGroup;

class UICorrection : public Component {
public:
    Ref<GameObject> BaseCurrent;  // first object tagged "UIslow"
    Ref<GameObject> Canvas2;      // "CanvasButton2"
    Ref<GameObject> Real2;        // "RealButton2"
    Ref<CanvasGroup> canvas;
    float lerpvalue = 0;  // 0..1
    float time = 0;       // fade length in seconds
    float timeElapsed = 0;

    void lerpCanvas();
    void ClearAlphaCanvas();

    void Start() override;
    void Update() override;
};

}  // namespace sw
