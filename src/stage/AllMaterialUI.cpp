/*
 * Start settles the stage style once, and the Change methods then read it to choose between a
 * classic and a modern sprite. Each Change call shows one caption and hides the others. The road
 * and beam calls also swap the target's picture, while the cable, hydraulic and unlock calls leave
 * the previous picture standing.
 */
#include "stage/AllMaterialUI.h"

#include "engine/ui/Image.h"
#include "stage/BridgeSetup.h"

namespace sw {

void AllMaterialUI::Start() {
    if (!Setup) Setup = GameObject::Find("BridgeSetup");
    auto* bs = Setup ? Setup->GetComponent<BridgeSetup>() : nullptr;
    // Without a BridgeSetup component the style falls back to classic.
    ModernStyle = bs && bs->Modern;
    if (auto* img = GetComponent<Image>()) img->sprite = ModernStyle ? Modern : Classic;
}

void AllMaterialUI::ShowCaption(GameObject* caption) {
    // Comparing pointers makes the choice exclusive, and a null caption hides every one.
    for (GameObject* c : {TextRoad.get(), TextBeam1.get(), TextBeam2.get(), TextCable.get(),
                          TextHydraulic.get(), TextHydraulicRev.get(), TextUnlock.get()})
        if (c) c->SetActive(c == caption);
}

void AllMaterialUI::ShowMaterial(const std::shared_ptr<Sprite>& classic,
                                 const std::shared_ptr<Sprite>& modern) {
    if (auto* img = MaterialUItarget ? MaterialUItarget->GetComponent<Image>() : nullptr)
        img->sprite = ModernStyle ? modern : classic;
}

void AllMaterialUI::ChangeUIroad() {
    ShowCaption(TextRoad);
    ShowMaterial(MaterialUIRoadCls, MaterialUIRoadMdn);
}

void AllMaterialUI::ChangeUIbeam1() {
    ShowCaption(TextBeam1);
    ShowMaterial(MaterialUIbeam1Cls, MaterialUIbeam1Mdn);
}

void AllMaterialUI::ChangeUIbeam2() {
    ShowCaption(TextBeam2);
    ShowMaterial(MaterialUIbeam2Cls, MaterialUIbeam2Mdn);
}

void AllMaterialUI::ChangeUICable() {
    ShowCaption(TextCable);
}
void AllMaterialUI::ChangeUIHydraulic() {
    ShowCaption(TextHydraulic);
}
void AllMaterialUI::ChangeUIHydraulicRev() {
    ShowCaption(TextHydraulicRev);
}
void AllMaterialUI::ChangeUnlock() {
    ShowCaption(TextUnlock);
}

}  // namespace sw
