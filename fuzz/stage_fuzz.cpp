// libFuzzer target: a stage file as the program reads it (--stage FILE --hint --run). An input
// the loader refuses must have a message; one it accepts must build and run without a crash.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzRun.h"
#include "JsonMutator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sw::fuzz::Start("fuzz_stage");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ++sw::fuzz::Tally::Get().tried;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto stage = sw::LoadStageText(text, "fuzz-stage.json", error);
    if (!stage) {
        if (error.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    sw::fuzz::RunBriefly(*stage, stage->hintBridge);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return sw::fuzz::MutateJson(data, size, maxSize, seed);
}
