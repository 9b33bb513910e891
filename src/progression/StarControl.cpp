/*
 * Turns a rating into icon visibility, remembers it and copies it to the score keeper, whose
 * object Start looks up by name unless one is already set.
 */
#include "progression/StarControl.h"

#include "progression/ScoreManager.h"

namespace sw {

void StarControl::Start() {
    if (!scoreManager) scoreManager = GameObject::Find("MapSceneManager");
}

void StarControl::Show(int stars) {
    if (StarObj1) StarObj1->SetActive(stars >= 2);
    if (StarObj2) StarObj2->SetActive(stars >= 3);
    current_ = stars;
    if (auto* sm = ComponentOf<ScoreManager>(scoreManager)) sm->CurrentStar = stars;
}

void StarControl::Star1() { Show(1); }
void StarControl::Star2() { Show(2); }
void StarControl::Star3() { Show(3); }

}  // namespace sw
