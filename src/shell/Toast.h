#pragma once
// A short message on the stage screen (a picture was saved, a stage could not be opened), shown
// for a few seconds of real time.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class Text;

class Toast : public Component {
  public:
    Ref<Text> label;
    Ref<GameObject> box;  // shown while a message is up

    void Show(const std::string& message, float seconds = 3);
    bool Showing() const { return left_ > 0; }
    const std::string& Message() const { return message_; }

    void Update() override;

    // The stage's toast, if there is one.
    static Toast* Current();

  private:
    float left_ = 0;
    std::string message_;
};

}  // namespace sw
