#pragma once
// The tutorial's instruction texts on "Tutorial_Control": one step's text is shown at a time.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Text_Tutorial_Control : public Component {
  public:
    std::vector<Ref<GameObject>> TutorText;
    int targetInt_Text = 0;  // not read

    // Shows text n and hides every other one; an index outside the list hides them all.
    void ChangeText(int n);
};

}  // namespace sw
