#pragma once
// The picture of the finished bridge on the finish panel: the interface is hidden for one frame
// and the drawn frame is shown on the panel's picture. Sharing a picture through the device's
// share sheet comes with the finish panel's share button.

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
    Ref<GameObject> CanvasOff;     // "D_CanvasDisp"
    Ref<GameObject> CanvasOff2;    // "1N_CanvasButton2"
    Ref<GameObject> CanvasPreview;  // child 3 of the main camera: shown while a picture is taken
    Ref<Component> _TakePhoto;     // the preview's photo control, once the panels have one

    // The finish picture.
    void Shoot();

    // The last finish picture taken (empty before any), and how many were taken.
    const std::shared_ptr<Texture2D>& LastPicture() const { return picture_; }
    int PictureCount() const { return pictures_; }

    void Awake() override;

private:
    Routine TakePicture();
    void SetCanvasesEnabled(bool on);
    std::shared_ptr<Texture2D> picture_;
    int pictures_ = 0;
    std::vector<Ref<Canvas>> hidden_;  // the canvases switched off for the picture
};

}  // namespace sw
