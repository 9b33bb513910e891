/*
 * Ties a canvas group's opacity and its response to presses to the current phase. Start sets the
 * opacity outright, so the scene opens without a fade. Wanted is asked again each frame, so a
 * change of phase halfway turns the fade round from the opacity reached.
 */
#include "presentation/PhaseFade.h"

#include "engine/ui/CanvasGroup.h"
#include "presentation/AnimControl.h"
#include "stage/BridgeSetup.h"

namespace sw {

void PhaseFade::Start() {
    if (!group) group = GetComponent<CanvasGroup>();
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
    if (!anim) anim = ComponentOf<AnimControl>(GameObject::Find("AnimPlay"));
    if (group && fades) group->alpha = Wanted() ? 1.0f : 0.0f;
}

bool PhaseFade::Wanted() const {
    const bool run = setup && setup->OnOff2;
    if (showInRun) return run;
    // The Play control starts the transition before the run itself begins.
    return !run && !(anim && anim->Reversed);
}

void PhaseFade::Update() {
    CanvasGroup* g = group;
    if (!g) return;
    const bool wanted = Wanted();
    if (fades) {
        // At 60 frames a second and 0.25 s a step is about 0.067, or 15 frames for a full fade; a
        // length of 0 or less switches at once.
        const float step = fadeSeconds > 0 ? Time::unscaledDeltaTime / fadeSeconds : 1.0f;
        g->alpha = Mathf::MoveTowards(g->alpha, wanted ? 1.0f : 0.0f, step);
    }
    g->interactable = wanted;
    g->blocksRaycasts = wanted && g->alpha > 0.5f;
}

}  // namespace sw
