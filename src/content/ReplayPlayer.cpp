/*
 * Re-simulates a recorded run through a StageSession and puts a timeline of controls over it.
 * PlayReplay builds the interface, whose buttons and slider call back into the player, then has
 * Begin load the stage, draw the bridge and start the run. After that Update sets the time scale
 * and fast-forward each frame, copies the state into the labels and compares the decided run with
 * the replay. Jumps go through Seek, which puts SeekNow off until the frame is over because
 * SeekNow runs frames itself. While seeking_ is set, ApplySpeed leaves the time settings alone and
 * further seeks are dropped.
 */
#include "content/ReplayPlayer.h"

#include <algorithm>
#include <cstdio>

#include "content/RunWatch.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "progression/SavedProgress.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/HudLayout.h"
#include "shell/Localization.h"
#include "shell/PressShield.h"
#include "shell/RunTools.h"
#include "shell/SingleBar.h"
#include "shell/Tooltip.h"
#include "vehicles/SlowMotion.h"

namespace sw {

using namespace HudKit;

namespace {

std::string TimelineSeconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

// Speeds below 1 keep two significant digits (0.25 and 0.5 read in full), the rest print as whole
// numbers (2, 4).
std::string SpeedText(float s) {
    char text[16];
    std::snprintf(text, sizeof text, s < 1 ? "%.2g\u00D7" : "%.0f\u00D7", s);
    return text;
}

}  // namespace

ReplayPlayer* ReplayPlayer::Current() {
    return FindObjectOfType<ReplayPlayer>();
}

int ReplayPlayer::Step() const {
    // Only the replay's own run counts: the run before it (the player's, watched again) may
    // have gone on long past its end.
    RunWatch* w = RunWatch::Current();
    // Without a watch, a session or a running run this is 0, so callers see the whole timeline as
    // still to come.
    return w && session_ && session_->Running() ? w->Steps() : 0;
}

void ReplayPlayer::Begin() {
    progress::watchingReplay = true;
    // Loading and drawing take one step a frame: no speed of the timeline applies meanwhile.
    const bool wasSeeking = seeking_;
    // Keeps ApplySpeed, which Update calls on the frames run in here, from putting the timeline's
    // pause or speed back.
    seeking_ = true;
    // Puts the earlier value back on each way out, the failed load included. Called from SeekNow
    // the flag was already set and stays set, so the seek goes on undisturbed; called from
    // PlayReplay it goes back to false.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{seeking_, wasSeeking};
    // A restarted run is compared with the replay again when it is decided, so the old verdict
    // goes.
    checked_ = false;
    status_.clear();
    // The session advances the engine through this callback, which is why Begin must not be called
    // from inside a frame.
    session_ = std::make_unique<StageSession>([](float dt) { Engine::Current()->Frame(dt); });
    // A paused timeline leaves the time scale at 0, and the frames run below need simulated time
    // to pass.
    SlowMotion::SetTimeScale(1);
    Time::fastForward = 1;
    if (!session_->Load(stage)) {
        status_ = where + ": stage " + stage.code + " did not start";
        return;
    }
    {
        // The bridge is drawn under the timeline: its buttons must not take the gestures.
        UiSystem* ui = Engine::Current()->GetSystem<UiSystem>();
        // Remembers the value found here rather than assuming true, so routing that was already
        // off stays off afterwards.
        const bool routed = ui && ui->routePointer;
        if (ui) ui->routePointer = false;
        session_->Build(replay.bridge);
        if (ui) ui->routePointer = routed;
    }
    session_->StartRun(replay.inputs);
}

// Asks for a jump; a second request made before the first has finished is dropped, not queued. The
// flag is set here rather than in SeekNow so that the wait for the end of the frame is covered
// too.
void ReplayPlayer::Seek(int step) {
    if (seeking_) return;
    seeking_ = true;
    // The player may be destroyed before the callback runs; the Ref then reads as null and the
    // seek is skipped.
    Ref<ReplayPlayer> self(this);
    Engine::Current()->RunAfterFrame([self, step] {
        if (ReplayPlayer* p = self) p->SeekNow(step);
    });
}

// Going back restarts the run and simulates up to the target; going forward continues from where
// the run stands. From step 300, a seek to 120 simulates from the start again, while a seek to 350
// runs 50 more steps.
void ReplayPlayer::SeekNow(int step) {
    // The timeline reaches 50 steps past the decision: a replay decided at step 400 can be sought
    // from 0 to 450.
    step = std::clamp(step, 0, EndStep());
    RenderSystem* render = RenderSystem::Current();
    // The steps on the way are not to be seen, so drawing stays off until the target is reached.
    if (render) render->drawing = false;
    SlowMotion::SetTimeScale(1);
    if (step < Step() || !session_) {
        RunWatch* watch = RunWatch::Current();
        // Read before Begin, so that a change in the count shows the new run has taken its first
        // step. Without that wait Step() could return the old run's count and end the loop below
        // too early. Ten frames is the most it waits.
        const int runs = watch ? watch->Runs() : 0;
        Begin();
        // Until its first step the watch still counts the run before.
        for (int i = 0; watch && watch->Runs() == runs && i < 10; ++i)
            Engine::Current()->Frame(Time::fixedDeltaTime);
    }
    // As many steps a frame as are left, up to what one frame may take: the same run at any
    // fast-forward.
    for (int guard = 0; Step() < step && guard < 100000; ++guard) {
        // The first frame takes exactly one step and leaves nothing over from the frames
        // before, so the frames after take exactly the steps they ask for.
        if (guard == 0) Time::handOverFrame = true;
        // From step 100 to 140 the first frame takes 1 step, leaving 39, and the next ones take
        // 16, 16 and 7, landing exactly on 140.
        Time::fastForward = guard == 0 ? 1 : std::clamp(step - Step(), 1, 16);
        Engine::Current()->Frame(Time::fixedDeltaTime);
    }
    Time::fastForward = 1;
    if (render) render->drawing = true;
    // Must be cleared before ApplySpeed, which returns at once while it is set and would leave the
    // timeline's pause and speed unapplied.
    seeking_ = false;
    ApplySpeed();
}

void ReplayPlayer::TogglePause() {
    paused = !paused;
    if (!paused && Step() >= EndStep()) Seek(0);
}

// Moves one place along kSpeeds and stops at the last; from the default index 2 (1x) one press
// gives 2x. The change takes hold at the next ApplySpeed.
void ReplayPlayer::Faster() {
    speed = std::min(speed + 1, static_cast<int>(std::size(kSpeeds)) - 1);
}

void ReplayPlayer::Slower() {
    speed = std::max(speed - 1, 0);
}

// A single step is a seek to the next one. Pausing first makes the ApplySpeed at the end of
// SeekNow set the time scale to 0, so the run rests on that step.
void ReplayPlayer::StepOnce() {
    paused = true;
    Seek(Step() + 1);
}

// Splits the chosen speed between two settings: 0.25x becomes time scale 0.25 with fast-forward 1,
// and 4x becomes time scale 1 with fast-forward 4.
void ReplayPlayer::ApplySpeed() {
    if (seeking_) return;
    const float s = kSpeeds[std::clamp(speed, 0, static_cast<int>(std::size(kSpeeds)) - 1)];
    // Slow motion owns the time scale; fast-forward takes more steps a frame.
    SlowMotion::SetTimeScale(paused ? 0 : std::min(s, 1.0f));
    // Never past the end of the timeline in one frame.
    Time::fastForward = paused ? 1 : std::clamp(EndStep() - Step(), 1, std::max(1, static_cast<int>(s)));
}

// Keys are handled first, then the speed is applied, then the verdict and labels follow, so a
// speed key takes effect in the frame it is pressed.
void ReplayPlayer::Update() {
    // The same scale as the stage's interface.
    if (auto* canvas = gameObject->GetComponent<Canvas>())
        canvas->scaleFactor = HudLayout::ScaleFor(Screen::width, Screen::height);
    if (Input::GetKeyDown(KeyCode::P)) TogglePause();
    if (Input::GetKeyDown(KeyCode::RightArrow) && paused) StepOnce();
    if (Input::GetKeyDown(KeyCode::KeypadPlus) || Input::GetKeyDown(KeyCode::UpArrow)) Faster();
    if (Input::GetKeyDown(KeyCode::KeypadMinus) || Input::GetKeyDown(KeyCode::DownArrow)) Slower();
    const int step = Step();
    // Comes before ApplySpeed so that the time scale drops to 0 in the same frame the end is
    // reached.
    if (step >= EndStep()) paused = true;
    ApplySpeed();
    RunWatch* watch = RunWatch::Current();
    if (!checked_ && watch && session_ && session_->Decided()) {
        // Set before the comparison and whatever its result, so each simulation of the run is
        // judged once; Begin clears it.
        checked_ = true;
        std::string why;
        if (SameRun(replay, watch->Record(), where, why)) {
            status_ = Tr("Checked: the run ends as recorded ({0})", replay.outcome);
        } else if (ofLiveRun) {
            // Never passed off as the player's run.
            status_ =
                Tr("Not your run: played again it ends differently ({0} after {1}, yours {2} after {3})",
                   watch->Record().outcome, TimelineSeconds(watch->Record().simSeconds), replay.outcome,
                   TimelineSeconds(replay.simSeconds));
            // ApplySpeed has already run this frame, so this pause takes hold on the next one.
            paused = true;
        } else {
            status_ = why;
        }
    }
    if (Text* t = timeLabel) {
        const std::string text = TimelineSeconds(step * Time::fixedDeltaTime) + " / " +
                                 TimelineSeconds(EndStep() * Time::fixedDeltaTime);
        if (t->text != text) t->text = text;
    }
    if (Text* t = speedLabel) {
        const std::string text = SpeedText(kSpeeds[speed]);
        if (t->text != text) t->text = text;
    }
    if (Text* t = pauseLabel) {
        const char* text = paused ? "\u25B6" : "\u275A\u275A";
        if (t->text != text) t->text = text;
    }
    if (Text* t = statusLabel)
        if (t->text != status_) t->text = status_;
    // The slider's listener calls Seek, so a notifying set would turn each frame's progress into a
    // seek.
    if (Slider* s = slider) s->SetValueWithoutNotify(static_cast<float>(step));
    // The run's own controls would change the run, not watch it: the timeline stands in for them.
    if (GameObject* bar = GameObject::Find("2N_RealButton2"))
        for (Selectable* s : bar->GetComponentsInChildren<Selectable>(true)) s->interactable = false;
    // PlayReplay does not set onClose; its caller may do so afterwards, so the button is matched
    // to it each frame.
    if (GameObject* c = closeButton)
        if (c->ActiveSelf() != static_cast<bool>(onClose)) c->SetActive(static_cast<bool>(onClose));
}

// On success `file` holds the path written, otherwise `error` says why not.
bool ReplayPlayer::SaveCopy(std::filesystem::path& file, std::string& error) {
    const std::filesystem::path prefs = PlayerPrefs::File();
    if (prefs.empty()) {
        error = Tr("There is no data folder to save the replay in");
        return false;
    }
    // The digest is what ties a replay to its stage file when it is loaded again.
    if (replay.stageDigest.empty()) {
        error = Tr("A replay of this stage cannot be saved: the stage has no file of its own");
        return false;
    }
    const std::filesystem::path dir = prefs.parent_path() / "replays";
    // The error_code overloads keep a file system failure from throwing out of the button's
    // callback.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Takes the first free number, so nothing existing is overwritten and gaps are filled: with 1
    // and 3 taken, the copy becomes 2.
    for (int n = 1; n < 10000; ++n) {
        file = dir / (replay.stageCode + "-" + std::to_string(n) + ".json");
        if (!std::filesystem::exists(file, ec)) return SaveReplay(file, replay, error);
    }
    error = Tr("Too many replays in {0}", dir.string());
    return false;
}

// Put off until after the frame because the Close button that calls this sits under the object
// destroyed here.
void ReplayPlayer::Close() {
    Ref<ReplayPlayer> self(this);
    Engine::Current()->RunAfterFrame([self] {
        ReplayPlayer* p = self;
        if (!p) return;
        // Moved out first, since the callback is called after its owner has been given up to
        // Destroy.
        std::function<void()> back = std::move(p->onClose);
        SlowMotion::SetTimeScale(1);
        Time::fastForward = 1;
        // The watch belongs to the engine and outlives the player; a leftover time limit or press
        // plan would act on the next run.
        if (RunWatch* watch = RunWatch::Current()) {
            watch->limitSeconds = 0;
            watch->pressPlan.clear();
        }
        progress::watchingReplay = false;
        Destroy(p->gameObject);
        // Called last, so whatever it opens finds the time settings, the watch and the watching
        // flag already reset.
        if (back) back();
    });
}

ReplayPlayer* PlayReplay(const Replay& replay, const StageData& stage, const std::string& where) {
    Engine* engine = Engine::Current();
    GameObject* root = CanvasRoot("ReplayTimeline", 20);
    // Begin loads a stage with the timeline already up, and does so again on each seek back, so
    // this root has to survive scene changes.
    engine->DontDestroyOnLoad(root);
    auto* player = root->AddComponent<ReplayPlayer>();
    player->replay = replay;
    player->stage = stage;
    player->where = where;

    GameObject* bar = Node("Timeline", &root->transform, {0.5f, 1}, {0.5f, 1}, {0, -96}, {900, 92});
    Panel(bar, HudArt::kPanel, 16);
    bar->AddComponent<PressShield>();
    Label(Node("Title", &bar->transform, {0, 1}, {0, 1}, {14, -6}, {500, 20}),
          Tr("Replay of stage {0}: {1}", stage.code, replay.outcome), 14, HudArt::kText,
          TextAnchor::MiddleLeft, true);
    player->statusLabel = Label(Node("Status", &bar->transform, {1, 1}, {1, 1}, {-14, -6}, {520, 20}), "", 12,
                                HudArt::kTextDim, TextAnchor::MiddleRight);
    auto button = [&](const std::string& name, float x, float w, const std::string& glyph,
                      const std::string& tip, std::function<void()> onClick) {
        ButtonLook look;
        look.face = HudArt::kButton;
        look.label = glyph;
        look.labelSize = 16;
        ButtonParts b =
            MakeButton(name, &bar->transform, {0, 0}, {0, 0}, {x, 8}, {w, 44}, look, std::move(onClick));
        b.go->AddComponent<PressShield>();
        b.go->AddComponent<Tooltip>()->text = tip;
        return b;
    };
    // The button callbacks hold this plain pointer; the buttons are children of the player's own
    // object and go when it goes.
    ReplayPlayer* p = player;
    button("ReplayRestart", 10, 48, "\u21BA", Tr("From the start"), [p] { p->Seek(0); });
    player->pauseLabel = button("ReplayPause", 62, 48, "\u275A\u275A", Tr("Pause or play (P)"), [p] {
                             p->TogglePause();
                         }).label;
    button("ReplayStep", 114, 48, "\u25B6|", Tr("One step on (Right arrow, paused)"), [p] { p->StepOnce(); });
    button("ReplaySlower", 176, 40, "\u2212", Tr("Slower (Down arrow)"), [p] { p->Slower(); });
    player->speedLabel = Label(Node("ReplaySpeed", &bar->transform, {0, 0}, {0, 0}, {218, 8}, {58, 44}),
                               "1\u00D7", 16, HudArt::kText, TextAnchor::MiddleCenter, true);
    button("ReplayFaster", 278, 40, "+", Tr("Faster (Up arrow)"), [p] { p->Faster(); });

    GameObject* track = Node("ReplaySlider", &bar->transform, {0, 0}, {0, 0}, {334, 20}, {420, 20});
    Panel(track, {0.2f, 0.25f, 0.35f, 1}, 6, false);
    auto* slider = track->AddComponent<Slider>();
    slider->SetMinValue(0);
    // Slider values are step numbers, so the replay must already be in the player for EndStep to
    // give the right end.
    slider->SetMaxValue(static_cast<float>(player->EndStep()));
    slider->wholeNumbers = true;
    GameObject* fillArea = Fill("Fill Area", &track->transform);
    GameObject* fill = Fill("Fill", &fillArea->transform);
    Panel(fill, HudArt::kAccent, 6, false)->raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    // Added after the range is set, so that setting it up cannot ask for a seek.
    slider->onValueChanged.AddListener([p](float v) { p->Seek(static_cast<int>(v)); });
    player->slider = slider;
    // Below the bar: save the replay as a file, and (for a run of this window) back to the bridge.
    GameObject* actions =
        Node("ReplayActions", &root->transform, {0.5f, 1}, {0.5f, 1}, {-80, -196}, {900, 44});
    auto action = [&](const std::string& name, float x, const std::string& glyph, const std::string& text,
                      std::function<void()> onClick) {
        ButtonLook look;
        look.face = HudArt::kButton;
        look.glyph = glyph;
        look.label = text;
        look.labelSize = 14;
        look.iconSize = 16;
        look.wide = true;
        ButtonParts b = MakeButton(name, &actions->transform, {0, 0.5f}, {0, 0.5f}, {x, 0}, {200, 44}, look,
                                   std::move(onClick));
        b.go->AddComponent<PressShield>();
        return b;
    };
    action("ReplaySave", 110, "\u2193", Tr("Save replay"), [p] {
        std::filesystem::path file;
        std::string error;
        const bool saved = p->SaveCopy(file, error);
        if (Text* t = p->noteLabel) t->text = saved ? Tr("Replay saved: {0}", file.string()) : error;
    });
    player->closeButton = action("ReplayClose", 530, "\u2715", Tr("Close"), [p] { p->Close(); }).go;
    // The run's own stress view, as the live run shows it: the switch and the legend.
    action("ReplayStress", 320, "\u26A1", Tr("Stress"), [] {
        // The bars are looked up at each press because a seek back loads the stage anew; a list
        // taken once would go stale.
        for (SingleBar* bar : FindObjectsOfType<SingleBar>(true))
            if (bar->isColorForce) bar->Switch(!bar->Active);
    });
    BuildStressLegend(nullptr, &root->transform)->followStage = true;
    player->noteLabel =
        Label(Node("ReplayNote", &root->transform, {0.5f, 1}, {0.5f, 1}, {-180, -246}, {700, 24}), "", 12,
              HudArt::kText, TextAnchor::MiddleLeft);
    player->timeLabel = Label(Node("ReplayTime", &bar->transform, {1, 0}, {1, 0}, {-12, 8}, {130, 44}), "",
                              14, HudArt::kText, TextAnchor::MiddleRight);

    // Comes last because Begin runs whole frames, in which Update already uses the labels and the
    // slider.
    player->Begin();
    return player;
}

}  // namespace sw
