/*
 * Cuts the stage code held by the ScoreManager into map and letter, shows them as the title and
 * gives the map number to the BridgeSetup. References that are already set are kept, and the
 * others are looked up first.
 */
#include "shell/TitleStage.h"

#include <cctype>

#include "engine/ui/Text.h"
#include "progression/ScoreManager.h"
#include "shell/Localization.h"
#include "shell/LocalizedText.h"
#include "stage/BridgeSetup.h"

namespace sw {

void TitleStage::Start() {
    if (!Setup) Setup = GameObject::Find("BridgeSetup");
    if (!Manager) Manager = ComponentOf<ScoreManager>(GameObject::Find("MapSceneManager"));
    if (!label) label = GetComponent<Text>();
    const std::string code = Manager ? Manager->SceneName : "";
    // The length decides the cut: 7B gives 7 and B, 12C gives 12 and C. A longer code leaves
    // DoubleDigit as it was set.
    if (code.size() == 2) DoubleDigit = false;
    if (code.size() == 3) DoubleDigit = true;
    if (code.size() < 2) return;  // no stage code to show
    if (DoubleDigit && code.size() >= 3) {
        Letter1 = code.substr(0, 2);
        Letter2 = code.substr(2, 1);
    } else {
        Letter1 = code.substr(0, 1);
        Letter2 = code.substr(1, 1);
    }
    ShowPhrase(label, Tr("S T A G E  {0} - {1}", Letter1, Letter2));
    // std::stoi throws on text that does not start with a number, so NumberMap is set only when
    // the map part is all digits; the title is shown either way.
    bool digits = !Letter1.empty();
    for (char c : Letter1) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (auto* setup = ComponentOf<BridgeSetup>(Setup); setup && digits) setup->NumberMap = std::stoi(Letter1);
}

}  // namespace sw
