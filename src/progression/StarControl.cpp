#include "progression/StarControl.h"

#if __has_include("progression/ScoreManager.h")
#include "progression/ScoreManager.h"
#define SW_HAS_SCORE_MANAGER 1
#endif

namespace sw {

void StarControl::Start() {
    if (!scoreManager) scoreManager = GameObject::Find("MapSceneManager");
}

void StarControl::Show(int stars) {
    if (StarObj1) StarObj1->SetActive(stars >= 2);
    if (StarObj2) StarObj2->SetActive(stars >= 3);
    current_ = stars;
#ifdef SW_HAS_SCORE_MANAGER
    if (scoreManager)
        if (auto* sm = scoreManager->GetComponent<ScoreManager>()) sm->CurrentStar = stars;
#endif
}

void StarControl::Star1() { Show(1); }
void StarControl::Star2() { Show(2); }
void StarControl::Star3() { Show(3); }

}  // namespace sw
