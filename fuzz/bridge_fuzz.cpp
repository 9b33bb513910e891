// libFuzzer target: a bridge file as the program reads it (--stage 1A --bridge FILE --run). An
// input the loader refuses must have a message; one it accepts is drawn on the first stage and
// run without a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzRun.h"
#include "JsonMutator.h"

namespace {
std::optional<sw::StageData> firstStage;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sw::fuzz::Start("fuzz_bridge");
    std::string error;
    firstStage = sw::LoadStage("1A", error);
    if (!firstStage) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ++sw::fuzz::Tally::Get().tried;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto plan = sw::LoadBridgeText(text, "fuzz-bridge.json", error);
    if (!plan) {
        if (error.empty()) std::abort();
        return 0;
    }
    sw::fuzz::RunBriefly(*firstStage, *plan);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return sw::fuzz::MutateJson(data, size, maxSize, seed);
}
