#pragma once
// The finish panel's map browser: one map panel at a time, made from that map's template,
// starting at the finished stage's map (its whole number); Next and Previous page through all
// sixteen maps and stop at the first and the last.

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "progression/SavedProgress.h"

namespace sw {

class InstantiateNMap_prefab : public Component {
  public:
    std::array<Prefab, progress::kMaps> MapBack;  // MapBack1 .. MapBack16
    Ref<GameObject> BlackBackground;
    int NumberMap = 0;  // the map shown (0: none)
    std::string NameMap;
    std::string LevelNameLast;
    Ref<GameObject> ButtonNext;
    Ref<GameObject> ButtonPrev;
    // Where the panel copy goes (this object when empty).
    Ref<GameObject> holder;
    // The panel it was opened over (the finish panel): hidden while the browser shows, and back
    // when it closes.
    Ref<GameObject> over;

    void OpenMap();
    void OpenBackMap();
    void DestrouChild();
    void NextMap();
    void PrevMap();
    // Closes the browser (its back button).
    void CloseMap();
    GameObject* Shown() const;

  private:
    void Buttons();
};

// The menu carousel's Next and Previous buttons: a target map (1 .. 16) that the carousel
// glides to, and the carousel's current place for the rest of the menu to read.
class SwipeMenu;
class MenuSwipe_button : public Component {
  public:
    float smoothTime = 0.3f;
    float currentValue = 1;
    float targetValue = 1;
    int _int = 1;
    Ref<SwipeMenu> menu;
    Ref<GameObject> Next_Button;
    Ref<GameObject> Prev_Button;

    void Start() override;
    void Update() override;
    void nextSwipe();
    void PrevSwipe();
    // Presses the chosen item.
    void ConfirmMap();
};

}  // namespace sw
