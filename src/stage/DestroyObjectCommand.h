#pragma once
// Undo of a removal done by deactivating: the object comes back. Dropped from the history, the
// command destroys the object for good.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "stage/ICommand.h"

namespace sw {

class DestroyObjectCommand : public ICommand {
  public:
    explicit DestroyObjectCommand(GameObject* removed);

    Ref<GameObject> receiver;

    void Execute() override;
    void DestroyCommand() override;
    std::string CommandDescription() override;
    GameObject* Receiver() const override { return receiver.get(); }
    bool Gone() const override;

  private:
    std::string name_;
};

}  // namespace sw
