#pragma once
// Undo of a change to an object: restores a snapshot of its transform and of its components'
// public values (see ComponentInfo.h for how a component lists them). Components added since
// the snapshot move the object to (10, 10, 10), as the editor has always done; components
// removed since come back with their recorded values when their type opted in.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "stage/ComponentInfo.h"
#include "stage/ICommand.h"

namespace sw {

class GameObjectCommand : public ICommand {
  public:
    explicit GameObjectCommand(GameObject* target);

    Ref<GameObject> receiver;
    std::vector<std::pair<Ref<Component>, ComponentInfo>> allComponents;

    void Execute() override;
    void DestroyCommand() override {}
    std::string CommandDescription() override;
    GameObject* Receiver() const override { return receiver.get(); }
    bool Gone() const override;

  private:
    // The transform is part of every object and is always restored first.
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    std::string name_;
};

}  // namespace sw
