#pragma once
// The outcome of the current test run, as a driver outside the scene (the headless run) reads
// it every frame: Passed once a vehicle that may finish has reached the finish and braked (its
// finish sequence has begun), Failed once a vehicle has fallen. The first outcome of the run
// counts; putting the vehicles back (start control off) starts a new run.

namespace sw {

enum class RunResult { Running, Passed, Failed };

RunResult CurrentRunResult();
// When the first outcome of the run was decided (scaled seconds; 0 while running).
double CurrentRunResultTime();
// Vehicles of the loaded stage (run supervisors, inactive ones included).
int VehicleCount();

}  // namespace sw
