#pragma once
// The picture of the finished bridge on the finish panel: the interface is hidden for one frame
// and the drawn frame is shown on the panel's picture. Sharing, on the desktop: a fresh picture
// is saved in the player's pictures folder ("Spanwright" in it) and the invitation goes on the
// clipboard, ready to paste beside it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Image;
class Canvas;
class Texture2D;

class ShareButton : public Component {
  public:
    Ref<Image> canvas;  // the finish panel's picture: child 6 of child 3 of "D_CanvasDisp"
    std::string shareMessage;
    Ref<GameObject> CanvasOff;      // "D_CanvasDisp"
    Ref<GameObject> CanvasOff2;     // "1N_CanvasButton2"
    Ref<GameObject> CanvasPreview;  // child 3 of the main camera: shown while a picture is taken
    Ref<Component> _TakePhoto;      // the preview's photo control, once the panels have one

    // The application's identifier, which ends the store address in the share text.
    static constexpr const char* kApplicationId = "io.github.spanwright.Spanwright";
    static std::string StoreAddress();
    static std::string ShareText();

    struct Shared {
        bool saved = false;
        std::filesystem::path file;  // the picture, when saved
        bool onClipboard = false;    // the share text
        std::string error;           // why it was not saved
    };
    // Told once a share has been saved (or has failed).
    std::function<void(const Shared&)> onShared;
    // The stage code in the picture's file name.
    std::string stageCode;

    // The finish picture.
    void Shoot();
    // Shares a fresh picture of the screen (two frames: the interface is hidden for the first).
    void ClickShare();
    const Shared& LastShare() const { return shared_; }
    // Where shared pictures go: "Spanwright" in the pictures folder.
    static std::filesystem::path ShareFolder();

    // The last finish picture taken (empty before any), and how many were taken.
    const std::shared_ptr<Texture2D>& LastPicture() const { return picture_; }
    int PictureCount() const { return pictures_; }

    void Awake() override;

  private:
    Routine TakePicture();
    Routine SharePicture();
    Shared shared_;
    bool sharing_ = false;
    void SetCanvasesEnabled(bool on);
    std::shared_ptr<Texture2D> picture_;
    int pictures_ = 0;
    std::vector<Ref<Canvas>> hidden_;  // the canvases switched off for the picture
};

}  // namespace sw

namespace sw {

// Shows the share button only when the saved switch "share_Button" is 1 (the remote switch
// "Share_OnOff" sets it), checked when the button is made.
class ShareButton_Control : public Component {
  public:
    Ref<GameObject> ShareButton_Object;
    void Awake() override;
};

}  // namespace sw
