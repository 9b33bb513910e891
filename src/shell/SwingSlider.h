#pragma once
// The camera's swing slider of a run: a rounded strip with the track, its two ends and its
// middle (no swing) marked, a bar from the middle to the handle for the current swing, and a
// round handle that lights under the pointer and grows while held. The whole strip takes the
// pointer, so a finger need not find the thin track.

#include "engine/core/Engine.h"

namespace sw {

class Image;
class Slider;

class SwingSliderLook : public Component {
  public:
    Ref<Slider> slider;
    Ref<Image> strip;                 // the strip behind it all (the part that takes the pointer)
    Ref<RectTransform> fill, handle;  // the swing bar and the handle

    void LateUpdate() override;
};

// Builds the slider on `canvas` (bottom centre; the interface layout places it), at no swing.
Slider* BuildSwingSlider(GameObject* canvas);

}  // namespace sw
