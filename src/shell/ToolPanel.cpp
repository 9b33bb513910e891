/*
 * Turns the tool buttons into calls on the slide, the material buttons and the delete tool. The
 * slide's Active and ActiveDelete flags tell which mode the panel is in, and the flags of
 * BridgeSetup tell which material is selected; the panel itself remembers just lastSelected_, to
 * notice a change. Each mode closes the other before it opens, and a change of mode ends in
 * Slide(), which sets the panel moving. Update then finishes the movement and refreshes the
 * buttons and texts.
 */
#include "shell/ToolPanel.h"

#include <cmath>

#include "engine/core/Hierarchy.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/MoveSlowly.h"
#include "shell/Alternatif_CanvasButton.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/DeleteBeamButton.h"

namespace sw {

void ToolPanel::Start() {
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
    lastSelected_ = Selected();
}

// The first flag that is set wins, so the lock tool is reported even if a material's flag is set
// as well.
std::string ToolPanel::Selected() const {
    BridgeSetup* s = setup;
    if (!s) return "";
    if (s->Unlock) return "lock";
    if (s->Road) return "road";
    if (s->Steel1) return "steel1";
    if (s->Steel2) return "steel2";
    if (s->Cable) return "cable";
    if (s->Hydra) return "hydraulic";
    if (s->RevHydra) return "reversed-hydraulic";
    return "";
}

std::string ToolPanel::DisplayName(const std::string& id) {
    if (id == "road") return Tr("Road");
    if (id == "steel1") return Tr("Steel");
    if (id == "steel2") return Tr("Strong steel");
    if (id == "cable") return Tr("Cable");
    if (id == "hydraulic") return Tr("Hydraulic");
    if (id == "reversed-hydraulic") return Tr("Reversed hydraulic");
    if (id == "lock") return Tr("Lock tool");
    return "";
}

std::string ToolPanel::PriceText(const std::string& id) const {
    // Prices depend on the map; without a BridgeSetup those of map 1 are used.
    const int map = setup ? setup->NumberMap : 1;
    float rate = BeamUnitRate(id == "road", id == "steel1", id == "steel2", id == "cable", id == "hydraulic",
                              id == "reversed-hydraulic", map);
    // A rate of zero or less gives the lock tool's hint in place of a price. Other rates are
    // rounded to the nearest whole number, so 12.6 reads 13.
    if (rate <= 0) return Tr("Split a node");
    return Tr("{0} per unit", static_cast<int>(std::lround(rate)));
}

bool ToolPanel::DrawerOpen() const {
    return slide && slide->Active;
}
bool ToolPanel::DeleteMode() const {
    return slide && slide->ActiveDelete;
}

void ToolPanel::Slide() {
    if (slide) slide->SetEnabled(true);
}

void ToolPanel::OpenMaterials() {
    if (DrawerOpen()) {
        CloseMaterials();
        return;
    }
    // Both modes raise the same panel, so delete mode is taken down before the drawer's own move
    // is set.
    if (DeleteMode()) LeaveDelete();
    if (materials) materials->materialPress();
    if (slide) slide->MoveUp();
    Slide();
}

void ToolPanel::CloseMaterials() {
    // Does nothing on a closed drawer, so a second call cannot lower the panel again.
    if (!DrawerOpen()) return;
    if (materials) materials->materialPressBack();
    if (slide) {
        slide->MoveDown();
        ShowObject(slide->Button2, false);
    }
    Slide();
}

void ToolPanel::Choose(const std::string& id) {
    // An id that matches none of these, the empty one included, leaves the material as it is, yet
    // an open drawer still closes below.
    if (Alternatif_CanvasButton* m = materials) {
        if (id == "road") m->Road_allMaterial();
        if (id == "steel1") m->Beam1_allMaterial();
        if (id == "steel2") m->Beam2_allMaterial();
        if (id == "cable") m->Cable_allMaterial();
        if (id == "hydraulic") m->UpHydro_allMaterial();
        if (id == "reversed-hydraulic") m->DownHydro_allMaterial();
        if (id == "lock") m->LockUnlock_allMaterial();
    }
    // Recorded at once so that Update does not take this button's choice for one made by key and
    // run Choose a second time.
    lastSelected_ = Selected();
    if (slide && DrawerOpen()) {
        slide->MoveDown();
        ShowObject(slide->Button2, false);
        Slide();
    }
}

void ToolPanel::EnterDelete() {
    if (DeleteMode()) return;
    // The drawer is closed first, as its downward move would otherwise come after the upward move
    // for delete mode.
    if (DrawerOpen()) CloseMaterials();
    if (deleteTool) deleteTool->OnDelete();
    if (slide) slide->MoveUpDelete();
    Slide();
}

void ToolPanel::LeaveDelete() {
    // Outside delete mode there is nothing to undo, and the delete tool is not called.
    if (!DeleteMode()) return;
    if (deleteTool) deleteTool->OffDelete();
    if (slide) {
        slide->MoveDownDelete();
        ShowObject(slide->ButtonDelete2, false);
        ShowObject(slide->PanelDisp, false);
    }
    Slide();
}

void ToolPanel::AskClearAll() {
    ShowObject(confirmClear, true);
}

void ToolPanel::ConfirmClearAll() {
    ShowObject(confirmClear, false);
    DestroyBeam::ClearAll();
}

void ToolPanel::CancelClearAll() {
    ShowObject(confirmClear, false);
}

// Puts away whatever could be open: the question is dismissed without clearing a beam, then the
// mode that is on is left.
void ToolPanel::PrepareForRun() {
    ShowObject(confirmClear, false);
    if (DeleteMode()) LeaveDelete();
    if (DrawerOpen()) CloseMaterials();
}

void ToolPanel::Update() {
    MoveSlowly* s = slide;
    // Looks at the panel only while the slide is at rest and both places and the first row are
    // known; a running slide is left to finish.
    if (s && !s->Enabled() && s->target1 && s->target2 && !s->BaseCurrent.empty() && s->BaseCurrent.front()) {
        // A control may need two slides: the first lays the controls out for the new choice and
        // picks the place, the second goes there.
        GameObject* want = (s->Active || s->ActiveDelete) ? s->target1.get() : s->target2.get();
        float away = Vec3::Distance(MoveSlowly::SlidePosition(want),
                                    MoveSlowly::SlidePosition(s->BaseCurrent.front()));
        // A different target, or a distance of 11 or more, starts the slide again. With the right
        // target and a smaller gap, say 4, the panel is put in place directly.
        if (s->TargetCurrent.get() != want || away >= 11) {
            s->SetEnabled(true);
        } else if (away > 0) {
            // A slide ends a little short of its place; at rest the panel sits exactly there.
            const Vec3 place = MoveSlowly::SlidePosition(want);
            // Every row and Set_UI get the same place, so the parts of the panel stay together.
            for (Ref<GameObject>& row : s->BaseCurrent) MoveSlowly::SetSlidePosition(row, place);
            MoveSlowly::SetSlidePosition(s->Set_UI, place);
        }
    }
    // The material buttons show while the panel is raised for them or on its way.
    ShowObject(materialRow, !DeleteMode() && s && (s->Active || s->Enabled()));

    // A material picked by its key while the drawer is open is a choice like a button's.
    const std::string selected = Selected();
    // With the drawer closed the change is just recorded. Recording it before Choose runs keeps
    // the same change from being handled again in the next frame.
    if (selected != lastSelected_) {
        lastSelected_ = selected;
        if (DrawerOpen()) Choose(selected);
    }
    for (Slot& slot : slots)
        if (Image* face = slot.face)
            face->color = slot.id == selected ? HudArt::kButtonSelected : HudArt::kButton;
    // The text is written only when it differs, though the name and price are worked out every
    // frame; this also picks up a price that changes with the map.
    if (Text* t = chipName) {
        std::string name = DisplayName(selected);
        if (t->text != name) t->text = name;
    }
    if (Text* t = chipPrice) {
        std::string price = PriceText(selected);
        if (t->text != price) t->text = price;
    }
}

}  // namespace sw
