/*
 * Undoes a removal by reactivating the receiver, which must therefore have been deactivated, not
 * destroyed.
 */
#include "stage/DestroyObjectCommand.h"

#include "engine/core/Engine.h"

namespace sw {

DestroyObjectCommand::DestroyObjectCommand(GameObject* removed) : receiver(removed) {
    if (removed) name_ = removed->name;
}

void DestroyObjectCommand::Execute() {
    if (receiver) receiver->SetActive(true);
}

void DestroyObjectCommand::DestroyCommand() {
    if (receiver) Destroy(receiver.get());
}

std::string DestroyObjectCommand::CommandDescription() {
    return "消除了物体 " + (receiver ? receiver->name : name_);
}

// An inactive receiver does not count as gone, since Execute can still bring it back.
bool DestroyObjectCommand::Gone() const {
    return !receiver;
}

}  // namespace sw
