#pragma once
// The picture behind a loading screen, chosen by the letter of the stage being opened (one
// picture for each of A to H), and the apology notice that remote configuration can switch on.
// The early cover (shown while a stage scene opens) hides itself after CoverSeconds.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace sw {

class Image;
struct Sprite;

class LoadBackgroundSet : public Component {
  public:
    std::array<std::shared_ptr<Sprite>, 8> img;  // img1 .. img8
    int NumberMap = 0;                           // 1..8: the picture shown
    std::string NameMap;
    Ref<Image> BaseImage;
    bool isMainMenu = false;
    int Sorry = 0;
    Ref<GameObject> Apologize;
    bool Early = false;
    Ref<GameObject> ParentsObj;
    std::string LevelNameLast;
    float CoverSeconds = 3.9f;

    // The scene in which the last loading background was removed.
    static std::string PreviousLevel;

    void Start() override;
    void OnDestroy() override;
    void EarlyLoad();
    void NonEarlyLoad();
    // The letter of `code` to NumberMap 1..8 (other characters leave it as it is).
    void NameMapCorrection();

  private:
    void ShowPicture();
    void FromCode(const std::string& code);
    std::string scene_;
};

}  // namespace sw
