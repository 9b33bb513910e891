/*
 * Turns one saved shade level into the panel's opacity, the number of bars shown and the opacity
 * the fade starts from. Start, Klik and SetLevel all pass through Apply, so the three change
 * together.
 */
#include "shell/CanvasControl.h"

#include "camera/Lerper.h"
#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/HudKit.h"

namespace sw {

float CanvasControl::LevelAlpha(float level) {
    if (level == 0) return 0.55f;
    if (level == 1) return 0.65f;
    if (level == 2) return 0.7f;
    return -1;
}

void CanvasControl::Start() {
    GameObject* bars = GameObject::Find("SC_Brightness");
    if (!Bar2) Bar2 = ChildOf(bars, 1);
    if (!Bar3) Bar3 = ChildOf(bars, 2);
    if (!Panel) Panel = gameObject;
    if (!ScriptAlpha) ScriptAlpha = ComponentOf<LerpNew1>(ScrptAlpha);
    // A saved value that is no level leaves the screen as it was built, because Apply returns
    // early; the next press brings it back to 0.
    Count = PlayerPrefs::GetFloat("Panel", 0);
    Apply(Count);
}

void CanvasControl::Klik() {
    Count = PlayerPrefs::GetFloat("Panel", 0);
    // From 2, and from a saved value that is no level, the cycle starts again.
    const float next = Count == 0 ? 1.0f : Count == 1 ? 2.0f : 0.0f;
    PlayerPrefs::SetFloat("Panel", next);
    Count = next;
    Apply(next);
    Click = false;
}

void CanvasControl::SetLevel(float level) {
    if (LevelAlpha(level) < 0) return;
    PlayerPrefs::SetFloat("Panel", level);
    Count = level;
    Apply(level);
}

void CanvasControl::Apply(float level) {
    const float alpha = LevelAlpha(level);
    if (alpha < 0) return;
    if (auto* group = ComponentOf<CanvasGroup>(Panel)) group->alpha = alpha;
    // Bars add up: level 1 shows Bar2 alone, level 2 shows Bar2 and Bar3.
    ShowObject(Bar2, level >= 1);
    ShowObject(Bar3, level >= 2);
    if (ScriptAlpha) ScriptAlpha->startPos = alpha;
}

}  // namespace sw
