/*
 * Takes pictures of the bridge without the interface, for the finish panel (Shoot) or for sharing
 * (ClickShare). Both start a coroutine that hides the canvases, shows the preview object, waits
 * for the end of the frame, restores both and then reads the screen. The hidden canvases are
 * remembered in hidden_ between the two SetCanvasesEnabled calls, so each call with false needs a
 * later one with true.
 */
#include "sharing/ShareButton.h"

#include <system_error>

#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "progression/SavedProgress.h"
#include "sharing/Desktop.h"

namespace sw {

void ShareButton::Awake() {
    CanvasOff = GameObject::Find("D_CanvasDisp");
    CanvasOff2 = GameObject::Find("1N_CanvasButton2");
    // Relies on the order of children in the scene: moving them changes which picture or preview
    // is found.
    if (GameObject* picture = ChildOf(ChildOf(CanvasOff, 3), 6)) canvas = picture->GetComponent<Image>();
    CanvasPreview = ChildOf(GameObject::FindWithTag("MainCamera"), 3);
}

void ShareButton::Shoot() {
    StartCoroutine(TakePicture(), "TakePicture");
}

std::string ShareButton::StoreAddress() {
    return std::string("https://flathub.org/apps/") + kApplicationId;
}

std::string ShareButton::ShareText() {
    return "Join us in constructing epic bridge structures and engineering challenges. Ready to test your "
           "skills? Download our game now at : " +
           StoreAddress();
}

std::filesystem::path ShareButton::ShareFolder() {
    std::filesystem::path pictures = PicturesFolder();
    // An empty path is passed on as it is, so that the caller can report it; appending the name
    // would give a relative folder.
    return pictures.empty() ? pictures : pictures / "Spanwright";
}

void ShareButton::ClickShare() {
    // A second press while the first is being taken shares once.
    if (sharing_) return;
    shareMessage = ShareText();
    sharing_ = true;
    StartCoroutine(SharePicture(), "SharePicture");
}

Routine ShareButton::SharePicture() {
    SetCanvasesEnabled(false);
    if (CanvasPreview) CanvasPreview->SetActive(true);
    // The frame has to be drawn with the interface off before it is read, so the routine pauses
    // here.
    co_await EndOfFrame{};
    // Restored before the outcome is known, so a failed save can't leave the interface hidden.
    SetCanvasesEnabled(true);
    if (CanvasPreview) CanvasPreview->SetActive(false);
    std::shared_ptr<Texture2D> shot = ScreenCapture::ReadScreen();
    Shared result;
    const std::filesystem::path dir = ShareFolder();
    std::error_code ec;
    if (!shot) {
        result.error = "the screen could not be read";
    } else if (dir.empty()) {
        result.error = "there is no home folder for the pictures";
    } else if (std::filesystem::create_directories(dir, ec), ec) {
        result.error = dir.string() + ": " + ec.message();
    } else {
        const std::string code = stageCode.empty() ? "bridge" : "bridge-" + stageCode;
        std::filesystem::path file;
        // Takes the first free number, so earlier pictures are kept: with bridge-2C-1.png present,
        // the next is bridge-2C-2.png.
        for (int n = 1; n < 100000; ++n) {
            file = dir / (code + "-" + std::to_string(n) + ".png");
            if (!std::filesystem::exists(file, ec)) break;
        }
        std::string error;
        if (shot->SavePNG(file, &error)) {
            result.saved = true;
            result.file = file;
        } else {
            result.error = file.string() + ": " + error;
        }
    }
    // The invitation goes with a picture, so a failed save leaves the clipboard alone.
    if (result.saved) result.onClipboard = TheDesktop().SetClipboard(shareMessage);
    Log::Write("Share result: " +
               std::string(result.saved ? "saved " + result.file.string() : "failed, " + result.error) +
               ", selected app: " + (result.onClipboard ? "clipboard" : "none"));
    shared_ = result;
    // Cleared before the callback, so that onShared may itself start another share.
    sharing_ = false;
    if (onShared) onShared(shared_);
}

void ShareButton_Control::Awake() {
    if (ShareButton_Object)
        ShareButton_Object->SetActive(PlayerPrefs::GetInt(progress::kShareButtonKey, 0) == 1);
}

void ShareButton::SetCanvasesEnabled(bool on) {
    // The whole interface, not only the two canvases named: the picture is of the bridge.
    if (!on) {
        // Only canvases that are enabled now are listed; those already off therefore stay off when
        // the list is switched back on.
        hidden_.clear();
        for (Canvas* c : FindObjectsOfType<Canvas>())
            if (c->Enabled() && c->IsRoot()) hidden_.emplace_back(c);
        // The root search above passes over nested canvases, so the two named ones are added
        // separately. One listed twice is just set twice.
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
    // Counts attempts, even when the screen could not be read; the panel then keeps its earlier
    // sprite.
    ++pictures_;
    if (canvas && picture_) canvas->sprite = Sprite::Create(picture_);
}

}  // namespace sw
