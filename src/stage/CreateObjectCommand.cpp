/*
 * Undoes a creation by destroying the receiver; once the reference is empty, Execute does nothing
 * and the description uses the stored name.
 */
#include "stage/CreateObjectCommand.h"

#include "engine/core/Engine.h"
#include "stage/Leaving.h"

namespace sw {

CreateObjectCommand::CreateObjectCommand(GameObject* created) : receiver(created) {
    if (created) name_ = created->name;
}

void CreateObjectCommand::Execute() {
    if (receiver) Destroy(receiver.get());
}

std::string CreateObjectCommand::CommandDescription() {
    return "创建了物体 " + (receiver ? receiver->name : name_);
}

// Decided by IsLeaving, not by the reference alone as in DestroyObjectCommand.
bool CreateObjectCommand::Gone() const {
    return IsLeaving(receiver.get());
}

}  // namespace sw
