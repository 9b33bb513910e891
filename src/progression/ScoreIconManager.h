#pragma once
// A group of three star icons showing a stored star count (0 to 3; any other value changes
// nothing): the best of a stage on the finish panel and on the stage list.

#include "engine/core/Engine.h"

namespace sw {

class ScoreIconManager : public Component {
  public:
    Ref<GameObject> Star1;
    Ref<GameObject> Star2;
    Ref<GameObject> Star3;
    int ScoreIcon = 0;

    void UpdataScore();
};

}  // namespace sw
