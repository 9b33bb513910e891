#pragma once
// The stage's score keeper on "MapSceneManager": the star count the current bridge is worth
// (told by the star display every frame), the stage's saved stars, and the stars shown on the
// finish panel.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class ScoreManager : public Component {
  public:
    int CurrentStar = 0;
    int SavedStar = 0;
    int NilaiPenambahanStar = 0;  // star gain of this run over the saved count
    Ref<GameObject> StarObj2;     // second and third star of the finish panel
    Ref<GameObject> StarObj3;
    std::string SceneName;  // the stage code
    std::string EventAnalitycsName;
    bool Increase3StarCount = false;  // this run is the stage's first 3-star result
    Ref<GameObject> FinishDisp;       // the finish panel

    // The finish panel's second and third star for the stars earned.
    void FinishStarDisp();
    void PenambahanStar();
    void SaveStar();
    void Save3Star();
    void SaveTutorial();

    void Start() override;
};

}  // namespace sw
