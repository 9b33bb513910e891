/*
 * Shows one message at a time and counts left_ down in unscaled time, so it also goes away while
 * the game's time is stopped. A new Show replaces the text and starts the count again.
 */
#include "shell/Toast.h"

#include "engine/core/Hierarchy.h"
#include "engine/ui/Text.h"
#include "shell/HudKit.h"

namespace sw {

void Toast::Show(const std::string& message, float seconds) {
    message_ = message;
    left_ = seconds;
    if (label) label->text = message;
    ShowObject(box, true);
}

void Toast::Update() {
    if (left_ <= 0) return;
    left_ -= Time::unscaledDeltaTime;
    if (left_ <= 0) ShowObject(box, false);
}

Toast* Toast::Current() {
    return FindObjectOfType<Toast>();
}

}  // namespace sw
