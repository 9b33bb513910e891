/*
 * Keeps Cek equal to the stored style and hands a new choice to the BridgeSetup in the scene, when
 * there is one.
 */
#include "shell/StyleManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progression/SavedSettings.h"
#include "stage/BridgeSetup.h"

namespace sw {

void StyleManager::Start() {
    Cek = PlayerPrefs::GetInt(settings::kStyleKey);
}

void StyleManager::SetIntStyle(int value) {
    PlayerPrefs::SetInt(settings::kStyleKey, value);
    Cek = value;
    if (auto* setup = FindObjectOfType<BridgeSetup>()) setup->ApplyStyle(value);
}

}  // namespace sw
