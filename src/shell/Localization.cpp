#include "shell/Localization.h"

#include <set>

namespace sw {

namespace {

struct State {
    std::map<std::string, std::string, std::less<>> table;
    std::vector<std::string> keys;
    std::set<std::string, std::less<>> seen;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

std::string Tr(std::string_view english) {
    State& s = S();
    if (s.seen.find(english) == s.seen.end()) {
        s.seen.emplace(english);
        s.keys.emplace_back(english);
    }
    auto it = s.table.find(english);
    return it != s.table.end() ? it->second : std::string(english);
}

void Localization::SetTable(std::map<std::string, std::string, std::less<>> table) {
    S().table = std::move(table);
}

const std::vector<std::string>& Localization::KeysSeen() {
    return S().keys;
}

void Localization::Reset() {
    State& s = S();
    s.table.clear();
    s.keys.clear();
    s.seen.clear();
}

}  // namespace sw
