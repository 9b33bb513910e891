/*
 * Passes a press on to Operations and keeps the button pressable only while there are commands to
 * undo. CheckOperationNum ignores the command it is given and asks for the count afresh, so the
 * calls with null work like the notices.
 */
#include "stage/UndoButton.h"

#include "engine/ui/Button.h"
#include "stage/Operations.h"

namespace sw {

void UndoButton::Undo() {
    // An empty history is harmless, but the button should not be pressable then anyway.
    if (Operations::commandsNum() == 0) return;
    Operations::Undo();
}

void UndoButton::CheckOperationNum(ICommand*) {
    if (undo) undo->interactable = Operations::commandsNum() > 0;
}

void UndoButton::Start() {
    if (!undo) undo = GetComponent<Button>();
    CheckOperationNum(nullptr);
}

void UndoButton::OnEnable() {
    registerHandle_ = Operations::onRegisterCommand.Add([this](ICommand* c) { CheckOperationNum(c); });
    removeHandle_ = Operations::onRemoveCommand.Add([this](ICommand* c) { CheckOperationNum(c); });
    // Catches up with changes made while the handlers were not registered.
    CheckOperationNum(nullptr);
}

void UndoButton::OnDisable() {
    Operations::onRegisterCommand.Remove(registerHandle_);
    Operations::onRemoveCommand.Remove(removeHandle_);
}

}  // namespace sw
