#pragma once
// The undo button of the building panel: interactable exactly while the history holds a command.

#include "engine/core/Engine.h"

namespace sw {

class Button;
class ICommand;

class UndoButton : public Component {
  public:
    Ref<Button> undo;

    void Undo();
    // Subscribed to both history events.
    void CheckOperationNum(ICommand* command);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int registerHandle_ = 0;
    int removeHandle_ = 0;
};

}  // namespace sw
