#pragma once
// The ears of the game: one master volume over every sound (the settings' sound volume).
// Applied by the AudioSystem at its next update, i.e. within the frame it was changed in.

#include "engine/audio/ClampedFloat.h"

namespace sw {

class AudioListener {
public:
    // 0 (silent) .. 1 (full); writes outside are clamped, NaN is ignored.
    static inline ClampedFloat volume{1.0f, 0.0f, 1.0f};
};

}  // namespace sw
