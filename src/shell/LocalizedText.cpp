/*
 * Rewrites a label when Localization's revision has moved on since the last write, and lets go
 * once other code has changed the text.
 */
#include "shell/LocalizedText.h"

#include "engine/ui/Text.h"

namespace sw {

void LocalizedText::Apply() {
    auto* text = GetComponent<Text>();
    revision_ = Localization::Revision();
    following_ = true;
    if (!text) return;
    written_ = phrase.str();
    text->text = written_;
}

void LocalizedText::Refresh() {
    if (!following_ || revision_ == Localization::Revision()) return;
    auto* text = GetComponent<Text>();
    // Replaced by other code since: that text is not ours to translate again.
    if (text && revision_ >= 0 && text->text != written_) {
        following_ = false;
        return;
    }
    Apply();
}

void ShowPhrase(Text* text, const Phrase& phrase) {
    if (!text) return;
    auto* follow = text->GetComponent<LocalizedText>();
    if (!phrase.Translates()) {
        // Disabled, not removed: a later translated phrase switches the same component on again,
        // and Apply restores following_.
        if (follow) follow->SetEnabled(false);
        text->text = phrase.str();
        return;
    }
    if (!follow) follow = text->gameObject->AddComponent<LocalizedText>();
    follow->SetEnabled(true);
    follow->phrase = phrase.AsTranslated();
    follow->Apply();
}

}  // namespace sw
