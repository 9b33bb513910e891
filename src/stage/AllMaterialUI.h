#pragma once
// The material panel header: its own picture in the stage's style, one caption for the chosen
// material, and the chosen material's picture for the three rigid materials.

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

struct Sprite;

class AllMaterialUI : public Component {
  public:
    std::shared_ptr<Sprite> Classic;  // this header's own picture, per style
    std::shared_ptr<Sprite> Modern;
    Ref<GameObject> Setup;  // "BridgeSetup"
    bool ModernStyle = false;
    Ref<GameObject> MaterialUItarget;  // its image shows the chosen material
    std::shared_ptr<Sprite> MaterialUIRoadCls;
    std::shared_ptr<Sprite> MaterialUIRoadMdn;
    std::shared_ptr<Sprite> MaterialUIbeam1Cls;
    std::shared_ptr<Sprite> MaterialUIbeam1Mdn;
    std::shared_ptr<Sprite> MaterialUIbeam2Cls;
    std::shared_ptr<Sprite> MaterialUIbeam2Mdn;
    Ref<GameObject> TextRoad;
    Ref<GameObject> TextBeam1;
    Ref<GameObject> TextBeam2;
    Ref<GameObject> TextCable;
    Ref<GameObject> TextHydraulic;
    Ref<GameObject> TextHydraulicRev;
    Ref<GameObject> TextUnlock;

    void ChangeUIroad();
    void ChangeUIbeam1();
    void ChangeUIbeam2();
    void ChangeUICable();
    void ChangeUIHydraulic();
    void ChangeUIHydraulicRev();
    void ChangeUnlock();

    void Start() override;

  private:
    void ShowCaption(GameObject* caption);
    void ShowMaterial(const std::shared_ptr<Sprite>& classic, const std::shared_ptr<Sprite>& modern);
};

}  // namespace sw
