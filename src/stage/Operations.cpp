#include "stage/Operations.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sw {

int OperationEvent::Add(OperationHandler handler) {
    int id = next_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void OperationEvent::Remove(int handle) {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [&](auto& h) { return h.first == handle; }),
        handlers_.end());
}

void OperationEvent::Invoke(ICommand* command) const {
    auto copy = handlers_;
    for (auto& h : copy)
        if (h.second) h.second(command);
}

void Operations::RegisterUndo(std::shared_ptr<ICommand> command) {
    if (!command) return;
    if (static_cast<int>(commands.size()) >= maxCommandNumber && !commands.empty()) {
        auto oldest = commands.front();
        commands.erase(commands.begin());
        oldest->DestroyCommand();
    }
    commands.push_back(command);
    if (onRegisterCommand.HasSubscribers()) onRegisterCommand.Invoke(command.get());
}

void Operations::Undo() {
    Log::Write(std::to_string(commands.size()));
    // An entry whose object has already gone (a beam removed by the deletion tools) would undo
    // nothing and yet use up the press: it is dropped, and the press goes to the newest entry
    // that can still act.
    while (!commands.empty() && commands.back()->Gone()) {
        auto gone = commands.back();
        commands.pop_back();
        if (onRemoveCommand.HasSubscribers()) onRemoveCommand.Invoke(gone.get());
    }
    if (commands.empty()) return;
    auto command = commands.back();
    command->Execute();
    // Take off this very command, wherever it now stands.
    auto it = std::find(commands.rbegin(), commands.rend(), command);
    if (it != commands.rend()) commands.erase(std::next(it).base());
    if (onRemoveCommand.HasSubscribers()) onRemoveCommand.Invoke(command.get());
}

void Operations::Forget(const GameObject* receiver) {
    if (!receiver) return;
    auto it =
        std::find_if(commands.rbegin(), commands.rend(),
                     [receiver](const std::shared_ptr<ICommand>& c) { return c->Receiver() == receiver; });
    if (it == commands.rend()) return;
    auto command = *it;
    commands.erase(std::next(it).base());
    if (onRemoveCommand.HasSubscribers()) onRemoveCommand.Invoke(command.get());
}

std::string Operations::GetCommandsDescription() {
    if (commands.empty()) return "操作数为0";
    std::string out;
    for (size_t i = 0; i < commands.size(); ++i)
        out += "第" + std::to_string(i) + "步： " + commands[i]->CommandDescription() + "\r\n";
    return out;
}

}  // namespace sw
