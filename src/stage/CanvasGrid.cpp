/*
 * Steps a saved brightness level and paints it on the overlay's materials and the button's bars.
 * Start and Klik both read the level from PlayerPrefs and hand it to ApplyLevel, while Update
 * shows or hides the overlay by the run flag alone.
 */
#include "stage/CanvasGrid.h"

#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "stage/BridgeSetup.h"

namespace sw {

float CanvasGrid::NextLevel(float level) {
    if (level == 0) return 1;
    if (level == 1) return 2;
    return 0;  // from 2, and from a saved value that is no level at all
}

void CanvasGrid::Start() {
    if (!ParentBar) ParentBar = ChildOf(GameObject::Find("GroupButton"), 5);
    if (!Bar2) Bar2 = ChildOf(ParentBar, 1);
    if (!Bar3) Bar3 = ChildOf(ParentBar, 2);
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    Count = PlayerPrefs::GetFloat("Grid", 0);
    // With Click off, the saved level is only loaded into Count; colours and bars stay as they are
    // until the first press.
    if (Click) ApplyLevel(Count);
}

void CanvasGrid::Klik() {
    Count = PlayerPrefs::GetFloat("Grid", 0);
    Click = true;
    const float next = NextLevel(Count);
    PlayerPrefs::SetFloat("Grid", next);
    Count = next;
    ApplyLevel(next);
}

void CanvasGrid::ApplyLevel(float level) {
    Color main, secondary;
    if (level == 0) {
        main = {0.55f, 0.55f, 0.55f, 1};
        secondary = {0.7f, 0.7f, 0.7f, 1};
    } else if (level == 1) {
        main = {0.7f, 0.7f, 0.7f, 1};
        secondary = {0.8f, 0.8f, 0.8f, 1};
    } else if (level == 2) {
        main = secondary = Color::White();
    } else {
        // An unknown level leaves before anything is touched, so Click keeps its value too.
        return;
    }
    if (GridTarget)
        for (Renderer* r : GridTarget->GetComponentsInChildren<Renderer>(true))
            if (const std::shared_ptr<Material>& m = r->material) {
                m->SetColor("_MainColor", main);
                m->SetColor("_SecondaryColor", secondary);
            }
    // Level 0 hides both bars, 1 shows Bar2, 2 shows both.
    ShowObject(Bar2, level >= 1);
    ShowObject(Bar3, level >= 2);
    Click = false;
}

void CanvasGrid::Update() {
    if (GridTarget && Setup) ShowObject(GridTarget, !Setup->OnOff2);
}

}  // namespace sw
