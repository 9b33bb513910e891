#pragma once
// The finish panel's save-stars button action: the rating counter first, then the stars by the
// best-value rule.

#include "engine/core/Engine.h"

namespace sw {

class ScoreManager;
class CountAdsRate;

class SaveManager : public Component {
  public:
    Ref<CountAdsRate> countscript;
    Ref<ScoreManager> scorescript;

    void SaveNext();
};

}  // namespace sw
