#pragma once
// A label that follows the language: it keeps the text it shows as a Translated and writes it
// again whenever the language changes (checked when it is shown and every frame it is). Its
// fallback is its own text at creation: a key with no translation shows the English key.
// Code that changes the label's text afterwards goes through ShowPhrase below; a label whose
// text was replaced some other way is left alone.

#include "engine/core/Engine.h"
#include "shell/Localization.h"

namespace sw {

class Text;

class LocalizedText : public Component {
  public:
    Translated phrase;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    // Writes the phrase now, whatever the language.
    void Apply();

  private:
    void Refresh();
    int revision_ = -1;
    std::string written_;
    bool following_ = true;
};

// Shows `phrase` on `text`: a translated phrase keeps following the language, a fixed one ends
// any following.
void ShowPhrase(Text* text, const Phrase& phrase);

}  // namespace sw
