/*
 * Compares every index with n, so the result does not depend on which text was showing before;
 * empty entries are skipped.
 */
#include "shell/Text_Tutorial_Control.h"

namespace sw {

void Text_Tutorial_Control::ChangeText(int n) {
    for (size_t i = 0; i < TutorText.size(); ++i)
        if (TutorText[i]) TutorText[i]->SetActive(static_cast<int>(i) == n);
}

}  // namespace sw
