#include "progression/SavedSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/PlayerPrefs.h"

namespace sw::settings {

float Volume() {
    const float v = PlayerPrefs::GetFloat(kVolumeKey, kDefaultVolume);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : kDefaultVolume;
}

bool SetVolume(float volume) {
    if (!std::isfinite(volume)) return false;
    return PlayerPrefs::SetFloat(kVolumeKey, std::clamp(volume, 0.0f, 1.0f));
}

bool FogOn() {
    return PlayerPrefs::GetInt(kFogKey, 1) != 0;
}

bool SetFog(bool on) {
    return PlayerPrefs::SetInt(kFogKey, on ? 1 : 0);
}

bool ModernStyle() {
    // 0 and 1 are the classic look; the stage controller keeps its modern look for any other value.
    const int style = PlayerPrefs::GetInt(kStyleKey, 0);
    return style != 0 && style != kStyleClassic;
}

}  // namespace sw::settings
