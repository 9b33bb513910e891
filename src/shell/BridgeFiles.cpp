/*
 * Saves, loads, exports and imports the player's bridge through a dialog with a single text field.
 * Update gathers the typed text, which Save, Load and Export take as a name and Import takes as a
 * path. Save and Export write CurrentBridge to a file; Load and Import read a plan and hand it to
 * Draw, which opens the stage afresh with it. BridgeSlots decides where the files go, and
 * BuildBridgeFiles makes the dialog and ties its buttons to the panel.
 */
#include "shell/BridgeFiles.h"

#include <algorithm>
#include <system_error>

#include "content/BridgeBuilder.h"
#include "content/BridgeFile.h"
#include "content/PlayerBridge.h"
#include "content/StageNavigation.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "shell/FitRow.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "shell/PressShield.h"
#include "shell/Tooltip.h"
#include "stage/BridgeSetup.h"

namespace sw {

using namespace HudKit;

namespace BridgeSlots {

// The folder sits beside the preferences file and follows it: preferences at data/prefs.json give
// data/bridges. DefaultDataDir is used only when there is no such path.
std::filesystem::path Folder() {
    const std::filesystem::path prefs = PlayerPrefs::File();
    return (prefs.empty() ? PlayerPrefs::DefaultDataDir() : prefs.parent_path()) / "bridges";
}

// Trims the outer spaces, then takes or refuses the name as a whole; nothing inside it is
// replaced. Dots and slashes are refused, so a name can't add a folder level to the path built
// from it. " my-arch " gives "my-arch", while "a/b" gives an empty string and a reason in why.
std::string CleanName(const std::string& name, std::string& why) {
    std::string n = name;
    while (!n.empty() && n.back() == ' ') n.pop_back();
    while (!n.empty() && n.front() == ' ') n.erase(n.begin());
    // The bytes are read as unsigned char because isalnum is undefined for negative values other
    // than EOF, which the bytes of accented letters can be in a plain char.
    const bool ok = !n.empty() && n.size() <= 40 && std::all_of(n.begin(), n.end(), [](unsigned char c) {
        return std::isalnum(c) || c == ' ' || c == '-' || c == '_';
    });
    if (!ok) {
        why = Tr("A name is 1 to 40 letters, digits, spaces, - or _");
        return "";
    }
    return n;
}

// Expects a name that has passed CleanName. Stage s1 and name arch give bridges/s1/arch.json.
std::filesystem::path SlotFile(const std::string& stage, const std::string& name) {
    return Folder() / stage / (name + ".json");
}

// The error_code forms make a stage without a folder give an empty list instead of an exception.
// Directory order is unspecified, hence the sort.
std::vector<std::string> Names(const std::string& stage) {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Folder() / stage, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".json") out.push_back(it->path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Exports of different stages share one folder, so the stage code goes into the file name: s1 and
// arch give exports/s1-arch.json.
std::filesystem::path ExportFile(const std::string& stage, const std::string& name) {
    return Folder() / "exports" / (stage + "-" + name + ".json");
}

}  // namespace BridgeSlots

namespace {

// Makes the missing parent folders of the file, not the file itself. Folders that already exist
// are no error.
bool MakeFolder(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": cannot be made (" + ec.message() + ")";
        return false;
    }
    return true;
}

}  // namespace

void BridgeFilesPanel::Say(const std::string& text) {
    if (Text* t = status) t->text = text;
}

void BridgeFilesPanel::Open() {
    AudioManager::ClickInScene();
    if (GameObject* d = dialog) d->SetActive(true);
    Say("");
}

void BridgeFilesPanel::Close() {
    if (GameObject* d = dialog) d->SetActive(false);
}

bool BridgeFilesPanel::Save() {
    std::string why;
    const std::string name = BridgeSlots::CleanName(typed, why);
    if (name.empty()) {
        Say(why);
        return false;
    }
    const std::filesystem::path file = BridgeSlots::SlotFile(stageCode, name);
    std::string error;
    // The test stops at the first failure, so nothing is written without a folder and error holds
    // the message of the step that failed.
    if (!MakeFolder(file, error) || !SaveBridgeFile(file, CurrentBridge(setup), error)) {
        Say(error);
        return false;
    }
    Say(Tr("Saved as \"{0}\"", name));
    return true;
}

// True means only that the file was read and handed to Draw; the stage opens later, after the
// current frame.
bool BridgeFilesPanel::Load() {
    std::string why;
    const std::string name = BridgeSlots::CleanName(typed, why);
    if (name.empty()) {
        Say(why);
        return false;
    }
    std::string error;
    auto plan = LoadBridgeFile(BridgeSlots::SlotFile(stageCode, name), error);
    if (!plan) {
        Say(error);
        return false;
    }
    Draw(*plan);
    return true;
}

bool BridgeFilesPanel::Export() {
    std::string why;
    // An empty field exports as "bridge", where Save would refuse it. A field of nothing but
    // spaces is not empty, and CleanName turns it down.
    const std::string name = typed.empty() ? std::string("bridge") : BridgeSlots::CleanName(typed, why);
    if (name.empty()) {
        Say(why);
        return false;
    }
    const std::filesystem::path file = BridgeSlots::ExportFile(stageCode, name);
    std::string error;
    if (!MakeFolder(file, error) || !SaveBridgeFile(file, CurrentBridge(setup), error)) {
        Say(error);
        return false;
    }
    Say(Tr("Exported to {0}", file.string()));
    return true;
}

// The text is used as a path just as it stands, without CleanName, since a path needs the slashes
// and dots that a name may not have.
bool BridgeFilesPanel::Import() {
    if (typed.empty()) {
        Say(Tr("Type the path of a bridge file first"));
        return false;
    }
    std::string error;
    auto plan = LoadBridgeFile(typed, error);
    if (!plan) {
        Say(error);
        return false;
    }
    Draw(*plan);
    return true;
}

void BridgeFilesPanel::Draw(const BridgePlan& plan) {
    Close();
    // The stage opens again, empty, and the bridge is drawn on it stroke by stroke.
    const std::string code = stageCode;
    Engine* engine = Engine::Current();
    // plan belongs to Load or Import and is gone by the time the queued work runs, so that work
    // gets a copy.
    BridgePlan p = plan;
    p.fromHint = false;
    if (PlayerBridge::keepForPlayer) {
        // The game keeps the player's bridge and draws it when the stage opens: the loaded one
        // becomes the kept one.
        std::string error;
        const auto kept = PlayerBridge::FileFor(BridgeSlots::Folder().parent_path(), code);
        if (!MakeFolder(kept, error) || !SaveBridgeFile(kept, p, error)) {
            Say(error);
            return;
        }
        // Opening a stage can take this panel with it, so the switch waits until the frame is
        // over, and the lambda holds the code by value instead of reaching back into the panel.
        engine->RunAfterFrame([code] { OpenStage(code); });
        return;
    }
    engine->RunAfterFrame([engine, code, p] {
        if (!OpenStage(code)) return;
        // Frames of their own, between the window's: the stage comes up, then the gestures.
        RenderSystem* render = RenderSystem::Current();
        if (render) render->drawing = false;
        auto frame = [engine] { engine->Frame(Time::fixedDeltaTime); };
        // Ten fixed steps pass before the first stroke. BuildBridge is given the same function, so
        // it can advance the game between its gestures.
        for (int i = 0; i < 10; ++i) frame();
        BuildBridge(p, frame);
        if (render) render->drawing = true;
    });
}

void BridgeFilesPanel::Update() {
    const bool building = setup && !setup->OnOff2;
    GameObject* d = dialog;
    const bool open = d && d->ActiveSelf();
    // The panel can't stay up into a run. A missing setup counts as not building and closes it
    // too.
    if (open && !building) Close();
    if (!open) return;
    // The field takes what is typed while the panel is open.
    typed += Input::InputString();
    if (Input::GetKeyDown(KeyCode::Backspace) && !typed.empty()) {
        // One character, however many bytes it takes.
        size_t cut = typed.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80) --cut;
        // Bytes after the first of a UTF-8 character start with the bits 10, so the loop has
        // stepped back to the lead byte. For é, stored as C3 A9, cut moves from A9 to C3 and both
        // go; for a plain letter it doesn't move.
        typed.erase(cut);
    }
    if (typed.size() > 1024) typed.resize(1024);
    if (Text* f = field) {
        // The cursor shows and hides for half a second each: at 3.2 seconds 6.4 is cut to 6, even,
        // a space; at 3.6 seconds 7.2 is cut to 7, odd, the bar.
        const std::string text = typed + (static_cast<int>(Time::unscaledTime * 2) % 2 ? "|" : " ");
        if (f->text != text) f->text = text;
    }
    if (Text* s = saved) {
        std::string list;
        // The folder is read again each frame while the panel is open, so a bridge just saved
        // appears in the list at once.
        for (const std::string& n : BridgeSlots::Names(stageCode)) list += (list.empty() ? "" : ", ") + n;
        const std::string text =
            list.empty() ? Tr("No bridges saved on this stage yet") : Tr("Saved: {0}", list);
        if (s->text != text) s->text = text;
    }
}

