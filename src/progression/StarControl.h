#pragma once
// The building screen's star display: the stage controller tells it every frame how many stars
// the current cost is worth, and it shows the second and third star icons to match (the first is
// always shown). The rating is also handed to the stage's score keeper for the finish.

#include "engine/core/Engine.h"

namespace sw {

class StarControl : public Component {
  public:
    Ref<GameObject> StarObj1;      // second star icon
    Ref<GameObject> StarObj2;      // third star icon
    Ref<GameObject> scoreManager;  // "MapSceneManager"

    void Star1();
    void Star2();
    void Star3();

    // The band of the last call (0 before any), as the score keeper will read it.
    int CurrentStar() const { return current_; }

    void Start() override;

  private:
    void Show(int stars);
    int current_ = 0;
};

}  // namespace sw
