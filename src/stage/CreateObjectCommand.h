#pragma once
// Undo of a creation: destroys the created object.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "stage/ICommand.h"

namespace sw {

class CreateObjectCommand : public ICommand {
  public:
    explicit CreateObjectCommand(GameObject* created);

    Ref<GameObject> receiver;

    void Execute() override;
    void DestroyCommand() override {}
    std::string CommandDescription() override;
    GameObject* Receiver() const override { return receiver.get(); }
    bool Gone() const override;

  private:
    std::string name_;  // kept so the history still reads after the object has gone
};

}  // namespace sw
