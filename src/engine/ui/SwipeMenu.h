#pragma once
// A horizontal carousel: item i sits centred when the menu's position is i, its neighbours
// `spacing` canvas units to either side, smaller by `sideScale` (items drawn at `itemScale`). The player
// drags it (a press anywhere over the menu's rectangle, on an item's button too, becomes a swipe once it has
// moved `dragThreshold` pixels), flings it, or steps it with the wheel, the arrow keys or
// Next/Previous; it always comes to rest on an item. A press that became a swipe is not a
// click: the items' buttons ask Swiped() before acting.
//
// Put it on the object whose rectangle takes the swipes; `items` are its children's rectangles.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace sw {

class RectTransform;

class SwipeMenu : public Component {
  public:
    std::vector<Ref<RectTransform>> items;
    float spacing = 900;
    float itemScale = 1;  // every item's scale at rest in the middle
    float sideScale = 0.85f;
    float smoothTime = 0.15f;  // seconds to settle on an item
    float dragThreshold = 12;  // pixels
    float flingSpeed = 2;      // items per second at release that make a fling: on to the next item
    bool keys = true;
    bool wheel = true;
    // Whether the menu takes input now (false while something covers it).
    std::function<bool()> inputAllowed;
    // The item it is coming to rest on changed.
    UiEvent<int> onSelected;

    float Position() const { return position_; }
    // The item it is on or coming to rest on.
    int Selected() const { return target_; }
    int Count() const { return static_cast<int>(items.size()); }
    // Jumps there at once.
    void SetPosition(int item);
    // Glides there.
    void GoTo(int item);
    void Next() { GoTo(target_ + 1); }
    void Previous() { GoTo(target_ - 1); }
    // True while the press under way (or the one that ended this frame) is a swipe.
    bool Swiped() const { return swiped_; }
    bool Dragging() const { return pressed_ && swiped_; }

    void Start() override;
    void Update() override;

  private:
    void Layout();
    int Clamp(int item) const;
    bool Over(Vec2 screen) const;

    float position_ = 0;
    int target_ = 0;
    float velocity_ = 0;  // smoothing state
    bool pressed_ = false;
    bool swiped_ = false;
    int releasedFrame_ = -1;
    Vec2 pressAt_;
    float pressPosition_ = 0;
    float dragSpeed_ = 0;  // items per second, smoothed
};

}  // namespace sw
