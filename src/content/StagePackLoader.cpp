/*
 * Shows a loading screen while a stage pack is fetched, then opens the wanted stage from it. The
 * scene builder fills in the loader's lists and widgets, and Start sets off the Download
 * coroutine, which uses a cached pack or waits for a background fetch frame by frame. Update
 * meanwhile copies the fetch's progress to the bars; the two share `www_` and `loadingStart`. Each
 * failure ends in the same place, with the message on screen and the menu button shown.
 */
#include "content/StagePackLoader.h"

#include <cmath>

#include "content/GameScenes.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"

namespace sw {

using namespace HudKit;

void playGameScript::Awake() {
    if (!pgs) pgs = this;
}

// Clears the shared pointer only if it is this loader, as a later one must not unset the first.
// Dropping `www_` ends this loader's hold on a fetch still under way.
void playGameScript::OnDestroy() {
    if (pgs == this) pgs = nullptr;
    www_.reset();
}

void playGameScript::Start() {
    playGamePressed(game);
}

void playGameScript::playGamePressed(int i) {
    StartCoroutine(Download(i), "Download");
}

// Either bar and either percentage may be missing. A fraction of 0.426 fills the bar to 0.426 and
// reads 43%.
void playGameScript::ShowProgress(double p) {
    p = std::clamp(p, 0.0, 1.0);
    for (Image* bar : {fg.get(), fg2.get()})
        if (bar) bar->fillAmount = static_cast<float>(p);
    // Rounded to whole per cents, halves to the even one.
    const std::string text = std::to_string(static_cast<int>(std::nearbyint(p * 100.0))) + "%";
    for (Text* t : {percent.get(), percent2.get()})
        if (t) t->text = text;
}

void playGameScript::Update() {
    // `www_` exists only while a fetch is under way, so it is tested before use.
    if (loadingStart && www_) ShowProgress(www_->Progress());
}

Routine playGameScript::Download(int i) {
    // An index outside `url` ends the coroutine quietly, with no message on the screen.
    if (i < 0 || static_cast<size_t>(i) >= url.size()) co_return;
    const std::string address = url[static_cast<size_t>(i)];
    // `sha256` may be shorter than `url`; the missing entry then becomes an empty sum instead of a
    // read past the end.
    const std::string sum =
        static_cast<size_t>(i) < sha256.size() ? sha256[static_cast<size_t>(i)] : std::string();
    // Shared by the failure paths. It only reports and resets the state, so each caller must still
    // leave the coroutine itself.
    auto fail = [this](const std::string& error) {
        lastError = error;
        Log::Error(error);
        if (message) message->text = error;
        if (caption) caption->text = Tr("The stage pack could not be opened");
        if (menuButton) menuButton->SetActive(true);
        loadingStart = false;
    };
    if (!assetBundle) {
        std::string error;
        if (!net::IsSha256Hex(sum)) {
            fail("stage pack " + net::ShownAddress(address) + ": it has no SHA-256 to be checked against");
            co_return;
        }
        assetBundle = CachedStagePack(sum, packsDir, error);
        if (!assetBundle) {
            // An absent copy leaves `error` empty and is no cause for a warning. A bad copy is
            // logged, and the pack is fetched again.
            if (!error.empty()) Log::Warning("Stage pack: the cached copy is not used: " + error);
            net::FetchLimits l = limits;
            l.maxBytes = std::min<std::uint64_t>(l.maxBytes, kMaxStagePackBytes);
            www_ = std::make_unique<net::AsyncFetch>(address, l);
            loadingStart = true;
            while (!www_->Done()) co_await NextFrame{};
            // Copied out before `www_` is reset, because the body is still needed for the install.
            const net::FetchResult got = www_->Result();
            www_.reset();
            if (!got.ok) {
                fail("stage pack " + got.error);
                co_return;
            }
            error.clear();
            assetBundle = InstallStagePack(got.body, sum, packsDir, error);
            if (!assetBundle) {
                fail("stage pack " + net::ShownAddress(address) + ": " + error);
                co_return;
            }
        }
    }
    loadingStart = false;
    ShowProgress(1);
    // An absent or empty scene name means the pack's first stage; an accepted pack has at least
    // one.
    const std::string wanted =
        static_cast<size_t>(i) < sceneNames.size() && !sceneNames[static_cast<size_t>(i)].empty()
            ? sceneNames[static_cast<size_t>(i)]
            : assetBundle->codes.front();
    // Logs the codes up to the wanted one and returns from inside the loop, so the failure after
    // it is reached only when no code matched.
    for (const std::string& code : assetBundle->codes) {
        Log::Write("Stage pack " + assetBundle->name + ": " + code);
        if (code == wanted) {
            std::string error;
            auto stage = LoadPackStage(*assetBundle, code, error);
            if (!stage) {
                fail(error);
                co_return;
            }
            // Registered first, since loadScene looks the scene up by its code.
            RegisterLoadedStage(*stage);
            loadScene(code);
            co_return;
        }
    }
    fail("stage pack " + assetBundle->name + " has no stage " + wanted);
}

void playGameScript::loadScene(const std::string& name) {
    SceneManager::LoadScene(name);
}

void RegisterStagePackScene(const StagePackSource& source, const net::FetchLimits& limits) {
    // `source` and `limits` are captured by copy: the builder runs when the scene is loaded, when
    // the caller's references may be gone.
    SceneManager::Register("StagePack", [source, limits] {
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->AddComponent<Camera>()->backgroundColor = Color::FromBytes(22, 28, 44);
        GameObject* canvas = CanvasRoot("PackCanvas", 0);
        GameObject* box = Node("PackBox", &canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 260});
        Panel(box, HudArt::kPanel, 14);
        Label(Node("Caption", &box->transform, {0.5f, 1}, {0.5f, 1}, {0, -20}, {580, 40}),
              Tr("Downloading the stage pack"), 24, HudArt::kText, TextAnchor::MiddleCenter, true);
        auto* loader = GameObject::Create("playGameScript")->AddComponent<playGameScript>();
        loader->url = {source.address};
        loader->sceneNames = {source.stage};
        loader->sha256 = {source.sha256};
        loader->limits = limits;
        GameObject* bar = Node("Bar", &box->transform, {0.5f, 1}, {0.5f, 1}, {0, -80}, {520, 26});
        Panel(bar, Color(0, 0, 0, 0.55f), 8, false);
        auto* img = Fill("Fill", &bar->transform, 4)->AddComponent<Image>();
        img->color = HudArt::kAccent;
        img->type = Image::Type::Filled;
        img->fillAmount = 0;
        // This screen has a single bar, so `fg2` and `percent2` are left unset, which ShowProgress
        // allows for.
        loader->fg = img;
        loader->percent =
            Label(Node("Percent", &bar->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 26}), "0%", 15,
                  HudArt::kTextDark, TextAnchor::MiddleCenter, true);
        loader->message = Label(Node("Message", &box->transform, {0.5f, 1}, {0.5f, 1}, {0, -116}, {580, 70}),
                                "", 14, HudArt::kText, TextAnchor::UpperCenter);
        loader->caption = ComponentOf<Text>(box->transform.Find("Caption")->gameObject);
        ButtonLook look;
        look.label = Tr("Menu");
        look.glyph = "\u2302";
        look.wide = true;
        loader->menuButton =
            MakeButton("Menu", &box->transform, {0.5f, 0}, {0.5f, 0}, {0, 14}, {180, 44}, look, [] {
                SceneManager::LoadScene("Menu");
            }).go;
        // Hidden until the loader's failure handler switches it on.
        loader->menuButton->SetActive(false);
    });
}

}  // namespace sw
