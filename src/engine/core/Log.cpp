/*
 * Stores log lines in one process-wide state and mirrors them to an optional file. Warning and
 * Error both go through Write before printing to stderr, so memory, file and searches see the same
 * text whatever the severity. The number and timestamp helpers at the end share none of that
 * state.
 */
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <memory>

namespace sw {
namespace {
struct LogState {
    std::vector<std::string> lines;
    std::unique_ptr<std::ofstream> file;
    size_t limit = 200000;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(std::string_view line) {
    auto& s = State();
    // At the limit the oldest half goes in one erase, so not every write pays for shifting the
    // list: with a limit of 10, the eleventh line drops five and leaves six.
    if (s.lines.size() >= s.limit) s.lines.erase(s.lines.begin(), s.lines.begin() + s.limit / 2);
    s.lines.emplace_back(line);
    if (s.file && *s.file) {
        *s.file << line << '\n';
        s.file->flush();
    }
}

void Log::Warning(std::string_view line) {
    Write(line);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::Error(std::string_view line) { Warning(line); }

const std::vector<std::string>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

int Log::Count(std::string_view fragment) {
    int n = 0;
    for (auto& l : State().lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::Clear() { State().lines.clear(); }

void Log::SetFile(const std::filesystem::path& file) {
    auto& s = State();
    s.file.reset();
    if (file.empty()) return;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto f = std::make_unique<std::ofstream>(file, std::ios::app);
    if (*f) s.file = std::move(f);
}

// Two is the floor because Write drops limit / 2 lines, which would be none for a limit of 1.
void Log::SetMemoryLimit(size_t lines) { State().limit = lines < 2 ? 2 : lines; }

std::string FormatFloat(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    float a = std::fabs(v);
    // Zero is excluded first, or being below 1e-5 would print it in scientific form.
    auto fmt = (a != 0 && (a >= 1e15f || a < 1e-5f)) ? std::chars_format::scientific : std::chars_format::fixed;
    auto r = std::to_chars(buf, buf + sizeof buf, v, fmt);
    return std::string(buf, r.ptr);
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace sw
