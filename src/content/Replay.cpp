/*
 * Writes a recorded run as JSON text with a check over its contents, reads such text back with its
 * fields validated, and plays the run again to see whether it ends the same way. Saving goes
 * through Contents, CheckOf and ReplayText; loading goes through Parse, whose exceptions
 * LoadReplayFile turns into an error text. To confirm a replay, load it, get its stage from
 * LoadReplayStage, and pass both to VerifyReplay, which does not itself compare the stage with the
 * recorded digest. The hash, the rounding and the layout of the JSON all feed the check, so
 * changing one of them makes existing replays unreadable.
 */
#include "content/Replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/BridgeFile.h"

namespace sw {

using nlohmann::json;

namespace {

// Format 2: a start press lands between two steps, as a player's does; a format-1 replay pressed
// one step later and would not end as it recorded.
constexpr int kFormat = 2;

// Mixes in each byte by xor and then a multiplication that wraps at 64 bits, so the order of the
// bytes counts. Both constants belong to the file format, since checks and stage digests already
// written depend on them. The unsigned char keeps bytes above 127 from being sign-extended.
uint64_t ReplayFnv(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Everything but the check, in one canonical text (nlohmann keeps object keys sorted).
json Contents(const Replay& r) {
    // The file field is written only when there is one. Parse leaves it empty when absent, so the
    // contents built again after loading match those that were hashed.
    json stage = {{"code", r.stageCode}, {"digest", r.stageDigest}};
    if (!r.stageFile.empty()) stage["file"] = r.stageFile;
    // Without a break the field is still written, as null, because Parse requires it to be
    // present.
    json fb = nullptr;
    if (r.firstBreak) {
        const FirstBreakReport& b = *r.firstBreak;
        // The ends as drawn, on the grid (the monitor keeps them with float dust).
        auto grid = [](Vec2 p) {
            // An end at 2.4999998 is written as 2.5.
            return PointJson({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000});
        };
        fb = {{"material", b.material},
              {"from", grid(b.from)},
              {"to", grid(b.to)},
              {"time", std::round(b.time * 100) / 100},
              {"force", ShortestDecimal(b.force)},
              {"limit", ShortestDecimal(b.limit)}};
    }
    // The pose hash goes in as text and comes back through the 16-digit hexadecimal test in Parse.
    // Any field added here enters the check, so Parse must restore it exactly or the file will be
    // refused when loaded.
    return {{"replay", kFormat},
            {"stage", stage},
            {"bridge", BridgeJson(r.bridge)},
            {"inputs",
             {{"settle_seconds", r.inputs.settleSeconds},
              {"start_presses", r.inputs.startPresses},
              {"seconds", r.inputs.seconds}}},
            {"result",
             {{"outcome", r.outcome},
              {"sim_seconds", r.simSeconds},
              {"steps", r.steps},
              {"broken", r.broken},
              {"peak_share", ShortestDecimal(r.peakShare)},
              {"pose_hash", HashText(r.poseHash)},
              {"first_break", fb}}}};
}

// Hashes the compact dump, so the indentation of the file has no effect. The contents must not
// hold a check field yet.
std::string CheckOf(const json& contents) {
    return HashText(ReplayFnv(contents.dump()));
}

// Carries a message that still lacks the name of the file; LoadReplayFile puts that in front.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The where argument is the path so far with its dot: "stage." and "code" are reported as
// 'stage.code'. The result refers into j, so j must outlive it.
const json& Field(const json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) throw Fault("missing field '" + where + key + "'");
    return j.at(key);
}
double Number(const json& j, const char* key, const std::string& where, double lo, double hi) {
    const json& f = Field(j, key, where);
    // Both bounds are allowed. The comparison is negated as a whole so that a value that compares
    // false with everything, such as NaN, is refused too.
    if (!f.is_number() || !(f.get<double>() >= lo && f.get<double>() <= hi))
        throw Fault("field '" + where + key + "' must be a number from " + std::to_string(lo) + " to " +
                    std::to_string(hi));
    return f.get<double>();
}
int Whole(const json& j, const char* key, const std::string& where, int lo, int hi) {
    const json& f = Field(j, key, where);
    // A number written as 3.0 is not an integer to the JSON library and is refused. The range is
    // tested as long long before narrowing, so 4294967297 is rejected and not cut down to 1.
    if (!f.is_number_integer() || f.get<long long>() < lo || f.get<long long>() > hi)
        throw Fault("field '" + where + key + "' must be a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi));
    return f.get<int>();
}
std::string TextField(const json& j, const char* key, const std::string& where) {
    const json& f = Field(j, key, where);
    if (!f.is_string()) throw Fault("field '" + where + key + "' must be a string");
    return f.get<std::string>();
}
Vec2 PointOf(const json& j, const char* key, const std::string& where) {
    const json& f = Field(j, key, where);
    // The type and length are tested before the elements are indexed. Coordinates may reach 10000
    // either way.
    if (!f.is_array() || f.size() != 2 || !f[0].is_number() || !f[1].is_number() ||
        std::fabs(f[0].get<double>()) > 1e4 || std::fabs(f[1].get<double>()) > 1e4)
        throw Fault("field '" + where + key + "' must be a point [x, y]");
    return {f[0].get<float>(), f[1].get<float>()};
}

// Steps of a run are counted in whole physics steps; an hour of them is far more than any run.
constexpr int kMaxSteps = 180000;

// Throws at the first field that fails, so a Replay is returned only when all the required fields
// were read.
Replay Parse(const json& j) {
    Replay r;
    if (!j.is_object()) throw Fault("must hold an object");
    // The wide range lets another format number through to the message below, which explains the
    // refusal better than a range error would. It is tested before the other fields, as they may
    // differ between formats.
    const int format = Whole(j, "replay", "", 1, 1000);
    if (format != kFormat)
        throw Fault("is a replay of format " + std::to_string(format) + ", this game reads format " +
                    std::to_string(kFormat) + " (a replay recorded by an earlier version cannot be played again)");
    const json& stage = Field(j, "stage", "");
    r.stageCode = TextField(stage, "code", "stage.");
    r.stageDigest = TextField(stage, "digest", "stage.");
    if (stage.contains("file")) r.stageFile = TextField(stage, "file", "stage.");
    std::string error;
    auto bridge = BridgeFromJson(Field(j, "bridge", ""), "field 'bridge'", error);
    if (!bridge) throw Fault(error);
    r.bridge = *bridge;
    const json& in = Field(j, "inputs", "");
    r.inputs.settleSeconds = Number(in, "settle_seconds", "inputs.", 0, 600);
    r.inputs.seconds = Number(in, "seconds", "inputs.", 0.02, 3600);
    const json& presses = Field(in, "start_presses", "inputs.");
    if (!presses.is_array()) throw Fault("field 'inputs.start_presses' must be a list");
    // Drops any presses a new RunInputs may start with, so an empty list in the file really means
    // no press.
    r.inputs.startPresses.clear();
    for (const json& p : presses) {
        // The range is tested before the value is read as an int, and the last press is looked at
        // only when there is one. The list 5, 9 is accepted; 5, 5 and 9, 5 are not.
        if (!p.is_number_integer() || p.get<long long>() < 1 || p.get<long long>() > kMaxSteps ||
            (!r.inputs.startPresses.empty() && p.get<int>() <= r.inputs.startPresses.back()))
            throw Fault(
                "field 'inputs.start_presses' must list steps of the run (1 or more) in rising order");
        r.inputs.startPresses.push_back(p.get<int>());
    }
    const json& res = Field(j, "result", "");
    r.outcome = TextField(res, "outcome", "result.");
    if (r.outcome != "passed" && r.outcome != "failed" && r.outcome != "timeout" &&
        r.outcome != "no-vehicles")
        throw Fault("field 'result.outcome' must be passed, failed, timeout or no-vehicles");
    r.simSeconds = Number(res, "sim_seconds", "result.", 0, 3600);
    r.steps = Whole(res, "steps", "result.", 0, kMaxSteps);
    r.broken = Whole(res, "broken", "result.", 0, 1000000);
    r.peakShare = static_cast<float>(Number(res, "peak_share", "result.", 0, 1e6));
    const std::string hash = TextField(res, "pose_hash", "result.");
    uint64_t h = 0;
    // from_chars stops at the first character that is not a hexadecimal digit, so end must also
    // reach the end of the text. The length test makes leading zeros compulsory.
    auto [end, ec] = std::from_chars(hash.data(), hash.data() + hash.size(), h, 16);
    if (hash.size() != 16 || ec != std::errc() || end != hash.data() + hash.size())
        throw Fault("field 'result.pose_hash' must be 16 hexadecimal digits");
    r.poseHash = h;
    const json& fb = Field(res, "first_break", "result.");
    // Null means that nothing broke. An object must have all its fields, and a material the game
    // knows.
    if (!fb.is_null()) {
        FirstBreakReport b;
        b.material = TextField(fb, "material", "result.first_break.");
        if (!IsKnownMaterial(b.material))
            throw Fault("field 'result.first_break.material' is not a material");
        b.from = PointOf(fb, "from", "result.first_break.");
        b.to = PointOf(fb, "to", "result.first_break.");
        b.time = Number(fb, "time", "result.first_break.", 0, 3600);
        b.force = static_cast<float>(Number(fb, "force", "result.first_break.", 0, 1e12));
        b.limit = static_cast<float>(Number(fb, "limit", "result.first_break.", 0, 1e12));
        r.firstBreak = b;
    }
    return r;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

}  // namespace

Replay ReplayOf(const StageData& stage, const std::string& stageSource, const BridgePlan& plan,
                const RunInputs& inputs, const StageRunReport& report) {
    Replay r;
    r.stageCode = stage.code;
    int map = 0, letter = 0;
    // A source that parses as a stage code is not kept, since the code alone finds the stage
    // again; anything else is kept as a path. The two numbers are only there for the call.
    if (!ParseStageCode(stageSource, map, letter)) r.stageFile = stageSource;
    r.stageDigest = FileDigest(stage.file);
    r.bridge = plan;
    r.inputs = inputs;
    r.outcome = report.outcome;
    r.simSeconds = report.simSeconds;
    r.steps = report.runSteps;
    r.broken = report.broken;
    r.peakShare = report.peakShare;
    r.poseHash = report.poseHash;
    r.firstBreak = report.firstBreak;
    return r;
}

// Reads in binary so that line ends are hashed as they are stored. An empty file still has a
// digest; an empty result means the file could not be opened.
std::string FileDigest(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    std::stringstream ss;
    ss << in.rdbuf();
    return HashText(ReplayFnv(ss.str()));
}

std::string ReplayText(const Replay& replay) {
    json j = Contents(replay);
    // The check is taken before it is added, so it covers everything except itself.
    j["check"] = CheckOf(j);
    // Indented, but a beam a line as in bridge files: the file stays short enough to read.
    std::string out = "{";
    bool first = true;
    // Keys come in sorted order, so the bridge is written first and the check second. Reading does
    // not depend on the order.
    for (auto it = j.begin(); it != j.end(); ++it, first = false) {
        out += first ? "\n  \"" : ",\n  \"";
        out += it.key() + "\": ";
        // The bridge's text comes from BridgeText and not from the JSON that was hashed. Both must
        // parse to the same values, or the check would fail on loading.
        if (it.key() == "bridge") {
            std::string bridge = BridgeText(replay.bridge);
            bridge.pop_back();  // its last newline
            // Indents every further line by two spaces. Stepping on by 3, the length of what was
            // put in, keeps the search from finding the same line end again.
            for (size_t at = 0; (at = bridge.find('\n', at)) != std::string::npos; at += 3)
                bridge.replace(at, 1, "\n  ");
            out += bridge;
        } else {
            std::string value = it.value().dump(2);
            for (size_t at = 0; (at = value.find('\n', at)) != std::string::npos; at += 3)
                value.replace(at, 1, "\n  ");
            out += value;
        }
    }
    return out + "\n}\n";
}

bool SaveReplay(const std::filesystem::path& file, const Replay& replay, std::string& error) {
    if (!WriteFileWhole(file, ReplayText(replay), error)) {
        error = "replay " + error;
        return false;
    }
    return true;
}

std::optional<Replay> LoadReplayFile(const std::filesystem::path& file, std::string& error) {
    const std::string where = "replay " + file.string();
    std::string why;
    const auto text = ReadDataFile(file, why);
    if (!text) {
        error = where + ": " + why;
        return std::nullopt;
    }
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        error = where + ": is not valid JSON";
        return std::nullopt;
    }
    try {
        // Parsing comes before the check so that a replay of another format is reported as such
        // and not as changed.
        Replay r = Parse(j);
        // Read back, the contents must give the check they were written with: a replay edited
        // by hand (a beam moved, an outcome changed) is not the run that was recorded.
        const std::string check = TextField(j, "check", "");
        json contents = j;
        contents.erase("check");
        // The first comparison hashes the file's own values and so notices an added field that
        // Parse would ignore. The second hashes what was actually read into the Replay, so a value
        // altered on the way in is refused as well.
        if (CheckOf(contents) != check || CheckOf(Contents(r)) != check)
            throw Fault("has been changed since it was recorded (its check does not match its contents)");
        return r;
    } catch (const Fault& e) {
        error = where + ": " + e.what();
    } catch (const std::exception& e) {
        // Exceptions from the JSON library or the standard library end up as an error text too.
        error = where + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<StageData> LoadReplayStage(const Replay& replay, const std::string& where, std::string& error) {
    std::optional<StageData> stage;
    std::string why;
    // The recorded path is used only while it exists; otherwise the stage is looked up by its
    // code. A relative path is resolved against the current working directory.
    if (!replay.stageFile.empty() && std::filesystem::exists(replay.stageFile))
        stage = LoadStageFile(replay.stageFile, why);
    else
        stage = LoadStage(replay.stageCode, why);
    if (!stage) {
        error = where + ": its stage " + replay.stageCode + " cannot be loaded: " + why;
        return std::nullopt;
    }
    // The code is compared before the digest, so that a different stage is named as one and not
    // reported as changed.
    if (stage->code != replay.stageCode) {
        error = where + ": it was recorded on stage " + replay.stageCode + ", but " + stage->file.string() +
                " is stage " + stage->code;
        return std::nullopt;
    }
    // The digest covers the raw bytes, so even a change of spacing in the stage file refuses the
    // replay.
    if (FileDigest(stage->file) != replay.stageDigest) {
        error = where + ": stage " + replay.stageCode + " (" + stage->file.string() +
                ") has changed since the replay was recorded";
        return std::nullopt;
    }
    return stage;
}

bool SameRun(const Replay& replay, const RunRecord& run, const std::string& where, std::string& error) {
    // Either both runs have a first break or neither has. The recorded time was rounded to
    // hundredths and may be off by 0.005, which the tolerance of 0.006 allows for: a break at
    // 3.014 is kept as 3.01 and still matches. The ends, force and limit are not compared.
    const bool breakSame =
        replay.firstBreak.has_value() == run.firstBreak.happened &&
        (!replay.firstBreak || (replay.firstBreak->material == run.firstBreak.material &&
                                std::fabs(replay.firstBreak->time - run.firstBreak.time) < 0.006));
    // The pose hash must match exactly. The peak share is compared as text, the form in which the
    // file keeps it, and the length of the run by its steps and not its seconds.
    if (run.outcome == replay.outcome && run.steps == replay.steps && run.poseHash == replay.poseHash &&
        run.broken == replay.broken && breakSame &&
        ShortestDecimal(run.peakShare) == ShortestDecimal(replay.peakShare))
        return true;
    error = where + ": playing it again gives a run that " + run.outcome + " after " +
            Seconds(run.simSeconds) + " (" + std::to_string(run.broken) + " joints broken, pose " +
            HashText(run.poseHash) + "), but it records one that " + replay.outcome + " after " +
            Seconds(replay.simSeconds) + " (" + std::to_string(replay.broken) + " joints broken, pose " +
            HashText(replay.poseHash) + "): its bridge or its result is not what was recorded";
    return false;
}

bool VerifyReplay(const Replay& replay, const StageData& stage, const std::string& where, std::string& error,
                  StageRunReport* out) {
    RunOptions o;
    o.run = true;
    o.inputs = replay.inputs;
    auto report = RunStage(stage, replay.bridge, o);
    if (!report) {
        error = where + ": stage " + stage.code + " did not start";
        return false;
    }
    // The caller's report is filled in even when the comparison then fails, but is left untouched
    // when the stage did not start.
    if (out) *out = *report;
    RunRecord run;
    run.outcome = report->outcome;
    run.steps = report->runSteps;
    run.poseHash = report->poseHash;
    run.simSeconds = report->simSeconds;
    run.broken = report->broken;
    run.peakShare = report->peakShare;
    // Only the parts of the break that SameRun reads are copied over.
    if (report->firstBreak) {
        run.firstBreak.happened = true;
        run.firstBreak.material = report->firstBreak->material;
        run.firstBreak.time = report->firstBreak->time;
    }
    return SameRun(replay, run, where, error);
}

}  // namespace sw
