/*
 * Applies the saved fog switch to the render settings and the haze object together. SetFog also
 * saves the choice, while EnableFog and DisableFog change just the scene.
 */
#include "shell/Fog_Blur_Setting.h"

#include "engine/render/Light.h"
#include "progression/SavedSettings.h"

namespace sw {

void Fog_Blur_Setting::Start() {
    if (settings::FogOn())
        EnableFog();
    else
        DisableFog();
}

void Fog_Blur_Setting::EnableFog() {
    RenderSettings::fog = true;
    if (BlurObj) BlurObj->SetActive(true);
}

void Fog_Blur_Setting::DisableFog() {
    RenderSettings::fog = false;
    if (BlurObj) BlurObj->SetActive(false);
}

void Fog_Blur_Setting::SetFog(bool on) {
    settings::SetFog(on);
    if (on)
        EnableFog();
    else
        DisableFog();
}

}  // namespace sw
