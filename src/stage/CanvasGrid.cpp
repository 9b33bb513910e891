#include "stage/CanvasGrid.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Material.h"
#include "stage/BridgeSetup.h"

namespace sw {

void CanvasGrid::Start() {
    if (!ParentBar)
        if (GameObject* group = GameObject::Find("GroupButton"))
            if (Transform* t = group->transform.GetChild(5)) ParentBar = t->gameObject;
    if (ParentBar) {
        if (Transform* t = ParentBar->transform.GetChild(1)) Bar2 = t->gameObject;
        if (Transform* t = ParentBar->transform.GetChild(2)) Bar3 = t->gameObject;
    }
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    Count = PlayerPrefs::GetFloat("Grid", 0);
    if (Click) ApplyLevel(static_cast<int>(Count));
}

void CanvasGrid::Update() {
    if (GridTarget && Setup) GridTarget->SetActive(!Setup->OnOff2);
}

void CanvasGrid::Klik() {
    Count = PlayerPrefs::GetFloat("Grid", 0);
    Click = true;
    int next = (static_cast<int>(Count) + 1) % 3;
    PlayerPrefs::SetFloat("Grid", static_cast<float>(next));
    ApplyLevel(next);
}

void CanvasGrid::ApplyLevel(int level) {
    sw::Color main(0.55f, 0.55f, 0.55f, 1), secondary(0.7f, 0.7f, 0.7f, 1);
    if (level == 1) {
        main = {0.7f, 0.7f, 0.7f, 1};
        secondary = {0.8f, 0.8f, 0.8f, 1};
    } else if (level == 2) {
        main = secondary = {1, 1, 1, 1};
    }
    if (GridTarget)
        for (auto* r : GridTarget->GetComponentsInChildren<Renderer>(true))
            if (r->material) {
                r->material->SetColor("_MainColor", main);
                r->material->SetColor("_SecondaryColor", secondary);
            }
    if (Bar2) Bar2->SetActive(level >= 1);
    if (Bar3) Bar3->SetActive(level >= 2);
    Count = static_cast<float>(level);
    Click = false;
}

}  // namespace sw
