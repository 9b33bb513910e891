#pragma once
// The editor's undo history: class-wide, the newest command is undone first, and only the most
// recent maxCommandNumber commands are kept. It is not cleared between stages; commands whose
// receivers have gone are passed over.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/CreateObjectCommand.h"
#include "stage/DestroyObjectCommand.h"
#include "stage/GameObjectCommand.h"
#include "stage/ICommand.h"

namespace sw {

using OperationHandler = std::function<void(ICommand*)>;

// A list of subscribers; Add returns the handle that Remove takes.
class OperationEvent {
  public:
    int Add(OperationHandler handler);
    void Remove(int handle);
    bool HasSubscribers() const { return !handlers_.empty(); }
    // Calls every subscriber (a subscriber may add or remove subscribers while it runs).
    void Invoke(ICommand* command) const;

  private:
    std::vector<std::pair<int, OperationHandler>> handlers_;
    int next_ = 1;
};

class Operations {
  public:
    static inline OperationEvent onRegisterCommand;  // after a command is registered
    static inline OperationEvent onRemoveCommand;    // after a command has been undone
    static inline int maxCommandNumber = 25;
    static inline std::vector<std::shared_ptr<ICommand>> commands;  // oldest first

    static void RegisterUndo(std::shared_ptr<ICommand> command);
    // Undoes the newest command that can still act, dropping newer ones whose object has gone.
    // With an empty history it only logs the count.
    static void Undo();
    // Takes the newest command acting on `receiver` off the history without executing it.
    static void Forget(const GameObject* receiver);
    static int commandsNum() { return static_cast<int>(commands.size()); }
    static std::string GetCommandsDescription();
};

}  // namespace sw
