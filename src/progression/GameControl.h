#pragma once
// The one object that lives for the whole session ("GameManager"): the counters of the rating
// prompts and the advertising, and the code of a stage built from a template in the shared
// scene. A second one (a scene holding one opened again) removes itself.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class GameControl : public Component {
  public:
    int RateCheck = 0;
    int AdsCheck = 0;
    std::string KodeMap;  // the stage to build in "PrefMapInstantiate"
    // The next stage opened comes up behind its loading cover (set by the stage loader).
    bool CoverOnOpen = false;
    // The stage opened last this session: the menu comes back to its map.
    std::string LastStage;

    void Awake() override;
    void Counting();

    // The session's GameControl, made (and kept across scene changes) when there is none.
    static GameControl* Instance();
};

// The rating counter of a stage ("MapSceneManager"): every call advances the session's count.
class CountAdsRate : public Component {
  public:
    void CountadsRate();
};

}  // namespace sw
