/*
 * Scans the vehicles afresh on each call and stores nothing, so the answer follows the state the
 * vehicles hold at that moment.
 */
#include "outcome/RunOutcome.h"

#include "engine/core/Engine.h"
#include "vehicles/NewPower.h"

namespace sw {

namespace {

RunResult FirstOutcome(double& firstAt) {
    firstAt = 0;
    Engine* engine = Engine::Current();
    if (!engine) return RunResult::Running;
    RunResult first = RunResult::Running;
    for (NewPower* p : engine->FindObjectsOfType<NewPower>(true)) {
        if (p->RunOutcome() == RunResult::Running) continue;
        // The first decided vehicle is taken whatever its time, later ones only if strictly
        // earlier: Failed at 4.2 followed by Passed at 3.9 gives Passed.
        if (first == RunResult::Running || p->RunOutcomeTime() < firstAt) {
            first = p->RunOutcome();
            firstAt = p->RunOutcomeTime();
        }
    }
    return first;
}

}  // namespace

RunResult CurrentRunResult() {
    double at = 0;
    return FirstOutcome(at);
}

double CurrentRunResultTime() {
    double at = 0;
    FirstOutcome(at);
    return at;
}

int VehicleCount() {
    Engine* engine = Engine::Current();
    return engine ? static_cast<int>(engine->FindObjectsOfType<NewPower>(true).size()) : 0;
}

}  // namespace sw
