#pragma once
// A mutator that knows the files are JSON: most of the time it parses the input and changes one
// thing a file author (or a corrupted file) might: a number set to a bound, just past it, a huge
// or tiny value; an entry dropped or repeated; two numbers swapped. The file stays readable, so
// far more inputs get past the parser to the range checks and on into the physics. Otherwise,
// and for inputs that are not JSON, libFuzzer's own byte mutations.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace sw::fuzz {

inline void Collect(nlohmann::json& j, std::vector<nlohmann::json*>& numbers,
                    std::vector<nlohmann::json*>& lists) {
    if (j.is_number()) numbers.push_back(&j);
    if (j.is_array() || j.is_object()) {
        if (!j.empty()) lists.push_back(&j);
        for (auto& v : j) Collect(v, numbers, lists);
    }
}

inline double InterestingNumber(std::mt19937& rng, double current) {
    static const double kValues[] = {
        0,       -0.0, 1,     -1,  0.1,  0.5,   0.02,  0.01,   1e-7,    1e-45,  60,           61,      179,
        180,     -40,  -40.1, -1,  -0.9, 1000,  -1000, 1000.1, -1000.1, 2000,   1e6,          1e6 + 1, 1e9,
        1e9 + 1, 16,   17,    100, 1e19, -1e19, 3e38,  -3e38,  1e39,    1.8e19, 4294967297.0, 1e300};
    // Mostly a value an author might write (so the file still loads and runs), sometimes a bound.
    switch (rng() % 8) {
        case 0:
        case 1:
            return current * std::uniform_real_distribution<double>(0.5, 2)(rng);
        case 2:
            return current + std::uniform_real_distribution<double>(-3, 3)(rng);
        case 3:
            return std::round(current + std::uniform_real_distribution<double>(-3, 3)(rng));
        case 4:
            return std::uniform_real_distribution<double>(-100, 100)(rng);
        case 5:
            return -current;
        default:
            return kValues[rng() % (sizeof kValues / sizeof kValues[0])];
    }
}

inline size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::mt19937 rng(seed);
    nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded() || rng() % 10 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<nlohmann::json*> numbers, lists;
    Collect(j, numbers, lists);
    const unsigned op = rng() % 10;
    if (op < 7 && !numbers.empty()) {
        nlohmann::json& n = *numbers[rng() % numbers.size()];
        double v = InterestingNumber(rng, n.get<double>());
        if (n.is_number_integer() && std::fabs(v) < 9e18 && v == std::trunc(v))
            n = static_cast<int64_t>(v);
        else
            n = v;
    } else if (op == 7 && !lists.empty()) {
        nlohmann::json& l = *lists[rng() % lists.size()];
        if (l.is_array())
            l.erase(rng() % l.size());
        else {
            auto it = l.begin();
            std::advance(it, rng() % l.size());
            l.erase(it.key());
        }
    } else if (op == 8 && !lists.empty()) {
        nlohmann::json& l = *lists[rng() % lists.size()];
        if (l.is_array()) {
            nlohmann::json copy = l[rng() % l.size()];
            l.insert(l.begin() + static_cast<std::ptrdiff_t>(rng() % (l.size() + 1)), std::move(copy));
        }
    } else if (numbers.size() >= 2) {
        std::swap(*numbers[rng() % numbers.size()], *numbers[rng() % numbers.size()]);
    } else {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    const std::string out = j.dump();
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace sw::fuzz
