#pragma once
// One undoable step of the editor's history.

#include <string>

#include "engine/core/GameObject.h"

namespace sw {

class ICommand {
  public:
    virtual ~ICommand() = default;
    // Takes the step back.
    virtual void Execute() = 0;
    // Releases what the command holds once it is dropped from the history unexecuted.
    virtual void DestroyCommand() = 0;
    virtual std::string CommandDescription() = 0;
    // The object the command acts on, while it is there (none for a command without one).
    virtual GameObject* Receiver() const { return nullptr; }
    // True once undoing the command could change nothing any more: its object has gone.
    virtual bool Gone() const { return false; }
};

}  // namespace sw
