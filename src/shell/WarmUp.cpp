/*
 * The warm-up is passed between two scenes. WarmUp_Controll outlives the scene change, moves the
 * slider and loads the stage; there WarmUp_InStage finds it again and, after a wait, either sends
 * it back to the menu or counts down and quits. Both endings store the same preference, and with
 * it set the controller's Start removes the screen at once. WarmUp_Remote works apart from them
 * and only switches its canvas.
 */
#include "shell/WarmUp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/Application.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/SavedProgress.h"
#include "shell/LocalizedText.h"

namespace sw {

namespace {
void SetText(GameObject* go, const Translated& s) {
    if (auto* t = ComponentOf<Text>(go)) ShowPhrase(t, s);
}
}  // namespace

WarmUp_Controll* WarmUp_Controll::Current() {
    return FindObjectOfType<WarmUp_Controll>(true);
}

void WarmUp_Controll::Awake() {
    // The object must survive the load of the stage: WarmUp_InStage looks it up there and calls
    // BackToMenu on it.
    Engine::Current()->DontDestroyOnLoad(gameObject);
}

void WarmUp_Controll::Start() {
    if (TargetTexture && BackgroundTexture) BackgroundTexture->sprite = TargetTexture->sprite;
    if (PlayerPrefs::GetInt(progress::kWarmUpKey, 0) != 0) {
        Destroy(Parent ? Parent.get() : gameObject);
        return;
    }
    // The music stays off behind the warm-up screen (the menu's bed, else the scene's sound).
    if (!_audio) _audio = GameObject::Find("MenuMusic");
    if (!_audio) _audio = GameObject::Find("AudioManager");
    if (auto* src = ComponentOf<AudioSource>(_audio)) src->SetEnabled(false);
    // The slider runs on its own six-second clock and does not follow the progress of the load.
    MyLerp(0, 1, 6);
    DoWarmUp();
}

void WarmUp_Controll::MyLerp(float a, float b, float seconds) {
    isLerping = true;
    A = a;
    B = b;
    time = 0;
    duration = seconds;
}

void WarmUp_Controll::Update() {
    if (!isLerping) return;
    time += Time::deltaTime;
    // Three seconds into a run from 0 to 1 over 6 gives 0.5. A duration of zero or less skips the
    // division and goes straight to the end value, which is set exactly.
    if (duration > 0 && time / duration < 1) {
        lerpingValue = A + (time / duration) * (B - A);
    } else {
        isLerping = false;
        lerpingValue = B;
    }
    if (_slider) _slider->SetValue(lerpingValue);
}

void WarmUp_Controll::DoWarmUp() {
    Invoke([] {}, 5, "WaitWarmUp");
    StartCoroutine(Load(MapLoad), "Load");
}

// The scene name is taken by value because the coroutine goes on after its caller has returned.
Routine WarmUp_Controll::Load(std::string scene) {
    auto op = SceneManager::LoadSceneAsync(scene);
    if (!op) {
        Log::Warning("Warm-up: there is no scene '" + scene + "'");
        co_return;
    }
    while (!op->isDone) {
        // This tests the MapLoad member, not the argument. While the stage loads it holds the
        // stage's name and the loop just waits; once BackToMenu has set it to "Menu", the screen
        // is removed as soon as the menu's load is under way, without waiting for its end.
        if (MapLoad == "Menu") {
            Destroy(Parent ? Parent.get() : gameObject);
            co_return;
        }
        co_await NextFrame{};
    }
}

void WarmUp_Controll::BackToMenu() {
    // Must be set before Load starts, since Load reads it to decide whether to remove the screen.
    MapLoad = "Menu";
    StartCoroutine(Load(MapLoad), "Load");
    PlayerPrefs::SetInt(progress::kWarmUpKey, 1);
}

void WarmUp_InStage::Start() {
    warm_script = WarmUp_Controll::Current();
    // Exactly 3000 still counts as enough memory; 2999 takes the quitting path.
    LowSpec_Device = DeviceInfo::MemoryMegabytes() < kLowMemoryMegabytes;
    StartWarming();
}

void WarmUp_InStage::StartWarming() {
    StartCoroutine(Warming(), "Warming");
}

Routine WarmUp_InStage::Warming() {
    co_await WaitForSeconds{6};
    if (UIBlocking) UIBlocking->SetActive(true);
    if (blockingImage && warm_script && warm_script->BackgroundTexture)
        blockingImage->sprite = warm_script->BackgroundTexture->sprite;
    for (GameObject* go : {_obj1.get(), _obj2.get(), _obj3txt.get(), _obj4txt.get(), _obj5.get()})
        if (go) go->SetActive(true);
    // With enough memory the routine ends here, and BackToMenu stores the preference.
    if (!LowSpec_Device) {
        if (warm_script) warm_script->BackToMenu();
        co_return;
    }
    SetText(_obj3txt, Tr("Loading Data Completed..."));
    co_await WaitForSeconds{1};
    if (auto* t = ComponentOf<Text>(_obj3txt)) t->fontSize = 70;
    SetText(_obj3txt, Tr("Automatically quit the app in 5 second."));
    if (auto* t = ComponentOf<Text>(_obj4txt)) {
        ShowPhrase(t, Tr("Please REOPEN this game after quit automatically"));
        t->color = Color(1, 0.92156863f, 0.015686275f, 1);
        t->bold = true;
    }
    co_await WaitForSeconds{1};
    SetText(_obj3txt, Tr("Automatically quit the app in 4 second.."));
    co_await WaitForSeconds{1};
    SetText(_obj3txt, Tr("Automatically quit the app in 3 second..."));
    co_await WaitForSeconds{1};
    SetText(_obj3txt, Tr("Automatically quit the app in 2 second...."));
    co_await WaitForSeconds{1};
    SetText(_obj3txt, Tr("Automatically quit the app in 1 second....."));
    co_await WaitForSeconds{1};
    // Stored only after the whole countdown, 12 seconds of waits from the start of the routine, so
    // closing the app earlier leaves the warm-up to run again at the next launch.
    PlayerPrefs::SetInt(progress::kWarmUpKey, 1);
    Application::Quit();
}

void WarmUp_Remote::Awake() {
    // The listener may be called after this component is gone; the Ref then tests as null and the
    // call does nothing.
    Ref<WarmUp_Remote> self(this);
    // Added before Fetch, so that its completion is not missed. The result flag is ignored: the
    // switch is read even after a failed fetch, with false as its default.
    Services::Remote().AddFetchCompletedListener([self](bool) {
        if (!self) return;
        self->Warming = Services::Remote().GetBool("WarmUp", false);
        if (self->CanvasWarmUp) self->CanvasWarmUp->SetActive(self->Warming);
    });
    Services::Remote().Fetch();
}

void Start1::Start() {
    Time::timeScale = 1;
}

}  // namespace sw
