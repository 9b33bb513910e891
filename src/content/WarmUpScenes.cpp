/*
 * Builds the objects of the warm-up and wires them to the components that drive it; no progress is
 * computed here. The progress screen is a canvas whose picture, slider and root are handed to
 * WarmUp_Controll and WarmUp_Remote. The stage cover is a second canvas whose hidden pieces are
 * handed to WarmUp_InStage. Both are laid out with the HudKit helpers, and later siblings lie over
 * earlier ones.
 */
#include "content/WarmUpScenes.h"

#include "content/GameScenes.h"
#include "content/ProgressUi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "shell/WarmUp.h"

namespace sw {

using namespace HudKit;

namespace {

// The cover passes 70 and the progress screen 60, so the cover sorts above it while both exist.
GameObject* ScreenCanvas(const std::string& name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->sortingOrder = order;
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace

void BuildWarmUpScreen() {
    ConstructionScope scope;
    GameObject* root = ScreenCanvas("WarmUpScreen", 60);
    auto* target = Fill("Target", &root->transform)->AddComponent<Image>();
    target->sprite = LoadingPicture(0);
    // The picture fills the screen and takes the pointer, so the menu underneath does not get the
    // clicks.
    target->raycastTarget = true;
    GameObject* shade = Fill("Shade", &root->transform);
    shade->AddComponent<Image>()->color = Color(0, 0, 0, 0.35f);
    Label(Node("Title", &root->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 70}), "SPANWRIGHT", 56,
          HudArt::kText, TextAnchor::MiddleCenter, true);
    Label(Node("Caption", &root->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {900, 40}),
          Tr("Getting everything ready for the first time"), 22, HudArt::kTextDim, TextAnchor::MiddleCenter);
    GameObject* bar = Node("Progress", &root->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {600, 24});
    Panel(bar, Color(0, 0, 0, 0.55f), 8, false);
    auto* slider = bar->AddComponent<Slider>();
    // The bar only shows progress; the player must not be able to drag it.
    slider->interactable = false;
    GameObject* fill = Fill("Fill", &Fill("Fill Area", &bar->transform, 4)->transform);
    Panel(fill, HudArt::kAccent, 6, false);
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetValueWithoutNotify(0);

    auto* warm = root->AddComponent<WarmUp_Controll>();
    warm->MapLoad = kWarmUpStage;
    warm->Parent = root;
    // Both fields get the same Image, so a picture set through either one replaces what the other
    // shows.
    warm->TargetTexture = target;
    warm->BackgroundTexture = target;
    warm->_slider = slider;
    root->AddComponent<WarmUp_Remote>()->CanvasWarmUp = root;
}

void BuildWarmUpStage() {
    ConstructionScope scope;
    GameObject* root = ScreenCanvas("WarmUpCover", 70);
    auto* inStage = root->AddComponent<WarmUp_InStage>();
    GameObject* blocking = Fill("UIBlocking", &root->transform);
    auto* picture = blocking->AddComponent<Image>();
    picture->sprite = LoadingPicture(0);
    inStage->UIBlocking = blocking;
    inStage->blockingImage = picture;
    GameObject* shade = Fill("Shade", &blocking->transform);
    shade->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    inStage->_obj1 = shade;
    // Created before the texts so that it lies behind them. It spans -130 to 130 vertically, which
    // holds the message (-10 to 90) and the line below it (-85 to -35).
    inStage->_obj2 = Node("Box", &blocking->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 260});
    Panel(inStage->_obj2, HudArt::kPanel, 18);
    GameObject* t3 = Node("Message", &blocking->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1080, 100});
    Label(t3, "", 36, HudArt::kText, TextAnchor::MiddleCenter, true);
    inStage->_obj3txt = t3;
    GameObject* t4 = Node("Reopen", &blocking->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {1080, 50});
    Label(t4, "", 26, HudArt::kTextDim, TextAnchor::MiddleCenter);
    inStage->_obj4txt = t4;
    // Has no graphic, so switching it on draws nothing; it only gives _obj5 an object to point at.
    inStage->_obj5 = Node("Spacer", &blocking->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    // Each piece is switched off by itself, so activating the cover alone shows just the picture,
    // and the pieces can then appear one at a time.
    for (GameObject* go : {inStage->_obj1.get(), inStage->_obj2.get(), t3, t4, inStage->_obj5.get()})
        go->SetActive(false);
    // Only the child is switched off. The root stays active because it carries WarmUp_InStage,
    // which needs to be running to bring the cover up.
    blocking->SetActive(false);
    GameObject::Create("Start1")->AddComponent<Start1>();
}

}  // namespace sw
