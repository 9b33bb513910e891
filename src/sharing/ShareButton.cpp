#include "sharing/ShareButton.h"

#include "engine/core/Hierarchy.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace sw {

void ShareButton::Awake() {
    CanvasOff = GameObject::Find("D_CanvasDisp");
    CanvasOff2 = GameObject::Find("1N_CanvasButton2");
    if (GameObject* picture = ChildOf(ChildOf(CanvasOff, 3), 6)) canvas = picture->GetComponent<Image>();
    CanvasPreview = ChildOf(GameObject::FindWithTag("MainCamera"), 3);
}

void ShareButton::Shoot() { StartCoroutine(TakePicture(), "TakePicture"); }

void ShareButton::SetCanvasesEnabled(bool on) {
    // The whole interface, not only the two canvases named: the picture is of the bridge.
    if (!on) {
        hidden_.clear();
        for (Canvas* c : FindObjectsOfType<Canvas>())
            if (c->Enabled() && c->IsRoot()) hidden_.emplace_back(c);
        for (GameObject* go : {CanvasOff.get(), CanvasOff2.get()})
            if (auto* c = go ? go->GetComponent<Canvas>() : nullptr; c && c->Enabled())
                hidden_.emplace_back(c);
    }
    for (Ref<Canvas>& c : hidden_)
        if (c) c->SetEnabled(on);
    if (on) hidden_.clear();
}

Routine ShareButton::TakePicture() {
    // The frame is drawn without the interface.
    SetCanvasesEnabled(false);
    if (CanvasPreview) CanvasPreview->SetActive(true);
    co_await EndOfFrame{};
    SetCanvasesEnabled(true);
    if (CanvasPreview) CanvasPreview->SetActive(false);
    picture_ = ScreenCapture::ReadScreen();
    ++pictures_;
    if (canvas && picture_) canvas->sprite = Sprite::Create(picture_);
}

}  // namespace sw
