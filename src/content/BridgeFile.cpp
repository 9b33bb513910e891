/*
 * Turns a bridge plan into JSON text, puts text on disk by swapping in a finished file, and reads
 * a plan back from the beams standing on the stage. Saving goes through BridgeJson, BridgeText and
 * WriteFileWhole in that order. Write failures come back as false with a message in `error`, to
 * which SaveBridgeFile adds its own prefix.
 */
#include "content/BridgeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "simulation/Force_Monitor.h"
#include "simulation/NullFixed.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw {

using nlohmann::json;

// 0.3f is written 0.3, not 0.30000001192092896.
double ShortestDecimal(float v) {
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float. It
    // writes no terminating zero, so the range stops one short to leave room for it.
    auto r = std::to_chars(text, text + sizeof text - 1, v);
    *r.ptr = '\0';
    return std::strtod(text, nullptr) + 0.0;  // + 0.0: no "-0.0"
}

json PointJson(Vec2 p) {
    return json::array({ShortestDecimal(p.x), ShortestDecimal(p.y)});
}

json BridgeJson(const BridgePlan& plan) {
    json beams = json::array();
    for (const StageBeam& b : plan.beams)
        beams.push_back({{"material", b.material}, {"from", PointJson(b.from)}, {"to", PointJson(b.to)}});
    json j = {{"beams", beams}};
    // The key is left out when there is nothing to unlock, which is why BridgeText asks with
    // contains before reading it.
    if (!plan.unlock.empty()) {
        json unlock = json::array();
        for (Vec2 n : plan.unlock) unlock.push_back(PointJson(n));
        j["unlock"] = unlock;
    }
    return j;
}

std::string BridgeText(const BridgePlan& plan) {
    // One beam a line: readable, and a change to a bridge shows as a change to its lines.
    const json j = BridgeJson(plan);
    std::string out = "{\n  \"beams\": [";
    const json& beams = j["beams"];
    // The separator goes in front of each entry, so no comma trails the last one. A plan without
    // beams closes at once as [].
    for (size_t i = 0; i < beams.size(); ++i) out += (i ? ",\n    " : "\n    ") + beams[i].dump();
    out += beams.empty() ? "]" : "\n  ]";
    if (j.contains("unlock")) out += ",\n  \"unlock\": " + j["unlock"].dump();
    out += "\n}\n";
    return out;
}

// The text goes to a .tmp file in the target's own directory, because a rename replaces a file in
// one step only within a file system. Once the temporary file is open, each failure path removes
// it again and leaves the target untouched.
bool WriteFileWhole(const std::filesystem::path& file, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path temp = file.string() + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            // A signal can interrupt the call before anything is written; that is no failure, so
            // the same bytes are tried again. A result of zero does end the loop, which could
            // otherwise spin forever.
            if (n < 0 && errno == EINTR) continue;
            error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
            close(fd);
            fs::remove(temp, ec);
            return false;
        }
        // One call may take only part of the text; the next resumes at `done`.
        done += static_cast<size_t>(n);
    }
    // On disk before it takes the old file's place: a crash leaves one or the other whole.
    if (fsync(fd) != 0 || close(fd) != 0) {
        error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = file.string() + ": cannot be written (" + ec.message() + ")";
        fs::remove(temp, ec);
        return false;
    }
    const fs::path dirPath = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Syncing the directory makes the rename itself survive a crash. It is best effort: the new
    // file is already in place, so a failure here does not turn the result into false.
    if (const int dir = open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool SaveBridgeFile(const std::filesystem::path& file, const BridgePlan& plan, std::string& error) {
    if (!WriteFileWhole(file, BridgeText(plan), error)) {
        error = "bridge file " + error;
        return false;
    }
    return true;
}

BridgePlan CurrentBridge(BridgeSetup* setup) {
    BridgePlan plan;
    if (!setup || !setup->bridgeBeams) return plan;
    Force_Monitor* monitor = Force_Monitor::OfScene();
    for (BridgeBeam* beam : setup->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true)) {
        if (beam->BeamState != 1 || !beam->StartObj || !beam->EndObj) continue;
        StageBeam b;
        b.material = MaterialName(*beam);
        // In a run the beams have moved: they were drawn where the run began with them.
        const Force_Monitor::BeamRecord* r = setup->OnOff2 && monitor ? monitor->RecordOf(beam) : nullptr;
        // Outside a run, or when the monitor has no record of this beam, the nodes' present
        // positions are used.
        if (r) {
            b.from = r->from;
            b.to = r->to;
        } else {
            const Vec3 a = beam->StartObj->transform.Position(), e = beam->EndObj->transform.Position();
            b.from = {a.x, a.y};
            b.to = {e.x, e.y};
        }
        // Drawn ends lie on the grid; the transforms carry float dust.
        auto snap = [](float v) { return std::round(v * 1000) / 1000; };
        // Rounds to thousandths: 2.4999998 becomes 2.5.
        b.from = {snap(b.from.x), snap(b.from.y)};
        b.to = {snap(b.to.x), snap(b.to.y)};
        plan.beams.push_back(b);
    }
    if (setup->snapPoints)
        for (NullFixed* n : setup->snapPoints->GetComponentsInChildren<NullFixed>(true))
            if (n->mark && n->Base) {
                const Vec3 p = n->Base->transform.Position();
                plan.unlock.push_back({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000});
            }
    return plan;
}

}  // namespace sw
