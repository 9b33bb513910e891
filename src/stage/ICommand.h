#pragma once
// One undoable step of the editor's history.

#include <string>

namespace sw {

class ICommand {
  public:
    virtual ~ICommand() = default;
    // Takes the step back.
    virtual void Execute() = 0;
    // Releases what the command holds once it is dropped from the history unexecuted.
    virtual void DestroyCommand() = 0;
    virtual std::string CommandDescription() = 0;
};

}  // namespace sw
