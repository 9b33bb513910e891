#pragma once
// The tool panel at the bottom of the building screen and the wiring of its slide: the
// Materials button raises it to show the material buttons, the delete button raises it in delete
// mode (with clear all), and each control enables the slide again until the panel rests where
// the choice wants it. It also shows the current material on the Materials button and marks its
// button, and asks before clearing the bridge.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class MoveSlowly;
class Alternatif_CanvasButton;
class DeleteBeamButton;
class BridgeSetup;
class Image;
class Text;

class ToolPanel : public Component {
  public:
    struct Slot {
        std::string id;  // road, steel1, steel2, cable, hydraulic, reversed-hydraulic, lock
        Ref<GameObject> button;
        Ref<Image> face;
    };

    Ref<MoveSlowly> slide;
    Ref<Alternatif_CanvasButton> materials;
    Ref<DeleteBeamButton> deleteTool;
    Ref<BridgeSetup> setup;
    Ref<GameObject> materialRow;   // the material buttons, in the raised part
    Ref<GameObject> confirmClear;  // the clear-all question
    Ref<Text> chipName;            // the Materials button's face
    Ref<Text> chipPrice;
    std::vector<Slot> slots;

    // The Materials button (opens, or closes when open), the close button, the material buttons.
    void OpenMaterials();
    void CloseMaterials();
    void Choose(const std::string& id);
    // The delete button and the done button of delete mode.
    void EnterDelete();
    void LeaveDelete();
    // Clear all: asks first; only the confirmation removes the beams.
    void AskClearAll();
    void ConfirmClearAll();
    void CancelClearAll();
    // Before a run: delete mode off and the drawer closed, drawing allowed.
    void PrepareForRun();

    bool DrawerOpen() const;
    bool DeleteMode() const;
    // The selected material's id ("" when none).
    std::string Selected() const;
    // Its display name and price per unit of length ("" for the lock tool).
    static std::string DisplayName(const std::string& id);
    std::string PriceText(const std::string& id) const;

    void Start() override;
    void Update() override;

  private:
    void Slide();
    std::string lastSelected_;
};

}  // namespace sw