// The component goes on the canvas and not on the dialog it shows and hides, so it isn't switched
// off along with the box. canvas must not be null.
void BuildBridgeFiles(BridgeSetup* setup, const std::string& stageCode, GameObject* canvas) {
    auto* panel = canvas->AddComponent<BridgeFilesPanel>();
    panel->setup = setup;
    panel->stageCode = stageCode;
    BridgeFilesPanel* bp = panel;

    GameObject* box =
        Node("BridgeFilesDialog", &canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 350});
    // A child of the box, so the dimming comes and goes with it; 8000 units a side take it far
    // past the 560 by 350 dialog.
    GameObject* dim = Node("Backdrop", &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8000, 8000});
    dim->AddComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 0.55f};
    box->AddComponent<PressShield>();
    Panel(Fill("Face", &box->transform), HudArt::kPanel, 18);
    Label(Node("Title", &box->transform, {0.5f, 1}, {0.5f, 1}, {0, -14}, {520, 34}), Tr("Bridges"), 24,
          HudArt::kText, TextAnchor::MiddleCenter, true);
    // Two lines of room: the longer languages need them.
    Label(Node("Hint", &box->transform, {0.5f, 1}, {0.5f, 1}, {0, -48}, {520, 36}),
          Tr("Type a name to save or load, or the path of a bridge file to import"), 13, HudArt::kTextDim,
          TextAnchor::MiddleCenter)
        ->shrinkToFit = true;
    GameObject* fieldBox = Node("Field", &box->transform, {0.5f, 1}, {0.5f, 1}, {0, -88}, {520, 40});
    Panel(fieldBox, {0.03f, 0.05f, 0.09f, 1}, 8);
    panel->field =
        Label(Fill("Typed", &fieldBox->transform, 8), "", 16, HudArt::kText, TextAnchor::MiddleLeft);
    panel->saved = Label(Node("Saved", &box->transform, {0.5f, 1}, {0.5f, 1}, {0, -134}, {520, 20}), "", 13,
                         HudArt::kTextDim, TextAnchor::MiddleCenter);
    // Plays the click for each button made here, so Save, Load and the others don't have to. Open
    // is not wired here and plays its own.
    auto button = [&](const std::string& name, Vec2 pos, const std::string& glyph, const std::string& label,
                      Color face, std::function<void()> onClick) {
        ButtonLook b;
        b.face = face;
        b.glyph = glyph;
        b.label = label;
        b.labelSize = 15;
        b.iconSize = 18;
        b.wide = true;
        ButtonParts p =
            MakeButton(name, &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {120, 48}, b, [onClick] {
                AudioManager::ClickInScene();
                onClick();
            });
        p.go->AddComponent<PressShield>();
        return p;
    };
    // The four actions in a row as wide as their labels, centred; the dialog widens for them.
    auto* row = box->AddComponent<FitRow>();
    row->wide = true;
    row->align = FitRow::Align::Centre;
    row->panel = box->GetComponent<RectTransform>();
    row->edge = 20;
    row->gap = 10;
    row->minWidth = 120;
    // The positions are a starting layout: centres 130 apart and buttons 120 wide leave the same
    // gap of 10 that the row uses. Fit comes after the loop, once all four are in the row.
    for (const ButtonParts& b :
         {button("SlotSave", {-195, -50}, "\u2193", Tr("Save"), HudArt::kPrimary, [bp] { bp->Save(); }),
          button("SlotLoad", {-65, -50}, "\u2191", Tr("Load"), HudArt::kButton, [bp] { bp->Load(); }),
          button("BridgeExport", {65, -50}, "\u2197", Tr("Export"), HudArt::kButton, [bp] { bp->Export(); }),
          button("BridgeImport", {195, -50}, "\u2199", Tr("Import"), HudArt::kButton,
                 [bp] { bp->Import(); })})
        row->items.push_back({b.go->GetComponent<RectTransform>(), b.icon->GetRectTransform(), b.label, {}});
    row->Fit();
    button("BridgeFilesClose", {0, -110}, "\u2715", Tr("Close"), HudArt::kButton, [bp] { bp->Close(); });
    panel->status = Label(Node("Status", &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 36}), "",
                          13, HudArt::kText, TextAnchor::MiddleCenter);
    // Hidden until Open. Update takes no typing while the box is inactive, so keys pressed during
    // building don't end up in the field.
    box->SetActive(false);
    panel->dialog = box;
}

}  // namespace sw
