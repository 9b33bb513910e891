#pragma once
// Three star icons showing a stored star count (the stage buttons of the maps).

#include "engine/core/Engine.h"

namespace sw {

class ScoreIconManager : public Component {
  public:
    Ref<GameObject> Star1, Star2, Star3;
    int ScoreIcon = 0;

    // 0 to 3 stars; any other count leaves the icons as they are.
    void UpdataScore();
};

// The result labels of the finish panel: the stage's name, its score and stars, set whenever
// the panel shows.
class BridgeSetup;
class Text;
class TextControl : public Component {
  public:
    Ref<Text> NameStageDisp;
    Ref<Text> ScoreDisp;
    Ref<BridgeSetup> _setup;
    Ref<GameObject> Star2, Star3;

    void OnEnable() override;
};

// The finish panel's save-stars button action: the rating counter first, then the stars.
class ScoreManager;
class CountAdsRate;
class SaveManager : public Component {
  public:
    Ref<CountAdsRate> countscript;
    Ref<ScoreManager> scorescript;

    void SaveNext();
};

}  // namespace sw
