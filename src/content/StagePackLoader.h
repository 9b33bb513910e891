#pragma once
// The stage-pack loader of the window: a screen with two fill bars and their percentages while
// the pack downloads, then the chosen stage opens as a shipped one does. A failed or refused
// download is written to the log and shown on the screen, and the loader stays idle; a pack
// without the wanted stage opens nothing. The scene "StagePack" holds it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/StagePack.h"
#include "engine/core/Engine.h"

namespace sw {

class Image;
class Text;

class playGameScript : public Component {
  public:
    static inline playGameScript* pgs = nullptr;  // the first loader created

    std::vector<std::string> url;         // the packs' addresses
    std::vector<std::string> sceneNames;  // the stage to open from each
    std::vector<std::string> sha256;      // each pack's checksum
    net::FetchLimits limits;
    std::filesystem::path packsDir = StagePacksDir();
    std::optional<StagePack> assetBundle;  // the pack held
    Ref<Text> percent, percent2, message, caption;
    Ref<GameObject> menuButton;  // offered once the pack cannot be opened
    Ref<Image> fg, fg2;
    bool loadingStart = false;
    int game = 0;  // the entry started with the loader
    std::string lastError;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void playGamePressed(int i);
    void loadScene(const std::string& name);

  private:
    Routine Download(int i);
    void ShowProgress(double p);
    std::unique_ptr<net::AsyncFetch> www_;
};

// Registers the scene "StagePack", whose loader fetches `source` and opens its stage.
void RegisterStagePackScene(const StagePackSource& source, const net::FetchLimits& limits);

}  // namespace sw
