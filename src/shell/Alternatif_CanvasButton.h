#pragma once
// The material panel: opening and closing it, and one action per material (and the lock tool)
// that selects it, allows drawing and brings the tool panel back.

#include "engine/core/Engine.h"

namespace sw {

class AudioManager;
class BridgeSetup;

class Alternatif_CanvasButton : public Component {
  public:
    Ref<GameObject> _audio, _bridgeSetup, _MoveSlowly;
    Ref<BridgeSetup> _bridgeSetupScript;
    Ref<AudioManager> _audioScript;

    // The panel opened: no drawing while the player chooses.
    void materialPress();
    // The panel closed without a choice. Drawing is allowed again: left disallowed, the next
    // beam would follow the pointer without ever snapping.
    void materialPressBack();
    void Road_allMaterial();
    void Beam1_allMaterial();
    void Beam2_allMaterial();
    void Cable_allMaterial();
    void UpHydro_allMaterial();
    void DownHydro_allMaterial();
    void LockUnlock_allMaterial();

    void Start() override;

  private:
    void Chosen();
    void Click();
};

}  // namespace sw
