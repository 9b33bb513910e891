/*
 * Collects a run's reports in memory, appends them to a stored JSON list when the run ends, and
 * sends that list to the game services. Reports go from Add through EndRun and Store to Deliver;
 * the provider's answers return through Answer to Settle, which updates the list. The open run,
 * the delivering flag and the gathered answers live in one shared state. BeginRun has to come
 * before a run's first Add, since otherwise the report is sent directly and not stored.
 */
#include "progression/ServiceOutbox.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "progression/SavedProgress.h"

namespace sw::progress {
namespace {

using nlohmann::json;

struct OutboxState {
    bool inRun = false;
    std::vector<ServiceReport> run;
    // While Deliver runs, answers are gathered here and written once at its end.
    bool delivering = false;
    // Report key to result: true when taken, false when refused.
    std::map<std::string, bool> answers;
};

OutboxState& State() {
    static OutboxState s;
    return s;
}

const char* KindName(ServiceReport::Kind k) {
    switch (k) {
        case ServiceReport::Kind::Unlock:
            return "unlock";
        case ServiceReport::Kind::Increment:
            return "increment";
        case ServiceReport::Kind::Score:
            return "score";
    }
    return "";
}

std::vector<ServiceReport> Load() {
    const std::string text = PlayerPrefs::GetString(kServicesOutboxKey, "");
    if (text.empty()) return {};
    // With exceptions turned off, unparsable text yields a discarded value; it is not an array, so
    // it takes the bad path and gives an empty list.
    json doc = json::parse(text, nullptr, false);
    std::vector<ServiceReport> out;
    bool bad = !doc.is_array();
    if (!bad) {
        for (const json& e : doc) {
            // contains() has to come before each operator[], which must not be given a missing key
            // on a const object; the type tests keep the conversions below from throwing.
            if (!e.is_object() || !e.contains("kind") || !e["kind"].is_string() || !e.contains("id") ||
                !e["id"].is_string() || !e.contains("value") || !e["value"].is_number_integer() ||
                !e.contains("key") || !e["key"].is_string()) {
                bad = true;
                // Only this entry is skipped; the later ones still load.
                continue;
            }
            ServiceReport r;
            const std::string kind = e["kind"];
            if (kind == "unlock")
                r.kind = ServiceReport::Kind::Unlock;
            else if (kind == "increment")
                r.kind = ServiceReport::Kind::Increment;
            else if (kind == "score")
                r.kind = ServiceReport::Kind::Score;
            else {
                bad = true;
                continue;
            }
            r.id = e["id"];
            r.value = e["value"];
            r.key = e["key"];
            // An entry without this field starts at 0 attempts.
            r.attempts = e.value("attempts", 0);
            out.push_back(r);
        }
    }
    if (bad)
        Log::Warning("Settings: the stored game-services reports ('" + std::string(kServicesOutboxKey) +
                     "') are not readable in full; the unreadable ones are dropped");
    return out;
}

void Store(const std::vector<ServiceReport>& reports) {
    json doc = json::array();
    for (const auto& r : reports)
        doc.push_back({{"kind", KindName(r.kind)},
                       {"id", r.id},
                       {"value", r.value},
                       {"key", r.key},
                       {"attempts", r.attempts}});
    PlayerPrefs::SetString(kServicesOutboxKey, reports.empty() ? "" : doc.dump());
}

// Folds answers into the stored list: taken reports leave it, refused ones count an attempt.
void Settle(const std::map<std::string, bool>& answers) {
    if (answers.empty()) return;
    std::vector<ServiceReport> kept;
    // Starts from the list as stored now, not from what Deliver sent, so reports queued in the
    // meantime survive.
    for (ServiceReport r : Load()) {
        auto it = answers.find(r.key);
        // No answer so far: the report stays for the next delivery, and its attempt count does not
        // rise.
        if (it == answers.end()) {
            kept.push_back(r);
        } else if (!it->second) {
            // The count rises before the test: the fourth refusal stores 4, the fifth reaches
            // kMaxAttempts and drops the report.
            if (++r.attempts < ServiceOutbox::kMaxAttempts)
                kept.push_back(r);
            else
                Log::Warning("Game services: gave up on the report " + r.key + " (" + KindName(r.kind) + " " +
                             r.id + ") after " + std::to_string(r.attempts) + " refusals");
        }
    }
    Store(kept);
}

void Answer(const std::string& key, bool ok) {
    auto& s = State();
    if (s.delivering) {
        s.answers[key] = ok;
        return;
    }
    // An answer that arrives after Deliver has finished is settled alone, with its own load and
    // store.
    Settle({{key, ok}});
}

void Send(const ServiceReport& r, bool fromOutbox) {
    GameServices& g = Services::Games();
    const std::string key = r.key;
    // Captures copies of the key and kind, because a late answer may come when r no longer exists.
    auto done = [key, fromOutbox, kind = r.kind](bool ok) {
        if (kind == ServiceReport::Kind::Score) Log::Write(ok ? "Update Score Success" : "Update Score Fail");
        if (fromOutbox) Answer(key, ok);
    };
    switch (r.kind) {
        case ServiceReport::Kind::Unlock:
            g.UnlockAchievement(r.id, done, key);
            break;
        case ServiceReport::Kind::Increment:
            // Limits the steps to 0 to 1048576 before narrowing, so the cast to int cannot lose
            // bits.
            g.IncrementAchievement(r.id, static_cast<int>(std::clamp<int64_t>(r.value, 0, 1 << 20)), done,
                                   key);
            break;
        case ServiceReport::Kind::Score:
            g.ReportScore(r.value, r.id, done, key);
            break;
    }
}

}  // namespace

void ServiceOutbox::BeginRun() {
    auto& s = State();
    s.inRun = true;
    // Also discards reports left from a run that was never closed.
    s.run.clear();
}

bool ServiceOutbox::InRun() {
    return State().inRun;
}

void ServiceOutbox::Add(ServiceReport report) {
    auto& s = State();
    if (s.inRun) {
        s.run.push_back(std::move(report));
        return;
    }
    // A direct report never reaches Answer, so a refusal is neither counted nor tried again.
    Send(report, false);
}

void ServiceOutbox::EndRun() {
    auto& s = State();
    if (!s.inRun) return;
    s.inRun = false;
    if (s.run.empty()) return;
    // The run counter is stored so that keys stay distinct across sessions. With 6 stored, this
    // run's keys are "run7/0", "run7/1" and so on; a run without reports uses up no number.
    const int run = PlayerPrefs::GetInt(kServicesRunKey, 0) + 1;
    PlayerPrefs::SetInt(kServicesRunKey, run);
    std::vector<ServiceReport> all = Load();
    for (size_t i = 0; i < s.run.size(); ++i) {
        s.run[i].key = "run" + std::to_string(run) + "/" + std::to_string(i);
        all.push_back(s.run[i]);
    }
    s.run.clear();
    Store(all);
}

void ServiceOutbox::CancelRun() {
    auto& s = State();
    s.inRun = false;
    s.run.clear();
}

std::vector<ServiceReport> ServiceOutbox::Pending() {
    return Load();
}

void ServiceOutbox::Deliver() {
    auto& s = State();
    // Stops a call made from within an answer callback from sending the same reports twice.
    if (s.delivering) return;
    const std::vector<ServiceReport> pending = Load();
    if (pending.empty()) return;
    s.delivering = true;
    s.answers.clear();
    for (const auto& r : pending) Send(r, true);
    s.delivering = false;
    std::map<std::string, bool> answers;
    // Empties the shared map and settles from a local copy, after delivering has been switched
    // off.
    answers.swap(s.answers);
    Settle(answers);
}

}  // namespace sw::progress
